#!/usr/bin/env python3
"""Draws the program's pictures as XPM files (plain text, read by Qt without plugins).

Run from this folder after changing a drawing; the .xpm files are kept in the tree and compiled
in through tumanika.qrc. Only the standard library is used.

Each button picture and the window icon is drawn twice: at 1x, pixel by pixel as it always was,
and at 2x ("name@2x.xpm") for screens scaled by 125 % to 200 %. The 2x drawing is made from the
same shapes with four pixels to each of the 1x grid's: straight edges fall on the same places,
while slanted lines, discs and drops are worked out at the finer pixels instead of being blown up.

Pictures:
  calc.xpm   32x16  bnCalc:  normal, disabled
  copy.xpm   32x16  bnCopy:  normal, disabled
  about.xpm  32x16  bnAbout: normal, disabled
  exit.xpm   48x16  bnExit:  normal, disabled, pressed
  view.xpm   64x16  sbnSimple: up, disabled, pressed, down
  icon.xpm   32x32  window icon (a drop over a thermometer)
  *@2x.xpm   twice the size of each of the above, for scaled screens
  aboutpic.xpm 76x104 About box picture (psychrometer: two thermometers and a drop)

and, for the Windows installer, the side picture of its first and last pages:
  ../../data/icons/tumanika-wizard.bmp  164x314  the window icon drawn at 4 pixels to each of
                                        its grid's, on the window's own colour (a 24-bit BMP,
                                        the only kind the installer shows)
"""

import os
import struct

GLYPH = 16
# Half the width of a slanted line at 2x, in cells of the 1x grid: a little over half a cell, so
# that it keeps the weight of the 1x line's staircase.
SLANT_HALF_WIDTH = 0.55

PALETTE = {
    '.': 'None',
    'k': '#000000',
    'g': '#808080',
    'l': '#C0C0C0',
    'w': '#FFFFFF',
    'b': '#0000FF',
    'n': '#000080',
    'c': '#00C0FF',
    'r': '#C00000',
    'y': '#FFE080',
    'o': '#986935',
    'm': '#F8E7D8',
    'd': '#400000',
    't': '#A5CBCA',  # the window's own colour (the settings' Color 13290405)
}

# The installer's side picture, in pixels: the size the installer maker's own has.
WIZARD_WIDTH = 164
WIZARD_HEIGHT = 314
# The window icon on it: drawn at this many pixels to each cell of its 32x32 grid (128 pixels),
# this far from the picture's top.
WIZARD_ICON_SCALE = 4
WIZARD_ICON_TOP = 40
WIZARD_PATH = os.path.join('..', '..', 'data', 'icons', 'tumanika-wizard.bmp')
# 96 pixels per inch, in pixels per metre.
BMP_PIXELS_PER_METRE = 3780


