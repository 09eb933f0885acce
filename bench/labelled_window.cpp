// The floor of start-up and of CPU: a bare Qt window of the game's size with
// its 13 labels and group box in the game's fonts, placed as the game places
// them, and a black 300 x 400 field that paints one frame; with
// MUBRA_BENCH_REPAINT set, a new frame every 75 ms, as a game's ticks bring.
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <array>

#include "presentation/controls.h"

namespace {

class TField : public QWidget
{
public:
    explicit TField(QWidget* Parent) : QWidget(Parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        Frame.fill(Qt::black);
    }

    void Next()
    {
        ++Step;
        for (int Y = 0; Y < Frame.height(); ++Y) {
            auto* Row = reinterpret_cast<quint32*>(Frame.scanLine(Y));
            for (int X = 0; X < Frame.width(); ++X)
                Row[X] = 0xff000000u | static_cast<quint32>((X + Step) & 0xff) << 8 | static_cast<quint32>(Y & 0xff);
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter Painter(this);
        Painter.drawImage(0, 0, Frame);
    }

private:
    QImage Frame = QImage(300, 400, QImage::Format_RGB32);
    int Step = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication Application(argc, argv);
    SubstituteFonts();
    QWidget Window;
    Window.setWindowTitle(QStringLiteral("Mubra"));
    Window.setFixedSize(412, 401);
    TField Field(&Window);
    QLabel Label1(&Window), Label2(&Window), Label3(&Window), Label4(&Window), Label5(&Window);
    SetUpLabel(Label1, QStringLiteral("Score:"));
    SetUpLabel(Label2, QStringLiteral("0"));
    QGroupBox GroupBox1(QStringLiteral("A toť tí najlepší"), &Window);
    std::array<QLabel, 8> Lines;
    for (std::size_t K = 0; K < Lines.size(); ++K) {
        Lines[K].setParent(&GroupBox1);
        SetUpLabel(Lines[K], QStringLiteral("%1. nobody 0").arg(K + 1));
    }
    SetUpLabel(Label3, QStringLiteral("F1: Pomoc"));
    SetUpLabel(Label4, QStringLiteral("F2: Nová hra"));
    SetUpLabel(Label5, QStringLiteral("  P: Pauza"));
    // As presentation/main.cpp places the game's.
    PlaceControls(Window, {
        {&Field, {0, 0, 300, 400}},
        {&Label1, {304, 8, 56, 20}, 16, true},
        {&Label2, {368, 8, 11, 20}, 16, true},
        {&GroupBox1, {304, 64, 105, 217}},
        {&Lines[0], {9, 24, 88, 20}, 13},
        {&Lines[1], {9, 48, 88, 20}, 13},
        {&Lines[2], {9, 72, 88, 20}, 13},
        {&Lines[3], {9, 96, 88, 20}, 13},
        {&Lines[4], {9, 120, 88, 20}, 13},
        {&Lines[5], {9, 144, 88, 20}, 13},
        {&Lines[6], {9, 168, 88, 20}, 13},
        {&Lines[7], {9, 192, 88, 20}, 13},
        {&Label3, {304, 352, 74, 16}, 13, true},
        {&Label4, {304, 368, 89, 16}, 13, true},
        {&Label5, {304, 384, 70, 16}, 13, true},
    }, 1, {});
    QTimer Repaint;
    if (qEnvironmentVariableIsSet("MUBRA_BENCH_REPAINT")) {
        QObject::connect(&Repaint, &QTimer::timeout, &Field, &TField::Next);
        Repaint.start(75);
    }
    Window.show();
    return QApplication::exec();
}
