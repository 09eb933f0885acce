// TForm1's pictures: read at the start, or when their level first comes, and drawn.
#include <stdexcept>

#include "game/form1.h"
#include "game/sprites.h"

namespace {

// The backgrounds of levels 2 to 4 are read when their level first comes;
// until then only their size is checked. The intro and the first level
// hold no pixels they do not show, and many a game never sees level 4.
bool ReadAtItsLevel(std::size_t Index)
{
    return Index >= 1 && Index <= 3;
}

std::runtime_error PictureFailed(int Language, const TSpriteEntry& Entry)
{
    return std::runtime_error(TCatalogue::Text(Language, TText::Form1PictureFailed, {Entry.Name, Entry.File}));
}

} // namespace

void TForm1::LoadSprites()
{
    for (std::size_t Index = 0; Index < SpriteSet.size(); ++Index) {
        const TSpriteEntry& Entry = SpriteSet[Index];
        TPictureCollectionItem Item;
        Item.Name = Entry.Name;
        if (ReadAtItsLevel(Index)) {
            const TPictureSize Size = Front.PictureSize(Entry.File);
            if (Size.Width != Entry.Width || Size.Height != Entry.Height)
                throw PictureFailed(FLanguage, Entry);
        } else
            Item.Picture = ReadSprite(Entry);
        Item.Transparent = Entry.Transparent;
        Item.TransparentColor = Entry.Key;
        BmpList.Items.push_back(std::move(Item));
    }
}

TPixels TForm1::ReadSprite(const TSpriteEntry& Entry) const
{
    TPixels Picture = Front.Picture(Entry.File);
    if (Picture.Width != Entry.Width || Picture.Height != Entry.Height
        || Picture.Indices.size() != static_cast<std::size_t>(Entry.Width * Entry.Height))
        throw PictureFailed(FLanguage, Entry);
    return Picture;
}

void TForm1::DrawSprite(int Index, int X, int Y)
{
    TPictureCollectionItem& Item = BmpList.Items[static_cast<std::size_t>(Index)];
    if (Item.Picture.Indices.empty()) {
        Item.Picture = ReadSprite(SpriteSet[static_cast<std::size_t>(Index)]);
        Item.FindRuns();
    }
    DXDraw1.Draw(Item, X, Y);
}