class Canvas:
    """A picture drawn on the 1x grid at `scale` pixels to a grid cell.

    Coordinates are the 1x grid's: cell (x, y) covers pixels x*scale .. x*scale+scale-1. At scale 1
    every shape is drawn exactly as the 1x pictures always were.
    """

    def __init__(self, w, h, scale=1):
        self.scale = scale
        self.px = [['.'] * (w * scale) for _ in range(h * scale)]

    def pixel(self, x, y, ch):
        if 0 <= y < len(self.px) and 0 <= x < len(self.px[0]):
            self.px[y][x] = ch

    def put(self, x, y, ch):
        s = self.scale
        for dy in range(s):
            for dx in range(s):
                self.pixel(x * s + dx, y * s + dy, ch)

    def rect(self, x0, y0, x1, y1, ch, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.put(x, y, ch)
                elif fill:
                    self.put(x, y, fill)

    def centres(self, x0, y0, x1, y1):
        """The pixels whose centres lie in the cells x0..x1, y0..y1, each with its centre in grid
        coordinates (a cell's own centre is its whole-number coordinate)."""
        s = self.scale
        for py in range(int(y0) * s, (int(y1) + 1) * s):
            for px in range(int(x0) * s, (int(x1) + 1) * s):
                yield px, py, (px + 0.5) / s - 0.5, (py + 0.5) / s - 0.5

    def line(self, x0, y0, x1, y1, ch):
        if self.scale == 1:
            steps = max(abs(x1 - x0), abs(y1 - y0), 1)
            for i in range(steps + 1):
                self.put(round(x0 + (x1 - x0) * i / steps),
                         round(y0 + (y1 - y0) * i / steps), ch)
            return
        # About one cell wide: every pixel of the line's cells whose centre lies within
        # SLANT_HALF_WIDTH cells of the segment. A straight line covers its cells whole.
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy
        straight = dx == 0 or dy == 0
        for px, py, u, v in self.centres(min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)):
            t = 0.0 if length2 == 0 else ((u - x0) * dx + (v - y0) * dy) / length2
            t = max(0.0, min(1.0, t))
            ex, ey = u - (x0 + t * dx), v - (y0 + t * dy)
            if straight or ex * ex + ey * ey <= SLANT_HALF_WIDTH ** 2:
                self.pixel(px, py, ch)

    def disc(self, cx, cy, r, ch, fill=None):
        for px, py, u, v in self.centres(int(cx - r) - 1, int(cy - r) - 1,
                                         int(cx + r) + 1, int(cy + r) + 1):
            if self.scale == 1:
                u, v = px, py
            d2 = (u - cx) ** 2 + (v - cy) ** 2
            if d2 <= r * r:
                self.pixel(px, py, fill if fill and d2 <= (r - 1) ** 2 else ch)

    def drop(self, cx, top, r, ch, fill):
        """A water drop: a disc with a point on top."""
        cy = top + 2 * r
        self.disc(cx, cy, r, ch, fill)
        if self.scale == 1:
            for y in range(top, int(cy)):
                half = (y - top) * r / (2 * r)
                for x in range(int(cx - half), int(cx + half) + 1):
                    edge = x in (int(cx - half), int(cx + half))
                    self.put(x, y, ch if edge else fill)
            return
        # The point's two slanted sides, one cell thick, worked out at the finer pixels.
        for px, py, u, v in self.centres(cx - r, top, cx + r, int(cy) - 1):
            half = (v - top) * r / (2 * r)
            inside = abs(u - cx) <= half + 0.5
            if inside:
                self.pixel(px, py, ch if abs(u - cx) > half - 0.5 else fill)


