#!/usr/bin/env python3
"""Prints the colour of one pixel of an Xvfb screen as RRGGBB.

    screen_pixel.py SCREEN_FILE X Y

SCREEN_FILE is the screen that `Xvfb -fbdir DIR` keeps in DIR/Xvfb_screen0, in the X window
dump format: a header of 32-bit big-endian fields, the window's name, the colour map, then the
pixels, row after row.
"""
import struct
import sys

HEADER_FIELDS = 25  # the fields of the dump's header
COLOUR_ENTRY_BYTES = 12  # one entry of the colour map


def channel(pixel, mask):
    shift = (mask & -mask).bit_length() - 1
    return (pixel & mask) >> shift


def main():
    path, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    with open(path, "rb") as screen:
        data = screen.read()
    fields = struct.unpack(">%dI" % HEADER_FIELDS, data[: 4 * HEADER_FIELDS])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask, colours = fields[14], fields[15], fields[16], fields[19]
    if not (0 <= x < width and 0 <= y < height) or bits_per_pixel not in (24, 32):
        sys.exit("no such pixel, or a screen that is not of true colour")
    start = header_size + colours * COLOUR_ENTRY_BYTES + y * bytes_per_line
    start += x * bits_per_pixel // 8
    raw = data[start : start + bits_per_pixel // 8]
    pixel = int.from_bytes(raw, "little" if byte_order == 0 else "big")
    print("%02X%02X%02X" % tuple(channel(pixel, m) for m in (red_mask, green_mask, blue_mask)))


if __name__ == "__main__":
    main()
