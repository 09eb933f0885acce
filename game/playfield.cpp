// TForm1's playfield without a toolkit: the back surface, its canvas and captions and the pictures.
#include "game/playfield.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "game/glyphs.h"

namespace {

// The code points of UTF-8 text; a malformed sequence is one U+FFFD.
std::vector<char32_t> CodePoints(const std::string& Text)
{
    std::vector<char32_t> Points;
    for (std::size_t I = 0; I < Text.size();) {
        const auto Lead = static_cast<uint8_t>(Text[I]);
        const int Length = Lead < 0x80 ? 1 : (Lead >> 5) == 0x6 ? 2 : (Lead >> 4) == 0xE ? 3 : (Lead >> 3) == 0x1E ? 4 : 0;
        char32_t Point = Length == 1 ? Lead : Length == 2 ? Lead & 0x1F : Length == 3 ? Lead & 0x0F : Lead & 0x07;
        bool Whole = Length > 0 && I + static_cast<std::size_t>(Length) <= Text.size();
        for (int K = 1; Whole && K < Length; ++K) {
            const auto Next = static_cast<uint8_t>(Text[I + static_cast<std::size_t>(K)]);
            Whole = (Next >> 6) == 0x2;
            Point = Point << 6 | (Next & 0x3F);
        }
        Points.push_back(Whole ? Point : U'\uFFFD');
        I += Whole ? static_cast<std::size_t>(Length) : 1;
    }
    return Points;
}

// The glyph of a character; one the face lacks is drawn as "?".
const TGlyph& GlyphOf(char32_t Code)
{
    const TGlyph* End = Glyphs + GlyphCount;
    const TGlyph* Found = std::lower_bound(Glyphs, End, Code, [](const TGlyph& G, char32_t C) { return G.Code < C; });
    if (Found != End && Found->Code == Code)
        return *Found;
    return Code == U'?' ? Glyphs[0] : GlyphOf(U'?');
}

int KerningOf(char32_t First, char32_t Second)
{
    const TKerning* End = Kernings + KerningCount;
    const TKerning* Found = std::lower_bound(Kernings, End, std::pair{First, Second}, [](const TKerning& K, auto Pair) {
        return std::pair{K.First, K.Second} < Pair;
    });
    return Found != End && Found->First == First && Found->Second == Second ? Found->Amount : 0;
}

// 64ths of a pixel to whole pixels, halves rounded up.
int WholePixels(int Sixty4ths)
{
    return (Sixty4ths + 32) >> 6;
}

// Where each glyph of a text is drawn, in 64ths from its left edge, and the
// place after the last one.
struct TPlacedText
{
    std::vector<std::pair<const TGlyph*, int>> Placed;
    int End = 0;
};

TPlacedText LayOut(const std::string& Text)
{
    TPlacedText Layout;
    const std::vector<char32_t> Points = CodePoints(Text);
    int Pen = 0;
    for (std::size_t I = 0; I < Points.size(); ++I) {
        const TGlyph& Glyph = GlyphOf(Points[I]);
        Layout.Placed.emplace_back(&Glyph, Pen);
        Pen += Glyph.Advance;
        if (I + 1 < Points.size())
            Pen += KerningOf(Glyph.Code, GlyphOf(Points[I + 1]).Code);
    }
    Layout.End = Pen;
    return Layout;
}

// A picture drawn as the whole frame, under everything else.
bool Backdrop(const TPictureCollectionItem& Item)
{
    return !Item.Transparent && Item.Picture.Width == PlayfieldWidth && Item.Picture.Height == PlayfieldHeight;
}

} // namespace

void TChanges::Mark(int Left, int Top, int Right, int Bottom)
{
    Left = std::max(Left, 0);
    Right = std::min(Right, PlayfieldWidth);
    Top = std::max(Top, 0);
    Bottom = std::min(Bottom, PlayfieldHeight);
    if (Left >= Right || Top >= Bottom)
        return;
    const int First = Left / BlockWidth;
    const int Last = (Right - 1) / BlockWidth;
    const uint32_t Blocks = ((1u << (Last - First + 1)) - 1) << First;
    for (int Row = Top; Row < Bottom; ++Row)
        Rows[static_cast<std::size_t>(Row)] |= Blocks;
}

