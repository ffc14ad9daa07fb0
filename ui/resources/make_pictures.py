#!/usr/bin/env python3
"""Draws the program's pictures as XPM files (plain text, read by Qt without plugins).

Run from this folder after changing a drawing; the .xpm files are kept in the tree and compiled
in through tumanika.qrc. Only the standard library is used.

Pictures:
  calc.xpm   32x16  bnCalc:  normal, disabled
  copy.xpm   32x16  bnCopy:  normal, disabled
  about.xpm  32x16  bnAbout: normal, disabled
  exit.xpm   48x16  bnExit:  normal, disabled, pressed
  view.xpm   64x16  sbnSimple: up, disabled, pressed, down
  icon.xpm   32x32  window icon (a drop over a thermometer)
  aboutpic.xpm 76x104 About box picture (psychrometer: two thermometers and a drop)
"""

GLYPH = 16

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
}


def blank(w, h):
    return [['.'] * w for _ in range(h)]


def put(img, x, y, ch):
    if 0 <= y < len(img) and 0 <= x < len(img[0]):
        img[y][x] = ch


def rect(img, x0, y0, x1, y1, ch, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            if edge:
                put(img, x, y, ch)
            elif fill:
                put(img, x, y, fill)


def line(img, x0, y0, x1, y1, ch):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        put(img, round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), ch)


def disc(img, cx, cy, r, ch, fill=None):
    for y in range(int(cy - r) - 1, int(cy + r) + 2):
        for x in range(int(cx - r) - 1, int(cx + r) + 2):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 <= r * r:
                put(img, x, y, fill if fill and d2 <= (r - 1) ** 2 else ch)


def drop(img, cx, top, r, ch, fill):
    """A water drop: a disc with a point on top."""
    cy = top + 2 * r
    disc(img, cx, cy, r, ch, fill)
    for y in range(top, int(cy)):
        half = (y - top) * r / (2 * r)
        for x in range(int(cx - half), int(cx + half) + 1):
            edge = x in (int(cx - half), int(cx + half))
            put(img, x, y, ch if edge else fill)


def gray(glyph):
    """The disabled look: every drawn pixel becomes a grey, with a white shadow."""
    h, w = len(glyph), len(glyph[0])
    out = blank(w, h)
    for y in range(h):
        for x in range(w):
            if glyph[y][x] != '.':
                put(out, x + 1, y + 1, 'w')
    for y in range(h):
        for x in range(w):
            if glyph[y][x] != '.':
                out[y][x] = 'g'
    return out


def shifted(glyph):
    """The pressed look: the glyph moved one pixel right and down."""
    h, w = len(glyph), len(glyph[0])
    out = blank(w, h)
    for y in range(h - 1):
        for x in range(w - 1):
            out[y + 1][x + 1] = glyph[y][x]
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


def calc_glyph():
    g = blank(GLYPH, GLYPH)
    rect(g, 2, 1, 13, 14, 'k', 'l')
    rect(g, 4, 3, 11, 5, 'n', 'c')
    for row in range(3):
        for col in range(3):
            rect(g, 4 + col * 3, 7 + row * 2, 5 + col * 3, 7 + row * 2, 'k')
    return g


def copy_glyph():
    g = blank(GLYPH, GLYPH)
    rect(g, 1, 1, 9, 11, 'k', 'w')
    for y in (3, 5, 7):
        line(g, 3, y, 7, y, 'n')
    rect(g, 6, 4, 14, 14, 'k', 'w')
    for y in (6, 8, 10, 12):
        line(g, 8, y, 12, y, 'b')
    return g


def about_glyph():
    g = blank(GLYPH, GLYPH)
    disc(g, 7.5, 7.5, 7, 'n', 'b')
    rect(g, 7, 3, 8, 4, 'w', 'w')
    rect(g, 7, 6, 8, 12, 'w', 'w')
    line(g, 6, 6, 6, 6, 'w')
    line(g, 6, 12, 9, 12, 'w')
    return g


def exit_glyph():
    g = blank(GLYPH, GLYPH)
    rect(g, 2, 1, 10, 14, 'k', 'o')
    put(g, 8, 8, 'y')
    line(g, 9, 7, 14, 7, 'r')
    line(g, 9, 8, 14, 8, 'r')
    line(g, 12, 5, 14, 7, 'r')
    line(g, 12, 10, 14, 8, 'r')
    return g


def view_glyph(down):
    g = blank(GLYPH, GLYPH)
    rect(g, 1, 2, 14, 13, 'k', 'w')
    rows = (4, 6, 8, 10) if down else (4, 6)
    for y in rows:
        line(g, 3, y, 8, y, 'n')
        line(g, 10, y, 12, y, 'b')
    if not down:
        line(g, 5, 9, 10, 9, 'g')
        line(g, 6, 10, 9, 10, 'g')
        line(g, 7, 11, 8, 11, 'g')
    return g


def thermometer(img, x, top, height, liquid_top, bulb_fill):
    rect(img, x, top, x + 4, top + height, 'k', 'w')
    rect(img, x + 1, liquid_top, x + 3, top + height, bulb_fill, bulb_fill)
    disc(img, x + 2, top + height + 3, 4, 'k', bulb_fill)
    for y in range(top + 3, top + height - 2, 4):
        put(img, x + 5, y, 'k')
        put(img, x + 6, y, 'k')


def icon():
    img = blank(32, 32)
    rect(img, 0, 0, 31, 31, 'n', 'm')
    thermometer(img, 5, 3, 18, 11, 'r')
    drop(img, 21, 6, 6, 'n', 'c')
    put(img, 19, 16, 'w')
    put(img, 19, 17, 'w')
    return img


def about_picture():
    img = blank(76, 104)
    rect(img, 0, 0, 75, 103, 'o', 'o')
    rect(img, 6, 4, 69, 99, 'd', 'm')
    thermometer(img, 16, 12, 58, 34, 'r')
    thermometer(img, 48, 12, 58, 44, 'r')
    rect(img, 47, 70, 55, 84, 'n', 'c')
    drop(img, 38, 20, 5, 'n', 'c')
    line(img, 10, 92, 65, 92, 'd')
    return img


def main():
    calc = calc_glyph()
    write_xpm('calc.xpm', strip([calc, gray(calc)]))
    copy = copy_glyph()
    write_xpm('copy.xpm', strip([copy, gray(copy)]))
    about = about_glyph()
    write_xpm('about.xpm', strip([about, gray(about)]))
    exit_ = exit_glyph()
    write_xpm('exit.xpm', strip([exit_, gray(exit_), shifted(exit_)]))
    up, down = view_glyph(False), view_glyph(True)
    write_xpm('view.xpm', strip([up, gray(up), shifted(up), down]))
    write_xpm('icon.xpm', icon())
    write_xpm('aboutpic.xpm', about_picture())


if __name__ == '__main__':
    main()
