"""Watches an X window's pixels for a colour, as the observer's eye would: prints how the window
looked over time as runs of "-" (without the colour) and "#" (with it), one character per run.

    flash_watch.py <window id> <seconds> <RRGGBB>

Reads the window's image from the X server (DISPLAY) about every few milliseconds with Xlib
through ctypes, so that it needs nothing beyond the system's Python and libX11.
"""
import ctypes
import ctypes.util
import sys
import time

SAMPLE_S = 0.004
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("rest", ctypes.c_byte * 256)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


def main():
    window, seconds, colour = int(sys.argv[1], 0), float(sys.argv[2]), sys.argv[3]
    red, green, blue = (int(colour[i:i + 2], 16) for i in (0, 2, 4))
    pixel = bytes([blue, green, red])  # a 32-bit pixel of a 24-bit visual, least byte first
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                         ctypes.POINTER(XWindowAttributes)]
    x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    display = x11.XOpenDisplay(None)
    if not display:
        print("no display", file=sys.stderr)
        return 1
    attributes = XWindowAttributes()
    x11.XGetWindowAttributes(display, window, ctypes.byref(attributes))
    runs = ""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        image = x11.XGetImage(display, window, 0, 0, attributes.width, attributes.height,
                              ALL_PLANES, Z_PIXMAP)
        if image:
            size = image.contents.bytes_per_line * image.contents.height
            data = ctypes.string_at(image.contents.data, size)
            x11.XDestroyImage(image)
            seen = any(i % 4 == 0 for i in find_all(data, pixel))
            mark = "#" if seen else "-"
            if not runs or runs[-1] != mark:
                runs += mark
        time.sleep(SAMPLE_S)
    print(runs)
    return 0


def find_all(data, pattern):
    start = data.find(pattern)
    while start != -1:
        yield start
        start = data.find(pattern, start + 1)


if __name__ == "__main__":
    sys.exit(main())
