// The main window: its controls and their layout.
#include "presentation/main.h"

#include <QDateTime>
#include <QGuiApplication>

#include "platform/soundserver.h"
#include "presentation/controls.h"

TMainWindow::TMainWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , TForm1(static_cast<TFront&>(*this))
{
    Steady.start();
    Generator.seed(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    SubstituteFonts();
    BuildLayout();
    FormCreate();
    SoundCreate();
    OpenView();
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::BuildLayout()
{
    setWindowTitle(QStringLiteral("Mubra"));
    move(FormPlace);
    // No control takes the keyboard focus: the window gets the keys.
    setFocusPolicy(Qt::StrongFocus);

    Playfield.OnMouseMove = [this](TShiftState Shift, int X, int Y) { DXDraw1MouseMove(Shift, X, Y); };
    Playfield.OnMouseDown = [this](TMouseButton Button, TShiftState Shift, int X, int Y) {
        DXDraw1MouseDown(Button, Shift, X, Y);
    };
    Playfield.OnMouseUp = [this](TMouseButton Button, TShiftState Shift, int X, int Y) {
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

    // Both timers run only while the application is the active one.
    Timer1.OnTimer = [this](TEventTimer*, int) { TimerFired(TTimerId::Tick); };
    Timer2.OnTimer = [this](TEventTimer*, int) { TimerFired(TTimerId::Intro); };
    // The game knows whether another application is in front.
    ApplicationActive(qGuiApp->applicationState() == Qt::ApplicationActive);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState State) { ApplicationActive(State == Qt::ApplicationActive); });
}

void TMainWindow::PlaceLayout(int Zoom, QPoint Origin)
{
    // The window's client area is 412 x 401 at 1 x; the playfield's size
    // sets the zoom it shows the game at.
    PlaceControls(*this, {
        {&Playfield, {0, 0, 300, 400}},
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
