// The main window's view: the zoom of its windows, full screen, their keys, where they open.
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <xcb/xproto.h>
#include <algorithm>
#include <utility>

#include "desktop/mainwindow.h"
#include "desktop/settings.h"
#include "desktop/dialog.h"
#include "desktop/pomoc.h"

namespace {

// A window's frame as Qt last saw it; none before the window was shown.
QMargins FrameOf(const QWidget& Window)
{
    const QRect Outer = Window.frameGeometry();
    const QRect Inner = Window.geometry();
    return QMargins(Inner.left() - Outer.left(), Inner.top() - Outer.top(), Outer.right() - Inner.right(),
                    Outer.bottom() - Inner.bottom());
}

} // namespace

int TMainWindow::LargestZoom(QSize Room)
{
    return std::max(1, std::min(Room.width() / ClientWidth, Room.height() / ClientHeight));
}

int TMainWindow::FittingZoom(int Wanted, QSize Room, QMargins Frame)
{
    const QSize Client = Room.shrunkBy(Frame);
    return std::min(std::max(Wanted, 1), LargestZoom(Client));
}

int TMainWindow::OpeningZoom(int Remembered, QSize Available, QMargins Frame)
{
    if (Remembered >= 1)
        return FittingZoom(Remembered, Available, Frame);
    // Z * 412 <= 0.8 * width exactly when it is at most the whole part of it.
    const int FirstStart = LargestZoom(QSize(Available.width() * 4 / 5, Available.height() * 4 / 5));
    return FittingZoom(FirstStart, Available, Frame);
}

QPoint TMainWindow::PlaceWithin(QRect Framed, QRect Area)
{
    const QPoint Last(std::max(Area.left(), Area.right() + 1 - Framed.width()),
                      std::max(Area.top(), Area.bottom() + 1 - Framed.height()));
    return QPoint(std::clamp(Framed.left(), Area.left(), Last.x()), std::clamp(Framed.top(), Area.top(), Last.y()));
}

TMainWindow::TScreenFit TMainWindow::FitScreen(QSize Room, bool Fill)
{
    const int Whole = std::max(1, std::min(Room.width() / TLayout::UsedWidth, Room.height() / TLayout::UsedHeight));
    // In hundredths, the playfield is whole pixels across and down.
    const int Hundredths =
        std::min(Room.width() * 100 / TLayout::UsedWidth, Room.height() * 100 / TLayout::UsedHeight);
    if (Fill && Hundredths >= Whole * TLayout::FillFrom)
        return {Whole, Hundredths / 100.0};
    return {Whole, static_cast<double>(Whole)};
}

void TMainWindow::PlaceOverGame(QWidget& Window, QPoint Place) const
{
    const QPoint Client = mapToGlobal(LayoutRect().topLeft()) + (Place - FormPlace) * Scale();
    // A window not shown yet has no frame of its own: the game's, drawn by
    // the same window manager, stands in for it.
    const QMargins Margins = FrameOf(Window).isNull() ? Frame : FrameOf(Window);
    const QRect Framed = QRect(Client, Window.size()).marginsAdded(Margins);
    const QPoint At = PlaceWithin(Framed, screen()->availableGeometry());
    // The client area's place, whatever frame the window gets.
    Window.setGeometry(QRect(At + QPoint(Margins.left(), Margins.top()), Window.size()));
}

int TMainWindow::Zoom() const
{
    return FullScreen ? FitScreen(size(), Fill).Zoom : WindowZoom;
}

double TMainWindow::Scale() const
{
    return FullScreen ? FitScreen(size(), Fill).Scale : WindowZoom;
}

QRect TMainWindow::LayoutRect() const
{
    // In a window the layout is the client area; in full screen it lies in
    // the middle of the screen, its top-left corner on it where the screen
    // lacks its margin.
    const QSize Layout = QSize(ClientWidth, ClientHeight) * Scale();
    if (!FullScreen)
        return QRect(QPoint(), Layout);
    return QRect(QPoint(std::max(0, (width() - Layout.width()) / 2), std::max(0, (height() - Layout.height()) / 2)),
                 Layout);
}

void TMainWindow::OpenView()
{
    // The choices of the last run, or the first start's.
    const TSettings Choices = TSettings::Load();
    WindowZoom = OpeningZoom(Choices.Zoom, screen()->availableGeometry().size(), Frame);
    FullScreen = Choices.FullScreen;
    Fill = Choices.Fill;
    if (FullScreen)
        CoverScreen();
    ApplyView();
    // Its frame is not known yet: checked again once it is.
    if (!FullScreen)
        KeepOnScreen(geometry().topLeft());
}

void TMainWindow::ApplyView()
{
    const int Shown = Zoom();
    if (!FullScreen)
        setFixedSize(QSize(ClientWidth, ClientHeight) * Shown);
    PlaceLayout(Scale(), LayoutRect().topLeft());
    // The other windows stay whole pixels.
    if (Form2)
        Form2->SetZoom(Shown);
    if (Form3)
        Form3->SetZoom(Shown);
    update();
}

void TMainWindow::RememberView() const
{
    // Read afresh, so that the other choices stay as they are kept.
    TSettings Choices = TSettings::Load();
    Choices.Zoom = WindowZoom;
    Choices.FullScreen = FullScreen;
    Choices.Fill = Fill;
    Choices.Save();
}

void TMainWindow::SetWindowZoom(int NewZoom)
{
    NewZoom = std::max(NewZoom, 1);
    if (NewZoom == WindowZoom)
        return;
    WindowZoom = NewZoom;
    ApplyView();
    RememberView();
    if (!FullScreen)
        KeepOnScreen(geometry().topLeft());
}