TChanges& TChanges::operator|=(const TChanges& Other)
{
    for (std::size_t Row = 0; Row < Rows.size(); ++Row)
        Rows[Row] |= Other.Rows[Row];
    return *this;
}

const std::vector<TColor>& TPictureCollectionItem::Colours() const
{
    if (FColours.empty()) {
        FColours.resize(Picture.Indices.size());
        std::transform(Picture.Indices.begin(), Picture.Indices.end(), FColours.begin(),
                       [this](uint8_t Index) { return Picture.Palette[Index]; });
    }
    return FColours;
}

void TPictureCollectionItem::FindRuns()
{
    Runs.clear();
    if (!Transparent) {
        // Every pixel drawn: one run a row.
        for (int Row = 0; Row < Picture.Height; ++Row)
            Runs.push_back({Row, 0, Picture.Width});
        return;
    }
    for (int Row = 0; Row < Picture.Height; ++Row) {
        int Column = 0;
        while (Column < Picture.Width) {
            const bool Drawn = !Keyed(Column, Row);
            int End = Column + 1;
            while (End < Picture.Width && !Keyed(End, Row) == Drawn)
                ++End;
            if (Drawn)
                Runs.push_back({Row, Column, End - Column});
            Column = End;
        }
    }
}

void TDXImageList::Convert()
{
    for (TPictureCollectionItem& Item : Items)
        Item.FindRuns();
}

bool TCanvas::Acquire()
{
    if (!Owner.Initialized())
        return false;
    FHeld = true;
    return true;
}

void TCanvas::HorizontalLine(int X1, int X2, int Y)
{
    if (!Acquire())
        return;
    const int First = std::max(X1, 0);
    const int End = std::min(X2, PlayfieldWidth);
    if (Y < 0 || Y >= PlayfieldHeight || First >= End)
        return;
    TColor* Line = Owner.FSurface.Row(Y);
    std::fill(Line + First, Line + End, PenColor);
    Owner.MarkDrawn(First, Y, End, Y + 1);
}

int TCanvas::TextWidth(const std::string& Text)
{
    if (!Acquire())
        return 0;
    return WholePixels(LayOut(Text).End);
}

void TCanvas::TextOut(int X, int Y, const std::string& Text)
{
    if (!Acquire())
        return;
    const TPlacedText Layout = LayOut(Text);
    TSurface& Surface = Owner.FSurface;
    if (!BrushClear) {
        for (int Row = std::max(Y, 0); Row < std::min(Y + GlyphHeight, PlayfieldHeight); ++Row)
            std::fill(Surface.Row(Row) + std::clamp(X, 0, PlayfieldWidth),
                      Surface.Row(Row) + std::clamp(X + WholePixels(Layout.End), 0, PlayfieldWidth), Rgb(255, 255, 255));
        Owner.MarkDrawn(X, Y, X + WholePixels(Layout.End), Y + GlyphHeight);
    }
    for (const auto& [Glyph, Pen] : Layout.Placed) {
        const int Left = X + (Pen >> 6) + Glyph->Left;
        Owner.MarkDrawn(Left, Y + Glyph->Top, Left + Glyph->Width, Y + Glyph->Top + Glyph->Height);
        for (int Row = 0; Row < Glyph->Height; ++Row) {
            const int SurfaceY = Y + Glyph->Top + Row;
            if (SurfaceY < 0 || SurfaceY >= PlayfieldHeight)
                continue;
            const uint32_t Bits = GlyphRows[Glyph->Rows + Row];
            TColor* Line = Surface.Row(SurfaceY);
            for (int Column = 0; Column < Glyph->Width; ++Column) {
                const int SurfaceX = Left + Column;
                if ((Bits >> Column & 1) && SurfaceX >= 0 && SurfaceX < PlayfieldWidth)
                    Line[SurfaceX] = FontColor;
            }
        }
    }
}

void TDXDraw::Initialize()
{
    if (FInitialized)
        return;
    // The surface is black from its making: nothing draws on it before now.
    FChanged.MarkAll();
    ImageList.Convert();
    FInitialized = true;
    Flip();
}

