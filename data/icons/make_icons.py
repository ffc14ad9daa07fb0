#!/usr/bin/env python3
"""Writes the program's icons for the desktop's icon theme from the window icon.

The window icon (ui/resources/icon.xpm, 32x32) is the master drawing: the PNG sizes are it scaled
by whole factors (16 by averaging 2x2 blocks, the larger ones by repeating pixels), so every size
shows the same picture. tumanika.svg is the same drawing in vector form, for any other size.
Run from this folder after changing the window icon; the PNG files are kept in the tree.
Only the standard library is used.
"""

import os
import re
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
MASTER = os.path.join(HERE, '..', '..', 'ui', 'resources', 'icon.xpm')
SIZES = (16, 32, 64, 128, 256)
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


def write_png(path, image):
    height, width = len(image), len(image[0])
    raw = b''.join(b'\x00' + bytes(c for pixel in row for c in pixel) for row in image)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(chunk(b'IHDR', header))
        out.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        out.write(chunk(b'IEND', b''))


def main():
    master = read_xpm(MASTER)
    for size in SIZES:
        write_png(os.path.join(HERE, 'tumanika-%d.png' % size), scale(master, size))


if __name__ == '__main__':
    main()
