// The least a game of this kind can cost in play: a window of the game's
// size that wakes every 75 ms on a precise timer, as the game's tick does,
// and moves one 5 x 15 drop down a 300 x 400 field, repainting only the two
// small rectangles it left and entered. No pictures, labels or sound.
// MUBRA_BENCH_ZOOM (default 1) enlarges it as the game's zoom does.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "game/layout.h"

namespace {

constexpr int FieldHeight = 400;
constexpr int DropWidth = 5;
constexpr int DropHeight = 15;
// Farther than the drop is long, so that the spot it left and the one it
// enters are two rectangles, not one.
constexpr int Fall = 20;

class TLeastWindow : public QWidget
{
public:
    explicit TLeastWindow(int Zoom) : Zoom(Zoom)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Named as the game's window, for the bench's session to find it.
        setWindowTitle(QStringLiteral("Mubra"));
        setFixedSize(TLayout::Form1.ClientWidth * Zoom, TLayout::Form1.ClientHeight * Zoom);
        Timer.setTimerType(Qt::PreciseTimer);
        connect(&Timer, &QTimer::timeout, this, &TLeastWindow::Tick);
        Timer.start(75);
    }

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        QPainter Painter(this);
        for (const QRect& Rect : Event->region())
            Painter.fillRect(Rect, Qt::black);
        Painter.fillRect(Drop(), QColor(0, 0, 255));
    }

private:
    QRect Drop() const
    {
        return QRect(QPoint(150, Y) * Zoom, QSize(DropWidth, DropHeight) * Zoom);
    }

    void Tick()
    {
        update(Drop());
        Y = (Y + Fall) % (FieldHeight - DropHeight);
        update(Drop());
    }

    const int Zoom;
    int Y = 0;
    QTimer Timer;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication Application(argc, argv);
    const int Zoom = qEnvironmentVariableIntValue("MUBRA_BENCH_ZOOM");
    TLeastWindow Window(Zoom > 0 ? Zoom : 1);
    Window.show();
    return QApplication::exec();
}
