// TForm1's centred captions and the intro screen.
#include "game/form1.h"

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
