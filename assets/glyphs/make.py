#!/usr/bin/python3
"""Render the playfield captions' glyphs into game/glyphs.cpp.

The captions are "MS Sans Serif" 14 pt bold, for which Liberation Sans Bold
stands in, at 19 pixels, without smoothing. Every printable character of
Windows-1250 (ASCII and the Slovak letters with the rest of Central Europe)
becomes a 1-bit bitmap with its advance, and every pair the font kerns gets
its adjustment, both in 64ths of a pixel, so that the core draws the captions without a font engine.

    /usr/bin/python3 assets/glyphs/make.py     (needs python3-pil and python3-fonttools)
"""
import pathlib
import sys

from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
PIXELS = 19
OUT = pathlib.Path(__file__).resolve().parents[2] / "game" / "glyphs.cpp"


def characters():
    chars = []
    for byte in range(0x20, 0x100):
        if byte == 0x7F:
            continue
        try:
            ch = bytes([byte]).decode("cp1250")
        except UnicodeDecodeError:
            continue
        if ch.isprintable() or ch == " ":
            chars.append(ch)
    return chars


def main():
    plain = ImageFont.truetype(FONT, PIXELS, layout_engine=ImageFont.Layout.BASIC)
    shaped = ImageFont.truetype(FONT, PIXELS, layout_engine=ImageFont.Layout.RAQM)
    upem_ascent, upem_descent = 1854, 434   # the font's hhea ascender and descender at 2048 units per em
    ascent = round(upem_ascent * PIXELS / 2048)
    height = ascent + round(upem_descent * PIXELS / 2048)
    chars = characters()
    outlines = TTFont(FONT)
    widths = outlines["hmtx"]
    cmap = outlines.getBestCmap()
    units = outlines["head"].unitsPerEm

    glyphs = []
    bits = []
    for ch in chars:
        canvas = Image.new("1", (80, 60), 0)
        draw = ImageDraw.Draw(canvas)
        draw.fontmode = "1"
        draw.text((20, 40), ch, font=plain, fill=1, anchor="ls")
        # Unhinted, in 64ths of a pixel cut short, as Qt's text engine places them.
        advance = widths[cmap[ord(ch)]][0] * PIXELS * 64 // units
        box = canvas.getbbox()
        if box is None:
            glyphs.append((ch, advance, 0, 0, 0, 0, len(bits)))
            continue
        left, top, right, bottom = box
        offset = len(bits)
        for y in range(top, bottom):
            row = 0
            for x in range(left, right):
                if canvas.getpixel((x, y)):
                    row |= 1 << (x - left)
            bits.append(row)
        glyphs.append((ch, advance, left - 20, top - 40 + ascent, right - left, bottom - top, offset))

    kerning = []
    for a in chars:
        for b in chars:
            pair = round((shaped.getlength(a + b) - shaped.getlength(a) - shaped.getlength(b)) * 64)
            if pair != 0:
                kerning.append((a, b, pair))

    if max(g[4] for g in glyphs) > 32:
        sys.exit("a glyph is wider than 32 pixels")
    lines = [
        "// The captions' glyphs: Liberation Sans Bold at 19 pixels, 1 bit, made by assets/glyphs/make.py; do not edit.",
        '#include "game/glyphs.h"',
        "",
        f"const int GlyphAscent = {ascent};",
        f"const int GlyphHeight = {height};",
        "",
        "// Each row's pixels, leftmost in the lowest bit.",
        "const uint32_t GlyphRows[] = {",
    ]
    for i in range(0, len(bits), 12):
        lines.append("    " + ", ".join(f"0x{r:x}" for r in bits[i:i + 12]) + ",")
    lines += ["};", "", "// By code point.", "const TGlyph Glyphs[] = {"]
    for ch, advance, left, top, width, height_, offset in sorted(glyphs, key=lambda g: ord(g[0])):
        lines.append(f"    {{0x{ord(ch):04x}, {advance}, {left}, {top}, {width}, {height_}, {offset}}},")
    lines += ["};", f"const std::size_t GlyphCount = {len(glyphs)};", "", "// By both code points."]
    lines.append("const TKerning Kernings[] = {")
    for a, b, amount in sorted(kerning, key=lambda k: (ord(k[0]), ord(k[1]))):
        lines.append(f"    {{0x{ord(a):04x}, 0x{ord(b):04x}, {amount}}},")
    lines += ["};", f"const std::size_t KerningCount = {len(kerning)};", ""]
    OUT.write_text("\n".join(lines), encoding="utf-8")
    print(f"{OUT}: {len(glyphs)} glyphs, {len(kerning)} kerning pairs")


if __name__ == "__main__":
    main()
