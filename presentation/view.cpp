// The main window's view: the whole zoom of its windows, full screen, and their keys.
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "presentation/main.h"
#include "presentation/settings.h"
#include "scores/dialog.h"
#include "windows/pomoc.h"

int TMainWindow::LargestZoom(QSize Room)
{
    return std::max(1, std::min(Room.width() / ClientWidth, Room.height() / ClientHeight));
}

int TMainWindow::OpeningZoom(int Remembered, QSize Available)
{
    if (Remembered >= 1)
        return std::min(Remembered, LargestZoom(Available));
    // Z * 412 <= 0.8 * width exactly when it is at most the whole part of it.
    return LargestZoom(QSize(Available.width() * 4 / 5, Available.height() * 4 / 5));
}

int TMainWindow::ShownZoom() const
{
    return FullScreen ? LargestZoom(size()) : Zoom;
}

QRect TMainWindow::LayoutRect() const
{
    // In a window the layout is the client area; in full screen it lies in
    // the middle of the screen.
    const QSize Layout = QSize(ClientWidth, ClientHeight) * ShownZoom();
    if (!FullScreen)
        return QRect(QPoint(), Layout);
    return QRect(QPoint((width() - Layout.width()) / 2, (height() - Layout.height()) / 2), Layout);
}

void TMainWindow::OpenView()
{
    // The choices of the last run, or the first start's.
    const TSettings Choices = TSettings::Load();
    Zoom = OpeningZoom(Choices.Zoom, screen()->availableGeometry().size());
    FullScreen = Choices.FullScreen;
    if (FullScreen)
        CoverScreen();
    ApplyView();
}

void TMainWindow::ApplyView()
{
    const int Shown = ShownZoom();
    if (!FullScreen)
        setFixedSize(QSize(ClientWidth, ClientHeight) * Shown);
    PlaceLayout(Shown, LayoutRect().topLeft());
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
    Choices.Zoom = Zoom;
    Choices.FullScreen = FullScreen;
    Choices.Save();
}

void TMainWindow::SetZoom(int NewZoom)
{
    NewZoom = std::max(NewZoom, 1);
    if (NewZoom == Zoom)
        return;
    Zoom = NewZoom;
    ApplyView();
    RememberView();
    if (!FullScreen && isVisible())
        KeepOnScreen();
}

void TMainWindow::KeepOnScreen()
{
    // Grown from its top-left corner, the window is moved back onto the
    // screen where it would leave it; its frame keeps its margins.
    const QRect Available = screen()->availableGeometry();
    const QSize Framed = frameGeometry().size() - geometry().size() + LayoutRect().size();
    const QPoint At = frameGeometry().topLeft();
    const QPoint Last(std::max(Available.left(), Available.right() + 1 - Framed.width()),
                      std::max(Available.top(), Available.bottom() + 1 - Framed.height()));
    const QPoint Inside(std::clamp(At.x(), Available.left(), Last.x()), std::clamp(At.y(), Available.top(), Last.y()));
    if (Inside != At)
        move(Inside);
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
    if (!On && WindowPlace.isValid())
        setGeometry(WindowPlace);
    else if (!On)
        move(FormPlace);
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
    if (!(Event.modifiers() & Qt::ControlModifier))
        return false;
    // Ctrl with the zoom keys of the main keyboard or the keypad; in full
    // screen the game is always as large as fits, and they do nothing.
    int Wanted = 0;
    switch (Key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: Wanted = Zoom + 1; break;
    case Qt::Key_Minus: Wanted = Zoom - 1; break;
    case Qt::Key_0: Wanted = 1; break;
    default: return false;
    }
    if (!FullScreen) {
        const QSize Frame = frameGeometry().size() - size();
        SetZoom(std::min(Wanted, std::max(Zoom, LargestZoom(screen()->availableGeometry().size() - Frame))));
    }
    return true;
}

void TMainWindow::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    // The other two windows are bound by now.
    ApplyView();
    // The playfield initialises when the window is first shown.
    FormShow();
}

void TMainWindow::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // Covering the screen, or given back, the window lays itself out anew.
    if (FullScreen)
        ApplyView();
}

void TMainWindow::paintEvent(QPaintEvent* Event)
{
    // Around the layout of a full screen, black.
    QPainter Painter(this);
    for (const QRect& Rect : Event->region() - LayoutRect())
        Painter.fillRect(Rect, Qt::black);
}
