// TForm1's window: its layout, the playfield's captions and the intro screen.
#include "presentation/main.h"

#include "presentation/controls.h"

TForm1::TForm1()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    SubstituteFonts();
    LoadSprites();
    BuildLayout();
    FormCreate();
    SoundCreate();
}

TForm1::~TForm1() = default;

void TForm1::BuildLayout()
{
    setWindowTitle(QStringLiteral("Mubra"));
    setFixedSize(ClientWidth, ClientHeight);
    move(79, 75);
    setFont(WindowFont(11));
    // No control takes the keyboard focus: the window gets the keys.
    setFocusPolicy(Qt::StrongFocus);

    DXDraw1.move(0, 0);
    DXDraw1.OnMouseMove = [this](TShiftState Shift, int X, int Y) { DXDraw1MouseMove(Shift, X, Y); };
    DXDraw1.OnMouseDown = [this](TMouseButton Button, TShiftState Shift, int X, int Y) {
        DXDraw1MouseDown(Button, Shift, X, Y);
    };
    DXDraw1.OnMouseUp = [this](TMouseButton Button, TShiftState Shift, int X, int Y) {
        DXDraw1MouseUp(Button, Shift, X, Y);
    };

    PlaceLabel(Label1, {304, 8, 56, 20}, WindowFont(16, true), QStringLiteral("Score:"));
    PlaceLabel(Label2, {368, 8, 11, 20}, WindowFont(16, true), QStringLiteral("0"));

    GroupBox1.setGeometry(304, 64, 105, 217);
    GroupBox1.setTitle(QStringLiteral("A toť tí najlepší"));
    GroupBox1.setFocusPolicy(Qt::NoFocus);
    QLabel* Lines[] = {&Label6, &Label7, &Label8, &Label9, &Label10, &Label11, &Label12, &Label13};
    for (int K = 1; K <= 8; ++K)
        PlaceLabel(*Lines[K - 1], {9, 24 + 24 * (K - 1), 88, 20}, WindowFont(13),
              QStringLiteral("%1. nobody 0").arg(K));

    PlaceLabel(Label3, {304, 352, 74, 16}, WindowFont(13, true), QStringLiteral("F1: Pomoc"));
    PlaceLabel(Label4, {304, 368, 89, 16}, WindowFont(13, true), QStringLiteral("F2: Nová hra"));
    PlaceLabel(Label5, {304, 384, 70, 16}, WindowFont(13, true), QStringLiteral("  P: Pauza"));

    DXTimer1.SetInterval(75);
    DXTimer1.SetActiveOnly(true);
    DXTimer1.OnTimer = [this](TDXTimer* Sender, int LagCount) { DXTimer1Timer(Sender, LagCount); };
    DXTimer2.SetInterval(1000);
    DXTimer2.SetActiveOnly(true);
    DXTimer2.OnTimer = [this](TDXTimer* Sender, int LagCount) { DXTimer2Timer(Sender, LagCount); };
    DXTimer2.SetEnabled(true);
}

void TForm1::DrawSprite(int Index, int X, int Y)
{
    DXDraw1.Draw(BmpList.Items[static_cast<std::size_t>(Index)], X, Y);
}

void TForm1::ShowScore()
{
    Label2.setText(QString::number(Score));
    Label2.adjustSize();
}

void TForm1::Vypis(uint16_t Y, char Colour, const QString& Text)
{
    QColor Ink(100, 100, 100);
    switch (Colour) {
    case 'r': Ink.setRed(255); break;
    case 'g': Ink.setGreen(255); break;
    case 'b': Ink.setBlue(255); break;
    default: break;
    }
    TCanvas& Canvas = DXDraw1.Canvas();
    Canvas.SetFontColor(Ink);
    Canvas.SetBrushClear();
    Canvas.SetFontSize(14);
    Canvas.SetFontBold(true);
    // Integer division truncates toward zero: a text wider than the
    // playfield starts left of it and is clipped on both sides.
    const int X = (TDXDraw::SurfaceWidth - Canvas.TextWidth(Text)) / 2;
    Canvas.TextOut(X, Y, Text);
}

void TForm1::DXTimer2Timer(TDXTimer* /*Sender*/, int /*LagCount*/)
{
    DrawSprite(0, 0, 0);
    Vypis(110, 'b', QStringLiteral("Práve ste spustili"));
    Vypis(130, 'b', QStringLiteral("hru"));
    Vypis(160, 'b', QStringLiteral("M U B R A"));
    DXDraw1.Canvas().Release();
    DXDraw1.Flip();
    DXTimer2.SetEnabled(false);
}