def gray(glyph, scale):
    """The disabled look: every drawn pixel becomes a grey, with a white shadow one cell down
    and right."""
    h, w = len(glyph), len(glyph[0])
    out = [['.'] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            if glyph[y][x] != '.' and y + scale < h and x + scale < w:
                out[y + scale][x + scale] = 'w'
    for y in range(h):
        for x in range(w):
            if glyph[y][x] != '.':
                out[y][x] = 'g'
    return out


def shifted(glyph, scale):
    """The pressed look: the glyph moved one cell right and down."""
    h, w = len(glyph), len(glyph[0])
    out = [['.'] * w for _ in range(h)]
    for y in range(h - scale):
        for x in range(w - scale):
            out[y + scale][x + scale] = glyph[y][x]
    return out


def strip(glyphs):
    h = len(glyphs[0])
    return [sum((g[y] for g in glyphs), []) for y in range(h)]


def write_xpm(name, img):
    h, w = len(img), len(img[0])
    used = sorted({ch for row in img for ch in row})
    with open(name, 'w', encoding='ascii') as f:
        f.write('/* XPM */\n')
        f.write('static const char* %s[] = {\n' % name.replace('.', '_'))
        f.write('"%d %d %d 1",\n' % (w, h, len(used)))
        for ch in used:
            f.write('"%s c %s",\n' % (ch, PALETTE[ch]))
        f.write(',\n'.join('"%s"' % ''.join(row) for row in img))
        f.write('};\n')


def calc_glyph(scale):
    g = Canvas(GLYPH, GLYPH, scale)
    g.rect(2, 1, 13, 14, 'k', 'l')
    g.rect(4, 3, 11, 5, 'n', 'c')
    for row in range(3):
        for col in range(3):
            g.rect(4 + col * 3, 7 + row * 2, 5 + col * 3, 7 + row * 2, 'k')
    return g.px


def copy_glyph(scale):
    g = Canvas(GLYPH, GLYPH, scale)
    g.rect(1, 1, 9, 11, 'k', 'w')
    for y in (3, 5, 7):
        g.line(3, y, 7, y, 'n')
    g.rect(6, 4, 14, 14, 'k', 'w')
    for y in (6, 8, 10, 12):
        g.line(8, y, 12, y, 'b')
    return g.px


def about_glyph(scale):
    g = Canvas(GLYPH, GLYPH, scale)
    g.disc(7.5, 7.5, 7, 'n', 'b')
    g.rect(7, 3, 8, 4, 'w', 'w')
    g.rect(7, 6, 8, 12, 'w', 'w')
    g.line(6, 6, 6, 6, 'w')
    g.line(6, 12, 9, 12, 'w')
    return g.px


def exit_glyph(scale):
    g = Canvas(GLYPH, GLYPH, scale)
    g.rect(2, 1, 10, 14, 'k', 'o')
    g.put(8, 8, 'y')
    g.line(9, 7, 14, 7, 'r')
    g.line(9, 8, 14, 8, 'r')
    g.line(12, 5, 14, 7, 'r')
    g.line(12, 10, 14, 8, 'r')
    return g.px


def view_glyph(down, scale):
    g = Canvas(GLYPH, GLYPH, scale)
    g.rect(1, 2, 14, 13, 'k', 'w')
    rows = (4, 6, 8, 10) if down else (4, 6)
    for y in rows:
        g.line(3, y, 8, y, 'n')
        g.line(10, y, 12, y, 'b')
    if not down:
        g.line(5, 9, 10, 9, 'g')
        g.line(6, 10, 9, 10, 'g')
        g.line(7, 11, 8, 11, 'g')
    return g.px


def thermometer(img, x, top, height, liquid_top, bulb_fill):
    img.rect(x, top, x + 4, top + height, 'k', 'w')
    img.rect(x + 1, liquid_top, x + 3, top + height, bulb_fill, bulb_fill)
    img.disc(x + 2, top + height + 3, 4, 'k', bulb_fill)
    for y in range(top + 3, top + height - 2, 4):
        img.put(x + 5, y, 'k')
        img.put(x + 6, y, 'k')


def icon(scale):
    img = Canvas(32, 32, scale)
    img.rect(0, 0, 31, 31, 'n', 'm')
    thermometer(img, 5, 3, 18, 11, 'r')
    img.drop(21, 6, 6, 'n', 'c')
    img.put(19, 16, 'w')
    img.put(19, 17, 'w')
    return img.px


def about_picture():
    img = Canvas(76, 104)
    img.rect(0, 0, 75, 103, 'o', 'o')
    img.rect(6, 4, 69, 99, 'd', 'm')
    thermometer(img, 16, 12, 58, 34, 'r')
    thermometer(img, 48, 12, 58, 44, 'r')
    img.rect(47, 70, 55, 84, 'n', 'c')
    img.drop(38, 20, 5, 'n', 'c')
    img.line(10, 92, 65, 92, 'd')
    return img.px


def wizard_picture():
    """The installer's side picture: the window icon, drawn large, on the window's colour."""
    img = [['t'] * WIZARD_WIDTH for _ in range(WIZARD_HEIGHT)]
    art = icon(WIZARD_ICON_SCALE)
    left = (WIZARD_WIDTH - len(art[0])) // 2
    for y, row in enumerate(art):
        for x, ch in enumerate(row):
            if ch != '.':
                img[WIZARD_ICON_TOP + y][left + x] = ch
    return img


def write_bmp(name, img):
    """A 24-bit Windows bitmap: bottom row first, each row padded to four bytes."""
    h, w = len(img), len(img[0])
    row_bytes = (w * 3 + 3) // 4 * 4
    pixels = b''
    for row in reversed(img):
        line = b''.join(bytes.fromhex(PALETTE[ch][1:])[::-1] for ch in row)  # blue, green, red
        pixels += line + b'\0' * (row_bytes - len(line))
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(pixels),
                       BMP_PIXELS_PER_METRE, BMP_PIXELS_PER_METRE, 0, 0)
    offset = 14 + len(info)
    with open(name, 'wb') as f:
        f.write(struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset) + info + pixels)


def main():
    for scale, suffix in ((1, ''), (2, '@2x')):
        calc = calc_glyph(scale)
        write_xpm('calc%s.xpm' % suffix, strip([calc, gray(calc, scale)]))
        copy = copy_glyph(scale)
        write_xpm('copy%s.xpm' % suffix, strip([copy, gray(copy, scale)]))
        about = about_glyph(scale)
        write_xpm('about%s.xpm' % suffix, strip([about, gray(about, scale)]))
        exit_ = exit_glyph(scale)
        write_xpm('exit%s.xpm' % suffix,
                  strip([exit_, gray(exit_, scale), shifted(exit_, scale)]))
        up, down = view_glyph(False, scale), view_glyph(True, scale)
        write_xpm('view%s.xpm' % suffix,
                  strip([up, gray(up, scale), shifted(up, scale), down]))
        write_xpm('icon%s.xpm' % suffix, icon(scale))
    write_xpm('aboutpic.xpm', about_picture())
    write_bmp(WIZARD_PATH, wizard_picture())


if __name__ == '__main__':
    main()