QMargins TMainWindow::FrameMargins() const
{
    // The window's own, read afresh; the widget's frame geometry is only
    // brought up to date when the client area moves or changes its size.
    const QWindow* Native = windowHandle();
    return Native ? Native->frameMargins() : QMargins();
}

void TMainWindow::KeepOnScreen(QPoint Client)
{
    // Grown from its top-left corner, the window is moved back onto the
    // work area where it would leave it; the frame's top-left corner is
    // where the window is moved to.
    const QRect Framed = QRect(Client, LayoutRect().size()).marginsAdded(Frame);
    const QPoint Inside = PlaceWithin(Framed, screen()->availableGeometry());
    if (Inside != Framed.topLeft() || Client != geometry().topLeft())
        move(Inside);
}

void TMainWindow::CheckFramedPlace()
{
    if (FullScreen || !isVisible())
        return;
    // Until the window manager gives a full-screen window back, it still
    // covers the screen, and its place there is not the window's.
    if (size() != QSize(ClientWidth, ClientHeight) * WindowZoom)
        return;
    const QMargins Drawn = FrameMargins();
    if (Drawn.isNull())
        return;
    Frame = Drawn;
    if (!PlaceUnchecked)
        return;
    PlaceUnchecked = false;
    // A zoom that fitted without the frame may not fit with it; the one
    // chosen stays remembered for a larger screen.
    const int Fitting = FittingZoom(WindowZoom, screen()->availableGeometry().size(), Frame);
    if (Fitting != WindowZoom) {
        WindowZoom = Fitting;
        ApplyView();
    }
    // Given back from full screen, the window is kept where it stood
    // before, whatever place it passed through on the way back.
    KeepOnScreen(std::exchange(Returning, false) ? WindowPlace.topLeft() : geometry().topLeft());
}

void TMainWindow::SetFullScreen(bool On)
{
    if (On == FullScreen)
        return;
    FullScreen = On;
    if (On) {
        WindowPlace = geometry();
        CoverScreen();
    } else {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
    }
    ApplyView();
    // The zoom gives back the window's size, and its client area goes back
    // where it was: the frame's margins are not known in full screen.
    // Kept on the work area once the window manager has framed it again.
    if (!On && WindowPlace.isValid())
        setGeometry(WindowPlace);
    else if (!On)
        move(FormPlace);
    if (!On) {
        Returning = WindowPlace.isValid();
        PlaceUnchecked = true;
    }
    RememberView();
}

void TMainWindow::SetFill(bool On)
{
    if (On == Fill)
        return;
    Fill = On;
    ApplyView();
    RememberView();
}

void TMainWindow::CoverScreen()
{
    // A window of fixed size cannot cover the screen.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowState(windowState() | Qt::WindowFullScreen);
}

bool TMainWindow::ViewKeyPress(const QKeyEvent& Event)
{
    const int Key = Event.key();
    if (Key == Qt::Key_F11 || (Key == Qt::Key_Escape && FullScreen)) {
        // Held down, the key would toggle to and fro.
        if (!Event.isAutoRepeat())
            SetFullScreen(Key == Qt::Key_F11 && !FullScreen);
        return true;
    }
    // Chosen in a window too, for the next full screen.
    if (Key == Qt::Key_F10) {
        if (!Event.isAutoRepeat())
            SetFill(!Fill);
        return true;
    }
    if (!(Event.modifiers() & Qt::ControlModifier))
        return false;
    // Ctrl with the zoom keys of the main keyboard or the keypad; in full
    // screen the game is always as large as fits, and they do nothing.
    int Wanted = 0;
    switch (Key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: Wanted = WindowZoom + 1; break;
    case Qt::Key_Minus: Wanted = WindowZoom - 1; break;
    case Qt::Key_0: Wanted = 1; break;
    default: return false;
    }
    if (!FullScreen) {
        // Zooming out always works; zooming in only as far as fits.
        const int Fitting = FittingZoom(Wanted, screen()->availableGeometry().size(), Frame);
        SetWindowZoom(std::min(Wanted, std::max(WindowZoom, Fitting)));
    }
    return true;
}

void TMainWindow::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    // The other two windows are bound by now, or made later.
    ShowTexts();
    ApplyView();
    // The playfield initialises when the window is first shown.
    Form1.FormShow();
}

void TMainWindow::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // Covering the screen, or given back, the window lays itself out anew.
    if (FullScreen)
        ApplyView();
    CheckFramedPlace();
}

void TMainWindow::moveEvent(QMoveEvent* Event)
{
    QWidget::moveEvent(Event);
    // Framed by the window manager, the window moves by the frame's margins.
    CheckFramedPlace();
}

bool TMainWindow::nativeEvent(const QByteArray& EventType, void* Message, qintptr* Result)
{
    // Given back from full screen, the window may be framed again where its
    // client area stays, and no move tells of it; the window manager's new
    // frame (_NET_FRAME_EXTENTS) is a change of the window's properties.
    // It is read once Qt has taken the change in.
    if (PlaceUnchecked && EventType == "xcb_generic_event_t") {
        const auto* Event = static_cast<const xcb_generic_event_t*>(Message);
        if ((Event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY)
            QMetaObject::invokeMethod(this, [this] { CheckFramedPlace(); }, Qt::QueuedConnection);
    }
    return QWidget::nativeEvent(EventType, Message, Result);
}

void TMainWindow::paintEvent(QPaintEvent* Event)
{
    // Around the layout of a full screen, black.
    QPainter Painter(this);
    for (const QRect& Rect : Event->region() - LayoutRect())
        Painter.fillRect(Rect, Qt::black);
    // Once this frame is on the screen.
    if (FirstPainted)
        QMetaObject::invokeMethod(this, std::exchange(FirstPainted, nullptr), Qt::QueuedConnection);
}
