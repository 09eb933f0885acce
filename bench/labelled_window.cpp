// The floor of start-up and of CPU: a bare Qt window of the game's size with
// its labels and group box in the game's fonts, placed as the game places
// them, and a black 300 x 400 field that paints one frame; with
// MUBRA_BENCH_REPAINT set, a new frame every 75 ms, as a game's ticks bring.
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <deque>

#include "game/catalogue.h"
#include "game/layout.h"
#include "desktop/controls.h"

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

// The Slovak text of the place Name ("Form1.Label3").
QString SlovakText(const QString& Name)
{
    for (std::size_t Id = 0; Id < TextCount; ++Id)
        if (Name == QLatin1String(TextNames[Id]))
            return QString::fromUtf8(TCatalogue::Text(TCatalogue::Slovak, static_cast<TText>(Id)));
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication Application(argc, argv);
    SubstituteFonts();
    QWidget Window;
    Window.setWindowTitle(QString::fromUtf8(TCatalogue::Text(TCatalogue::Slovak, TText::Form1Caption)));
    Window.setFixedSize(TLayout::Form1.ClientWidth, TLayout::Form1.ClientHeight);
    TField Field(&Window);
    Field.setObjectName(QStringLiteral("DXDraw1"));
    QGroupBox GroupBox1(QString::fromUtf8(TCatalogue::Text(TCatalogue::Slovak, TText::Form1GroupBox1)), &Window);
    GroupBox1.setObjectName(QStringLiteral("GroupBox1"));
    // The labels as the game shows them before its first game, placed by
    // the game's own layout; the best eight's lines in the group box.
    std::deque<QLabel> Labels;
    for (const TControlPlace& Place : TLayout::Form1.Controls) {
        const QString Name = QString::fromUtf8(Place.Name.data(), static_cast<qsizetype>(Place.Name.size()));
        if (!Name.startsWith(QLatin1String("Label")))
            continue;
        const int Number = Name.mid(5).toInt();
        const bool Line = Number >= 6 && Number <= 13;
        QLabel& Label = Labels.emplace_back(Line ? static_cast<QWidget*>(&GroupBox1) : &Window);
        Label.setObjectName(Name);
        SetUpLabel(Label, Number == 2 ? QStringLiteral("0")
                          : Line      ? QStringLiteral("%1. nobody 0").arg(Number - 5)
                                      : SlovakText("Form1." + Name));
    }
    PlaceControls(Window, TLayout::Form1, 1);
    QTimer Repaint;
    if (qEnvironmentVariableIsSet("MUBRA_BENCH_REPAINT")) {
        QObject::connect(&Repaint, &QTimer::timeout, &Field, &TField::Next);
        Repaint.start(75);
    }
    Window.show();
    return QApplication::exec();
}
