#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/front.h"
#include "game/input.h"

// A colour as the playfield's pixels hold it: 0xffRRGGBB.
using TColor = uint32_t;
constexpr TColor Rgb(int Red, int Green, int Blue)
{
    return 0xff000000u | static_cast<uint32_t>(Red) << 16 | static_cast<uint32_t>(Green) << 8
           | static_cast<uint32_t>(Blue);
}

// One picture of the image list: drawn at its own size, with the pixels of
// TransparentColor left out when Transparent is set.
struct TPictureCollectionItem
{
    std::string Name;
    TPixels Picture;                 // as the front read it: indices and palette
    bool Transparent = false;
    TColor TransparentColor = Rgb(0, 0, 0);

    // Found when the playfield initialises, or when the picture is read
    // later: the runs of drawn pixels of every row, so that drawing copies
    // runs.
    struct TRun
    {
        int Row = 0, First = 0, Length = 0;
    };
    std::vector<TRun> Runs;   // by row, then left to right
    void FindRuns();

    // A picture pixel, and whether the colour key leaves it out.
    TColor Pixel(int X, int Y) const { return Picture.Pixel(X, Y); }
    bool Keyed(int X, int Y) const { return Transparent && Pixel(X, Y) == TransparentColor; }

    // Every pixel's colour, row by row, expanded from the palette when
    // first wanted and kept, so that drawing copies them as they are.
    const std::vector<TColor>& Colours() const;
    bool Expanded() const { return !FColours.empty(); }
    // Notes a drawing of the picture: whether it was drawn before.
    bool NoteDrawn() const { return std::exchange(FDrawn, true); }

private:
    mutable std::vector<TColor> FColours;
    mutable bool FDrawn = false;
};

class TDXImageList
{
public:
    std::vector<TPictureCollectionItem> Items;

    // Finds the runs of every picture.
    void Convert();
};

// The back surface's pixels, 300 x 400, row by row.
struct TSurface
{
    std::vector<TColor> Pixels =
        std::vector<TColor>(static_cast<std::size_t>(PlayfieldWidth * PlayfieldHeight), Rgb(0, 0, 0));

    TColor Pixel(int X, int Y) const { return Pixels[static_cast<std::size_t>(Y * PlayfieldWidth + X)]; }
    TColor* Row(int Y) { return Pixels.data() + static_cast<std::ptrdiff_t>(Y) * PlayfieldWidth; }
};

class TDXDraw;

// The drawing context of the back surface. It is taken by the first line,
// text-width or text-out call and held until Release; while it is held,
// drawing a picture or presenting the frame does nothing. Text is drawn in
// the captions' one face (Liberation Sans Bold for "MS Sans Serif", 14 pt)
// from glyph bitmaps, crisp pixels without smoothing.
class TCanvas
{
public:
    explicit TCanvas(TDXDraw& Owner) : Owner(Owner) {}

    void SetPenColor(TColor Color) { PenColor = Color; }
    void SetFontColor(TColor Color) { FontColor = Color; }
    void SetFontSize(int Points) { FontPoints = Points; }
    void SetFontBold(bool Bold) { FontBold = Bold; }
    void SetBrushClear() { BrushClear = true; }

    // A one-pixel line on row Y from X1 up to, but not including, X2.
    void HorizontalLine(int X1, int X2, int Y);
    // Text is UTF-8.
    int TextWidth(const std::string& Text);
    void TextOut(int X, int Y, const std::string& Text);
    void Release() { FHeld = false; }

    bool Held() const { return FHeld; }

private:
    bool Acquire();

    TDXDraw& Owner;
    TColor PenColor = Rgb(0, 0, 0);
    TColor FontColor = Rgb(0, 0, 0);
    int FontPoints = 8;
    bool FontBold = false;
    bool BrushClear = false;
    bool FHeld = false;
};

// The playfield's 300 x 400 back surface that the game draws on and
// presents with Flip. It initialises once, when the playfield is first
// shown; before that every drawing, canvas and present call does nothing.
class TDXDraw
{
public:
    TDXDraw(TDXImageList& ImageList, TFront& Front) : ImageList(ImageList), Front(Front) {}

    bool Initialized() const { return FInitialized; }
    // Fills the surface black, readies the pictures and presents.
    void Initialize();

    TCanvas& Canvas() { return FCanvas; }
    const TSurface& Surface() const { return FSurface; }

    // Picture Item at its own size, top-left corner at (X, Y), clipped to the surface.
    void Draw(const TPictureCollectionItem& Item, int X, int Y);
    // Hands the back surface to the front to be shown, with where it
    // changed since it was last handed over.
    void Flip();
    // Rows Top..Bottom-1 as they are now, kept to be put back by
    // RestoreRows: what a caption is drawn over.
    void KeepRows(int Top, int Bottom);
    void RestoreRows();

private:
    friend class TCanvas;

    // A picture that covers the whole surface, opaque.
    void DrawBackground(const TPictureCollectionItem& Item);
    // Columns Left..Right-1 of rows Top..Bottom-1 were drawn on.
    void MarkDrawn(int Left, int Top, int Right, int Bottom);

    TDXImageList& ImageList;
    TFront& Front;
    TSurface FSurface;
    TCanvas FCanvas{*this};
    bool FInitialized = false;
    // Every tick draws its background first, and then a few pictures and
    // lines over it: what was drawn over the background is all that the
    // same background drawn again must restore, and all that can differ
    // from the frame before.
    const TPictureCollectionItem* FBackground = nullptr;   // the last one drawn
    TChanges FOverBackground;   // drawn since FBackground
    TChanges FChanged;          // since the last Flip, besides FOverBackground
    int FKeptTop = 0;
    std::vector<TColor> FKept;
};
