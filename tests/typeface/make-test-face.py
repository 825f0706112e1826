#!/usr/bin/python3
"""Writes a small TrueType face that fontconfig takes for a proportional Japanese face.

Every character of the covered list draws as one framed ideograph, Latin letters as frames of
three widths (so that the face is proportional), U+56FD as an ideograph of the given height.
The vertical metrics may be made to enclose no height: ascender equal to descender.

Usage: make-test-face.py OUTPUT FAMILY IDEOGRAPH_HEIGHT ASCENDER DESCENDER COVERED_CHARACTERS
COVERED_CHARACTERS is a file of hexadecimal code points, one a line.
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS_PER_EM = 1000
CAPITAL_HEIGHT = 730
REFERENCE_IDEOGRAPH = 0x56FD
STROKE = 70


def framed(width, bottom, top):
    """A frame from 50 units in to width - 50: the outer contour clockwise, the inner one
    counter-clockwise, as TrueType fills them; a frame too low for a hole is a bar."""
    pen = TTGlyphPen(None)
    left, right = 50, width - 50
    stroke = min(STROKE, (top - bottom) // 3)
    contours = [[(left, bottom), (left, top), (right, top), (right, bottom)]]
    if stroke > 0:
        inner = (left + stroke, bottom + stroke, right - stroke, top - stroke)
        contours.append([(inner[0], inner[1]), (inner[2], inner[1]), (inner[2], inner[3]), (inner[0], inner[3])])
    for contour in contours:
        pen.moveTo(contour[0])
        for corner in contour[1:]:
            pen.lineTo(corner)
        pen.closePath()
    return pen.glyph()


def main(output, family, ideograph_height, ascender, descender, covered):
    glyphs = {
        ".notdef": (framed(500, 0, CAPITAL_HEIGHT), 500),
        "space": (TTGlyphPen(None).glyph(), 250),
        "narrow": (framed(250, 0, CAPITAL_HEIGHT), 250),
        "medium": (framed(550, 0, CAPITAL_HEIGHT), 550),
        "wide": (framed(850, 0, CAPITAL_HEIGHT), 850),
        "ideograph": (framed(1000, -50, 800), 1000),
        "reference": (framed(1000, -50, -50 + ideograph_height), 1000),
    }

    characters = {0x20: "space", 0xA0: "space"}
    for code in range(0x21, 0x7F):
        character = chr(code)
        characters[code] = "narrow" if character in "iljtf.,:;'|!I" else "wide" if character in "mwMW@" else "medium"
    with open(covered) as lines:
        for line in lines:
            if line.strip():
                characters.setdefault(int(line, 16), "ideograph")
    characters[REFERENCE_IDEOGRAPH] = "reference"

    builder = FontBuilder(UNITS_PER_EM, isTTF=True)
    builder.setupGlyphOrder(list(glyphs))
    builder.setupCharacterMap(characters)
    builder.setupGlyf({name: glyph for name, (glyph, _) in glyphs.items()})
    builder.setupHorizontalMetrics({name: (advance, 0) for name, (_, advance) in glyphs.items()})
    builder.setupHorizontalHeader(ascent=ascender, descent=descender)
    builder.setupNameTable({"familyName": family, "styleName": "Regular"}, mac=False)
    builder.setupOS2(sTypoAscender=ascender, sTypoDescender=descender, usWinAscent=max(ascender, 0),
                     usWinDescent=max(-descender, 0), ulCodePageRange1=1 << 17)  # JIS/Japan
    builder.setupPost()
    builder.save(output)


if __name__ == "__main__":
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), sys.argv[6])
