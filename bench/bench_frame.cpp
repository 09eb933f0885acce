// Times the playfield's work against its floor, the bare copy of one frame:
// (a) the copy, (b) a full frame drawn on the back surface, (c) one whole
// game tick on a busy playfield. Run with QT_QPA_PLATFORM=offscreen;
// MUBRA_BENCH_RUNS sets the runs of each (fewer for callgrind's counts:
// valgrind --tool=callgrind --toggle-collect='TForm1::DXTimer1Timer*').
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "desktop/mainwindow.h"
#include "tests/desktop/probe.h"
#include "tests/probe.h"

namespace {

template <typename Work>
double MedianMicroseconds(int Runs, Work&& Step)
{
    std::vector<qint64> Times;
    Times.reserve(Runs);
    QElapsedTimer Clock;
    for (int Run = 0; Run < Runs; ++Run) {
        Clock.start();
        Step(Run);
        Times.push_back(Clock.nsecsElapsed());
    }
    std::nth_element(Times.begin(), Times.begin() + Runs / 2, Times.end());
    return Times[Runs / 2] / 1000.0;
}

void FullFrame(TForm1Probe& Form, int Run)
{
    TDXDraw& Draw = Form.DXDraw1;
    const auto& Items = Form.BmpList.Items;
    Form.DrawSprite(Run % 4, 0, 0);
    for (int Sprite = 0; Sprite < 25; ++Sprite) {
        const int Index = 4 + Sprite % 17;
        Draw.Draw(Items[Index], (Sprite * 37 + Run) % 280, (Sprite * 53) % 380);
    }
    Draw.Canvas().SetPenColor(Rgb(128, 164, 192));
    for (int Line = 0; Line < 100; ++Line)
        Draw.Canvas().HorizontalLine(10 + Line % 7, 30 + Line % 7, 2 + Line * 3);
    Form.Vypis(90, 'r', "Mubra zdochla");
    Draw.Canvas().Release();
}

// Level 4, 40 drops in the air, the right cow drinking, the left one mooing.
void KeepBusy(TForm1Probe& Form)
{
    Form.Level = 4;
    Form.Score = 2000;
    Form.BucketLevel = 30;
    Form.FarmerX = 240;
    Form.RightCowDrinking = true;
    Form.Cows[1].MooTicks = 20;
    for (TCow& Cow : Form.Cows)
        Cow.Water = 900;
    int InUse = 0;
    for (TDrop& Drop : Form.Drops) {
        if (InUse == 40)
            break;
        if (Drop.Vacant || Drop.Y > 300)
            Drop = TDrop{25 + (InUse * 61) % 240, -15 + (InUse * 29) % 300, 5 + InUse % 6, InUse % 7 == 0, false};
        ++InUse;
    }
    Form.DropCount = 40;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication Application(argc, argv);
    QTemporaryDir Dir;
    QDir::setCurrent(Dir.path());
    TMainWindow Form;
    TMainWindowProbe Window(Form);
    TForm1Probe Rules(Window.Form1);
    Rules.FormShow();
    const int Asked = qEnvironmentVariableIntValue("MUBRA_BENCH_RUNS");
    const int Runs = Asked > 0 ? Asked : 4000;

    QImage From(300, 400, QImage::Format_RGB32);
    QImage To(300, 400, QImage::Format_RGB32);
    From.fill(Qt::darkGreen);
    const double Copy = MedianMicroseconds(Runs, [&](int) {
        std::memcpy(To.bits(), From.constBits(), static_cast<std::size_t>(From.sizeInBytes()));
    });
    const double Frame = MedianMicroseconds(Runs, [&](int Run) { FullFrame(Rules, Run); });

    Rules.ResetGame();
    Window.RandomSource = [](int) { return 1; };   // no new drops: KeepBusy keeps forty
    const double Tick = MedianMicroseconds(Runs, [&](int) {
        KeepBusy(Rules);
        Rules.DXTimer1Timer(&Rules.DXTimer1, 0);
    });

    std::printf("(a) bare copy of one 300 x 400 RGB32 frame: %8.2f us\n", Copy);
    std::printf("(b) full frame on the back surface:         %8.2f us   b / a = %.2f (goal <= 6)\n", Frame,
                Frame / Copy);
    std::printf("(c) one game tick on a busy playfield:      %8.2f us   c / a = %.2f (goal <= 2.5 in every process)\n", Tick,
                Tick / Copy);
    return 0;
}
