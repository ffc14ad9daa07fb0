#!/usr/bin/env python3
"""Writes the program's icons for the desktop's icon theme and for Windows from the window icon.

The window icon (ui/resources/icon.xpm, 32x32) is the master drawing: the PNG sizes are it scaled
by whole factors (16 by averaging 2x2 blocks, the larger ones by repeating pixels), so every size
shows the same picture. tumanika.svg is the same drawing in vector form, for any other size.

tumanika.ico, the Windows program's icon, holds 16, 24, 32, 48 and 256 pixels: 16 and 32 as the
PNGs have them; 24, 48 and 256 from the window icon's 2x drawing (icon@2x.xpm, 64x64), whose
slanted lines and discs are drawn at the finer pixels: 256 by repeating pixels, 24 and 48 by
averaging over the area each pixel covers (the drawing's pixels repeated three times, then
averaged in blocks of 8 or 4). The small sizes are stored as Windows bitmaps, 256 as PNG.

Run from this folder after changing the window icon; the PNG and ICO files are kept in the tree.
Only the standard library is used.
"""

import os
import re
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
MASTER = os.path.join(HERE, '..', '..', 'ui', 'resources', 'icon.xpm')
MASTER_2X = os.path.join(HERE, '..', '..', 'ui', 'resources', 'icon@2x.xpm')
SIZES = (16, 32, 64, 128, 256)
ICO_SIZES = (16, 24, 32, 48, 256)
# Sizes at and above this are stored in the ICO file as PNG (as Windows expects for 256).
ICO_PNG_FROM = 256
# The area resampling of the 2x drawing: its pixels repeated this many times first.
AREA_REPEAT = 3
OPAQUE = 255


def read_xpm(path):
    rows = re.findall(r'"([^"]*)"', open(path, encoding='ascii').read())
    width, height, colours, per_pixel = map(int, rows[0].split())
    palette = {}
    for row in rows[1:1 + colours]:
        key, value = row[:per_pixel], row[per_pixel:].split()[-1]
        if value.lower() == 'none':
            palette[key] = (0, 0, 0, 0)
        else:
            palette[key] = tuple(int(value[i:i + 2], 16) for i in (1, 3, 5)) + (OPAQUE,)
    pixels = rows[1 + colours:1 + colours + height]
    return [[palette[line[x * per_pixel:(x + 1) * per_pixel]] for x in range(width)]
            for line in pixels]


def scale(image, size):
    source = len(image)
    if size >= source:
        factor = size // source
        return [[image[y // factor][x // factor] for x in range(size)] for y in range(size)]
    factor = source // size
    result = []
    for y in range(size):
        row = []
        for x in range(size):
            block = [image[y * factor + j][x * factor + i]
                     for j in range(factor) for i in range(factor)]
            row.append(tuple(sum(p[c] for p in block) // len(block) for c in range(4)))
        result.append(row)
    return result


def resample(image, size):
    """The image at size by averaging over the area of each new pixel."""
    source = len(image)
    if (source * AREA_REPEAT) % size:
        raise ValueError('no whole area factor from %d to %d' % (source, size))
    return scale(scale(image, source * AREA_REPEAT), size)


def png_bytes(image):
    height, width = len(image), len(image[0])
    raw = b''.join(b'\x00' + bytes(c for pixel in row for c in pixel) for row in image)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def write_png(path, image):
    with open(path, 'wb') as out:
        out.write(png_bytes(image))


def bitmap_bytes(image):
    """An icon image as Windows stores it: a 32-bit BGRA bitmap, bottom row first, of twice the
    height (the colour rows, then the rows of the 1-bit transparency mask)."""
    size = len(image)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colours = b''.join(bytes((b, g, r, a)) for row in reversed(image) for (r, g, b, a) in row)
    mask_row_bytes = (size + 31) // 32 * 4
    mask = b''
    for row in reversed(image):
        bits = 0
        for x, pixel in enumerate(row):
            if pixel[3] == 0:
                bits |= 1 << (mask_row_bytes * 8 - 1 - x)
        mask += bits.to_bytes(mask_row_bytes, 'big')
    return header + colours + mask


def write_ico(path, images):
    """An ICO file of the images (square, sizes ascending)."""
    entries = b''
    data = b''
    offset = 6 + 16 * len(images)
    for image in images:
        size = len(image)
        body = png_bytes(image) if size >= ICO_PNG_FROM else bitmap_bytes(image)
        side = size % 256  # 256 is written as 0
        entries += struct.pack('<BBBBHHII', side, side, 0, 0, 1, 32, len(body), offset + len(data))
        data += body
    with open(path, 'wb') as out:
        out.write(struct.pack('<HHH', 0, 1, len(images)) + entries + data)


def main():
    master = read_xpm(MASTER)
    for size in SIZES:
        write_png(os.path.join(HERE, 'tumanika-%d.png' % size), scale(master, size))

    fine = read_xpm(MASTER_2X)
    fine_size = len(fine)
    images = []
    for size in ICO_SIZES:
        if size in (len(master), len(master) // 2):
            images.append(scale(master, size))
        elif size % fine_size == 0:
            images.append(scale(fine, size))
        else:
            images.append(resample(fine, size))
    write_ico(os.path.join(HERE, 'tumanika.ico'), images)


if __name__ == '__main__':
    main()
