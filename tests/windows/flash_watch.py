"""Watches an X window's pixels for a colour, as the observer's eye would: prints how the window
looked over time as runs of "-" (without the colour) and "#" (with it), one character per run.

    flash_watch.py <window id> <seconds> <RRGGBB> <ready file>

Creates the ready file once the window has been looked at, so that the caller acts only when
nothing can be missed; watches until <seconds> after the colour was first seen (or 10 times that
long, when it never shows). Each change, with its time, goes to stderr, with the longest pause
between two looks, to tell a slow look from a short change.

The window is read whole until the colour shows; from then on only the first pixel where it
showed (its top left corner: the field's margin, above any text), which the X server returns
in a fraction of a millisecond, so that a change held for a few milliseconds under load is seen.
Xlib through ctypes, so that it needs nothing beyond the system's Python and libX11.
"""
import ctypes
import ctypes.util
import sys
import time

SAMPLE_S = 0.001
NEVER_SEEN_FACTOR = 10
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
PIXEL_BYTES = 4  # a 32-bit pixel of a 24-bit visual, least byte first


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


def open_x11():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                         ctypes.POINTER(XWindowAttributes)]
    x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    return x11


def read_image(x11, display, window, x, y, width, height):
    """The image's rows and their length in bytes, or None when the window cannot be read."""
    image = x11.XGetImage(display, window, x, y, width, height, ALL_PLANES, Z_PIXMAP)
    if not image:
        return None
    line = image.contents.bytes_per_line
    data = ctypes.string_at(image.contents.data, line * image.contents.height)
    x11.XDestroyImage(image)
    return data, line


def first_pixel(data, line, pixel):
    """Where the colour first shows, row by row, as (x, y), or None."""
    start = data.find(pixel)
    while start != -1:
        if start % line % PIXEL_BYTES == 0:
            return start % line // PIXEL_BYTES, start // line
        start = data.find(pixel, start + 1)
    return None


def main():
    window, seconds, colour, ready = (int(sys.argv[1], 0), float(sys.argv[2]), sys.argv[3],
                                      sys.argv[4])
    red, green, blue = (int(colour[i:i + 2], 16) for i in (0, 2, 4))
    pixel = bytes([blue, green, red])
    x11 = open_x11()
    display = x11.XOpenDisplay(None)
    if not display:
        print("no display", file=sys.stderr)
        return 1
    attributes = XWindowAttributes()
    x11.XGetWindowAttributes(display, window, ctypes.byref(attributes))
    runs, spot, changes = "", None, []
    start = last = time.monotonic()
    deadline = start + NEVER_SEEN_FACTOR * seconds
    longest_pause = 0.0
    while time.monotonic() < deadline:
        if spot:
            read = read_image(x11, display, window, spot[0], spot[1], 1, 1)
            seen = read is not None and read[0][:3] == pixel
        else:
            read = read_image(x11, display, window, 0, 0, attributes.width, attributes.height)
            found = first_pixel(*read, pixel) if read else None
            seen = found is not None
            if seen:
                spot = found
                deadline = time.monotonic() + seconds
        now = time.monotonic()
        longest_pause = max(longest_pause, now - last)
        last = now
        if read is None:
            continue
        if not runs:
            open(ready, "w").close()
        mark = "#" if seen else "-"
        if not runs or runs[-1] != mark:
            runs += mark
            changes.append(f"{mark} at {now - start:.3f} s")
        time.sleep(SAMPLE_S)
    print(runs)
    print(f"changes: {', '.join(changes)}; spot {spot}; longest pause between looks "
          f"{longest_pause * 1000:.1f} ms", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