void TDXDraw::Draw(const TPictureCollectionItem& Item, int X, int Y)
{
    if (!FInitialized || FCanvas.Held())
        return;
    const TPixels& Picture = Item.Picture;
    if (X >= PlayfieldWidth || Y >= PlayfieldHeight || X + Picture.Width <= 0 || Y + Picture.Height <= 0)
        return;
    if (Backdrop(Item) && X == 0 && Y == 0) {
        DrawBackground(Item);
        return;
    }
    MarkDrawn(X, Y, X + Picture.Width, Y + Picture.Height);
    // Runs of drawn pixels, each clipped to the surface and copied whole.
    const TColor* Colours = Item.Colours().data();
    for (const TPictureCollectionItem::TRun& Run : Item.Runs) {
        const int Row = Y + Run.Row;
        if (Row < 0)
            continue;
        if (Row >= PlayfieldHeight)
            break;
        const int First = std::max(X + Run.First, 0);
        const int End = std::min(X + Run.First + Run.Length, PlayfieldWidth);
        if (First >= End)
            continue;
        const TColor* From = Colours + static_cast<std::ptrdiff_t>(Run.Row) * Picture.Width + (First - X);
        std::copy(From, From + (End - First), FSurface.Row(Row) + First);
    }
}

void TDXDraw::DrawBackground(const TPictureCollectionItem& Item)
{
    const TPixels& Picture = Item.Picture;
    if (&Item != FBackground) {
        // A new one: the whole frame. Drawn the first time, as the intro
        // draws it, it is read through its palette; drawn again, it keeps
        // its colours for one copy.
        if (!Item.NoteDrawn())
            std::transform(Picture.Indices.begin(), Picture.Indices.end(), FSurface.Pixels.begin(),
                           [&Picture](uint8_t Index) { return Picture.Palette[Index]; });
        else
            std::memcpy(FSurface.Pixels.data(), Item.Colours().data(), FSurface.Pixels.size() * sizeof(TColor));
        FChanged.MarkAll();
        FBackground = &Item;
    } else {
        // The same again, as each tick of a level draws it: the blocks
        // drawn over it since, restored.
        const TColor* Colours = Item.Colours().data();
        for (int Row = 0; Row < PlayfieldHeight; ++Row)
            for (uint32_t Blocks = FOverBackground.Rows[static_cast<std::size_t>(Row)]; Blocks != 0;) {
                const int First = std::countr_zero(Blocks);
                const int End = First + std::countr_one(Blocks >> First);
                Blocks &= ~((1u << End) - 1);
                const int Left = First * TChanges::BlockWidth;
                const TColor* From = Colours + static_cast<std::ptrdiff_t>(Row) * PlayfieldWidth + Left;
                std::copy(From, From + (End - First) * TChanges::BlockWidth, FSurface.Row(Row) + Left);
            }
        FChanged |= FOverBackground;
    }
    FOverBackground.Clear();
}

void TDXDraw::MarkDrawn(int Left, int Top, int Right, int Bottom)
{
    FOverBackground.Mark(Left, Top, Right, Bottom);
}

void TDXDraw::KeepRows(int Top, int Bottom)
{
    FKeptTop = std::clamp(Top, 0, PlayfieldHeight);
    Bottom = std::clamp(Bottom, FKeptTop, PlayfieldHeight);
    FKept.assign(FSurface.Row(FKeptTop), FSurface.Row(Bottom));
}

void TDXDraw::RestoreRows()
{
    std::copy(FKept.begin(), FKept.end(), FSurface.Row(FKeptTop));
    // Over the background as what was drawn on them was, and changed.
    MarkDrawn(0, FKeptTop, PlayfieldWidth, FKeptTop + static_cast<int>(FKept.size()) / PlayfieldWidth);
}

void TDXDraw::Flip()
{
    if (!FInitialized || FCanvas.Held())
        return;
    // Without a background since the last Flip, FOverBackground also holds
    // what the frame before showed already: told again, it compares the same.
    FChanged |= FOverBackground;
    Front.PresentChanged(FSurface.Pixels.data(), FChanged);
    FChanged.Clear();
}
