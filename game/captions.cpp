// TForm1's centred captions and the intro screen.
#include "game/form1.h"

#include <span>

#include "game/glyphs.h"

namespace {

struct TCaptionLine
{
    uint16_t Y;
    TText Id;
};

struct TCaptionLook
{
    char Colour;
    std::span<const TCaptionLine> Lines;
};

constexpr TCaptionLine IntroLines[] = {{110, TText::Form1Intro1}, {130, TText::Form1Intro2}, {160, TText::Form1Intro3}};
constexpr TCaptionLine PauseLines[] = {{90, TText::Form1Pause}};
constexpr TCaptionLine GameOverLines[] = {{90, TText::Form1GameOver}};

TCaptionLook LookOf(TCaption Caption)
{
    switch (Caption) {
    case TCaption::Intro: return {'b', IntroLines};
    case TCaption::Pause: return {'b', PauseLines};
    case TCaption::GameOver: return {'r', GameOverLines};
    case TCaption::None: break;
    }
    return {'b', {}};
}

} // namespace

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

void TForm1::ShowCaption(TCaption Caption)
{
    const TCaptionLook Look = LookOf(Caption);
    if (Look.Lines.empty())
        return;
    // The same caption again (L, or a second pause before the next tick)
    // is drawn over the frame that was under the first.
    if (CaptionShown == Caption)
        DXDraw1.RestoreRows();
    else
        DXDraw1.KeepRows(Look.Lines.front().Y, Look.Lines.back().Y + GlyphHeight);
    CaptionShown = Caption;
    for (const TCaptionLine& Line : Look.Lines)
        Vypis(Line.Y, Look.Colour, Text(Line.Id));
}

void TForm1::DXTimer2Timer(TDXTimer* /*Sender*/, int /*LagCount*/)
{
    DrawSprite(0, 0, 0);
    ShowCaption(TCaption::Intro);
    DXDraw1.Canvas().Release();
    DXDraw1.Flip();
    DXTimer2.SetEnabled(false);
}
