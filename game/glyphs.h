#pragma once

#include <cstddef>
#include <cstdint>

// The captions' face as bitmaps: one entry per character, sorted by code
// point. A glyph's pixels are Height rows of GlyphRows from Rows, each
// Width pixels, placed Left and Top pixels from the pen's place at the top
// of the text; the pen then moves Advance, plus the kerning of the pair it
// forms with the next character, both in 64ths of a pixel. A glyph is drawn
// from the whole pixel the pen is in, and a text is as wide as its pen's
// last place, rounded.
struct TGlyph
{
    char32_t Code;
    int16_t Advance;
    int8_t Left;
    int8_t Top;
    uint8_t Width;
    uint8_t Height;
    uint16_t Rows;
};

struct TKerning
{
    char32_t First;
    char32_t Second;
    int16_t Amount;
};

extern const int GlyphAscent;
extern const int GlyphHeight;
extern const uint32_t GlyphRows[];
extern const TGlyph Glyphs[];
extern const std::size_t GlyphCount;
extern const TKerning Kernings[];
extern const std::size_t KerningCount;
