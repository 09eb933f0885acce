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
    OpenView();
}

TForm1::~TForm1() = default;

void TForm1::BuildLayout()
{
    setWindowTitle(QStringLiteral("Mubra"));
    move(FormPlace);
    // No control takes the keyboard focus: the window gets the keys.
    setFocusPolicy(Qt::StrongFocus);

    DXDraw1.OnMouseMove = [this](TShiftState Shift, int X, int Y) { DXDraw1MouseMove(Shift, X, Y); };
    DXDraw1.OnMouseDown = [this](TMouseButton Button, TShiftState Shift, int X, int Y) {
        DXDraw1MouseDown(Button, Shift, X, Y);
    };
    DXDraw1.OnMouseUp = [this](TMouseButton Button, TShiftState Shift, int X, int Y) {
        DXDraw1MouseUp(Button, Shift, X, Y);
    };

    SetUpLabel(Label1, QStringLiteral("Score:"));
    SetUpLabel(Label2, QStringLiteral("0"));
    GroupBox1.setTitle(QStringLiteral("A toť tí najlepší"));
    GroupBox1.setFocusPolicy(Qt::NoFocus);
    QLabel* Lines[] = {&Label6, &Label7, &Label8, &Label9, &Label10, &Label11, &Label12, &Label13};
    for (int K = 1; K <= 8; ++K)
        SetUpLabel(*Lines[K - 1], QStringLiteral("%1. nobody 0").arg(K));
    SetUpLabel(Label3, QStringLiteral("F1: Pomoc"));
    SetUpLabel(Label4, QStringLiteral("F2: Nová hra"));
    SetUpLabel(Label5, QStringLiteral("  P: Pauza"));
    PlaceLayout(1, {});

    DXTimer1.SetInterval(75);
    DXTimer1.SetActiveOnly(true);
    DXTimer1.OnTimer = [this](TDXTimer* Sender, int LagCount) { DXTimer1Timer(Sender, LagCount); };
    DXTimer2.SetInterval(1000);
    DXTimer2.SetActiveOnly(true);
    DXTimer2.OnTimer = [this](TDXTimer* Sender, int LagCount) { DXTimer2Timer(Sender, LagCount); };
    DXTimer2.SetEnabled(true);
}

void TForm1::PlaceLayout(int Zoom, QPoint Origin)
{
    // The window's client area is 412 x 401 at 1 x; the playfield's size
    // sets the zoom it shows the game at.
    PlaceControls(*this, {
        {&DXDraw1, {0, 0, 300, 400}},
        {&Label1, {304, 8, 56, 20}, 16, true},
        {&Label2, {368, 8, 11, 20}, 16, true},
        {&GroupBox1, {304, 64, 105, 217}},
        {&Label6, {9, 24, 88, 20}, 13},
        {&Label7, {9, 48, 88, 20}, 13},
        {&Label8, {9, 72, 88, 20}, 13},
        {&Label9, {9, 96, 88, 20}, 13},
        {&Label10, {9, 120, 88, 20}, 13},
        {&Label11, {9, 144, 88, 20}, 13},
        {&Label12, {9, 168, 88, 20}, 13},
        {&Label13, {9, 192, 88, 20}, 13},
        {&Label3, {304, 352, 74, 16}, 13, true},
        {&Label4, {304, 368, 89, 16}, 13, true},
        {&Label5, {304, 384, 70, 16}, 13, true},
    }, Zoom, Origin);
    // The score sizes itself to its text, never narrower than its place.
    if (Label2.sizeHint().width() > Label2.width())
        Label2.adjustSize();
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
