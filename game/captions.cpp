// TForm1's playfield: its pictures, the centred captions and the intro screen.
#include <stdexcept>

#include "game/form1.h"
#include "game/sprites.h"

void TForm1::LoadSprites()
{
    for (const TSpriteEntry& Entry : SpriteSet) {
        TPictureCollectionItem Item;
        Item.Name = Entry.Name;
        Item.Picture = Front.Picture(Entry.File);
        if (Item.Picture.Width != Entry.Width || Item.Picture.Height != Entry.Height
            || Item.Picture.Indices.size() != static_cast<std::size_t>(Entry.Width * Entry.Height))
            throw std::runtime_error(TCatalogue::Text(FLanguage, TText::Form1PictureFailed, {Entry.Name, Entry.File}));
        Item.Transparent = Entry.Transparent;
        Item.TransparentColor = Entry.Key;
        BmpList.Items.push_back(std::move(Item));
    }
}

void TForm1::DrawSprite(int Index, int X, int Y)
{
    DXDraw1.Draw(BmpList.Items[static_cast<std::size_t>(Index)], X, Y);
}

void TForm1::Vypis(uint16_t Y, char Colour, const std::string& Text)
{
    int Red = 100, Green = 100, Blue = 100;
    switch (Colour) {
    case 'r': Red = 255; break;
    case 'g': Green = 255; break;
    case 'b': Blue = 255; break;
    default: break;
    }
    TCanvas& Canvas = DXDraw1.Canvas();
    Canvas.SetFontColor(Rgb(Red, Green, Blue));
    Canvas.SetBrushClear();
    Canvas.SetFontSize(14);
    Canvas.SetFontBold(true);
    // Integer division truncates toward zero: a text wider than the
    // playfield starts left of it and is clipped on both sides.
    const int X = (PlayfieldWidth - Canvas.TextWidth(Text)) / 2;
    Canvas.TextOut(X, Y, Text);
}

void TForm1::DXTimer2Timer(TDXTimer* /*Sender*/, int /*LagCount*/)
{
    DrawSprite(0, 0, 0);
    Vypis(110, 'b', Text(TText::Form1Intro1));
    Vypis(130, 'b', Text(TText::Form1Intro2));
    Vypis(160, 'b', Text(TText::Form1Intro3));
    DXDraw1.Canvas().Release();
    DXDraw1.Flip();
    DXTimer2.SetEnabled(false);
}
