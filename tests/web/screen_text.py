"""Text on the 640 x 350 screen as the program draws it: the 8 x 8 font of
code page 437, read from the project's own font table
(src/platform/screen/font8x8.cpp), one glyph a cell, set bits in the
text's colour."""

import os
import re

_FONT_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "platform", "screen",
                            "font8x8.cpp")
_CELL = 8


def _glyphs():
    with open(_FONT_SOURCE, encoding="utf-8") as f:
        rows = re.findall(r"\{((?:0x[0-9A-Fa-f]{2}, ){7}0x[0-9A-Fa-f]{2})\}", f.read())
    if len(rows) != 256:
        raise ValueError("the font table has %d glyphs, not 256" % len(rows))
    return [[int(byte, 16) for byte in row.split(", ")] for row in rows]


_GLYPHS = _glyphs()


def drawn_at(picture, text, x, y, rgb):
    """None when every cell of the ASCII text from (x, y) has its glyph's
    set bits in the colour and no other; else where it differs."""
    for i, character in enumerate(text):
        glyph = _GLYPHS[ord(character)]
        for row in range(_CELL):
            for column in range(_CELL):
                set_bit = (glyph[row] >> (7 - column)) & 1
                px, py = x + _CELL * i + column, y + row
                if (picture.pixel(px, py) == rgb) != bool(set_bit):
                    return "%r at (%d, %d): pixel (%d, %d) of %r is %s" % (text, x, y, px, py, character,
                                                                          picture.pixel(px, py))
    return None
