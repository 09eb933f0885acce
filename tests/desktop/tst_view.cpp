// The view: the zoom of every window, full screen, their keys and their
// remembering. Runs on an offscreen screen of 2560 x 1440 (view-screen.json).
#include <QDir>
#include <QSettings>
#include <QTextBlock>
#include <QtTest>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "desktop/settings.h"
#include "desktop/dialog.h"
#include "testkit.h"
#include "desktop/pomoc.h"

namespace {

constexpr QSize Screen(2560, 1440);

QString SettingsFile()
{
    return QSettings(QStringLiteral("mubra"), QStringLiteral("mubra")).fileName();
}

void Remember(const QByteArray& Lines)
{
    QDir().mkpath(QFileInfo(SettingsFile()).path());
    QFile File(SettingsFile());
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.write("[General]\n" + Lines);
}


// The program as it starts, and how its playfield looks and is pointed at.
struct TView : TProgram
{
    // The playfield as it is on the screen.
    QImage Shown() { return Window.Playfield.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The last presented frame, every pixel a Zoom x Zoom block.
    QImage Blocks(int Zoom)
    {
        const QImage& Frame = Window.Playfield.Presented();
        return Frame.scaled(Frame.size() * Zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    void Point(QPointF At, QEvent::Type Type = QEvent::MouseMove, Qt::MouseButton Button = Qt::NoButton)
    {
        QMouseEvent Event(Type, At, At, Button, Button == Qt::NoButton ? Qt::NoButton : Qt::MouseButtons(Button),
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&Window.Playfield, &Event);
    }
};

// Gathers the regions that a widget paints.
struct TPaints : QObject
{
    explicit TPaints(QWidget& Widget) { Widget.installEventFilter(this); }
    bool eventFilter(QObject* /*Watched*/, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            Region += static_cast<QPaintEvent*>(Event)->region();
        return false;
    }
    QRegion Region;
};

int Area(const QRegion& Region)
{
    int Pixels = 0;
    for (const QRect& Rect : Region)
        Pixels += Rect.width() * Rect.height();
    return Pixels;
}

// A window's controls: its own, and the labels of its group box.
QList<QWidget*> ControlsOf(const QWidget& Window)
{
    QList<QWidget*> Controls;
    for (QWidget* Control : Window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        Controls += Control;
        if (qobject_cast<QGroupBox*>(Control))
            for (QLabel* Label : Control->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
                Controls += Label;
    }
    return Controls;
}

// While it lives, this thread's file accesses obey the files' permissions
// also as root: the capabilities that override them leave its effective
// set. They stay permitted, so that they come back afterwards.
class TObeyPermissions
{
public:
    TObeyPermissions()
    {
        syscall(SYS_capget, &Header, Saved);
        __user_cap_data_struct Obeying[2] = {Saved[0], Saved[1]};
        Obeying[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
        syscall(SYS_capset, &Header, Obeying);
    }
    ~TObeyPermissions() { syscall(SYS_capset, &Header, Saved); }
    TObeyPermissions(const TObeyPermissions&) = delete;
    TObeyPermissions& operator=(const TObeyPermissions&) = delete;

private:
    __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct Saved[2]{};
};

} // namespace

class TestView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every case starts without remembered choices: never the player's own.
        const QString Private = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY2(!Private.isEmpty() && SettingsFile().startsWith(Private), "run through ctest");
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), Screen);
    }

    void init()
    {
        QDir(QFileInfo(SettingsFile()).path()).removeRecursively();
    }

    void openingZoom_data()
    {
        QTest::addColumn<int>("Remembered");
        QTest::addColumn<QSize>("Pixels");
        QTest::addColumn<int>("Ratio");
        QTest::addColumn<int>("Zoom");
        // The first start: at most 80 % of the width and height, counted in
        // the screen's logical pixels.
        QTest::newRow("1024x768") << 0 << QSize(1024, 768) << 1 << 1;
        QTest::newRow("1280x1024") << 0 << QSize(1280, 1024) << 1 << 2;
        QTest::newRow("1920x1080") << 0 << QSize(1920, 1080) << 1 << 2;
        QTest::newRow("2560x1440") << 0 << QSize(2560, 1440) << 1 << 2;
        QTest::newRow("3840x2160") << 0 << QSize(3840, 2160) << 1 << 4;
        QTest::newRow("3840x2160 at ratio 2") << 0 << QSize(3840, 2160) << 2 << 2;
        QTest::newRow("2560x1440 at ratio 2") << 0 << QSize(2560, 1440) << 2 << 1;
        QTest::newRow("824 is 80 % of 1030") << 0 << QSize(1030, 1003) << 1 << 2;
        QTest::newRow("824 is more than 80 % of 1029") << 0 << QSize(1029, 1003) << 1 << 1;
        QTest::newRow("802 is more than 80 % of 1002") << 0 << QSize(1030, 1002) << 1 << 1;
        QTest::newRow("nothing fits: 1") << 0 << QSize(320, 240) << 1 << 1;
        // A remembered zoom, lowered only where it no longer fits.
        QTest::newRow("3 remembered, 2560x1440") << 3 << QSize(2560, 1440) << 1 << 3;
        QTest::newRow("5 remembered, 2560x1440") << 5 << QSize(2560, 1440) << 1 << 3;
        QTest::newRow("4 remembered, 1024x768") << 4 << QSize(1024, 768) << 1 << 1;
        QTest::newRow("1 remembered, 3840x2160") << 1 << QSize(3840, 2160) << 1 << 1;
        QTest::newRow("4 remembered, 3840x2160 at ratio 2") << 4 << QSize(3840, 2160) << 2 << 2;
    }

    void openingZoom()
    {
        QFETCH(int, Remembered);
        QFETCH(QSize, Pixels);
        QFETCH(int, Ratio);
        QFETCH(int, Zoom);
        QCOMPARE(TMainWindow::OpeningZoom(Remembered, Pixels / Ratio), Zoom);
    }

    void whatFits_data()
    {
        QTest::addColumn<int>("Wanted");
        QTest::addColumn<QSize>("Room");
        QTest::addColumn<QMargins>("Frame");
        QTest::addColumn<int>("Zoom");
        const QMargins Openbox(1, 20, 1, 1);
        // 1600 x 900 less a 40-pixel panel: 802 + 21 fits in 860.
        QTest::newRow("2 x under a panel") << 2 << QSize(1600, 860) << Openbox << 2;
        // The title bar is what no longer fits.
        QTest::newRow("823 is more than 822") << 2 << QSize(1600, 822) << Openbox << 1;
        QTest::newRow("823 fits in 823") << 2 << QSize(1600, 823) << Openbox << 2;
        QTest::newRow("the side borders count") << 2 << QSize(825, 1000) << Openbox << 1;
        QTest::newRow("no frame") << 2 << QSize(824, 802) << QMargins() << 2;
        QTest::newRow("more wanted than fits") << 9 << QSize(2560, 1440) << Openbox << 3;
        QTest::newRow("nothing fits: 1") << 3 << QSize(320, 240) << Openbox << 1;
        QTest::newRow("less than 1 wanted") << 0 << QSize(2560, 1440) << Openbox << 1;
    }

    void whatFits()
    {
        // One rule for opening, zooming and leaving full screen.
        QFETCH(int, Wanted);
        QFETCH(QSize, Room);
        QFETCH(QMargins, Frame);
        QFETCH(int, Zoom);
        QCOMPARE(TMainWindow::FittingZoom(Wanted, Room, Frame), Zoom);
        if (Wanted >= 1)   // none remembered is the first start's rule
            QCOMPARE(TMainWindow::OpeningZoom(Wanted, Room, Frame), Zoom);
    }

    void fullScreenFit_data()
    {
        QTest::addColumn<QSize>("Room");
        QTest::addColumn<bool>("Fill");
        QTest::addColumn<int>("Zoom");
        QTest::addColumn<double>("Scale");
        // Whole pixels of the 409 x 400 that the controls take, the margin
        // given up; filled where they would leave a third or more unused.
        QTest::newRow("1366x768") << QSize(1366, 768) << true << 1 << 1.92;
        QTest::newRow("1366x768, whole pixels") << QSize(1366, 768) << false << 1 << 1.0;
        QTest::newRow("1024x768") << QSize(1024, 768) << true << 1 << 1.92;
        QTest::newRow("1280x720") << QSize(1280, 720) << true << 1 << 1.8;
        QTest::newRow("800x600, just half as large again") << QSize(800, 600) << true << 1 << 1.5;
        QTest::newRow("640x480, a fifth more: whole") << QSize(640, 480) << true << 1 << 1.0;
        QTest::newRow("1280x800 without the last row") << QSize(1280, 800) << true << 2 << 2.0;
        QTest::newRow("1600x900") << QSize(1600, 900) << true << 2 << 2.0;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << true << 2 << 2.0;
        QTest::newRow("2560x1440") << QSize(2560, 1440) << true << 3 << 3.0;
        QTest::newRow("3840x2160") << QSize(3840, 2160) << true << 5 << 5.0;
        QTest::newRow("narrow: 818 wide") << QSize(818, 1200) << true << 2 << 2.0;
        QTest::newRow("smaller than 1 x") << QSize(320, 240) << true << 1 << 1.0;
    }

    void fullScreenFit()
    {
        QFETCH(QSize, Room);
        QFETCH(bool, Fill);
        QFETCH(int, Zoom);
        QFETCH(double, Scale);
        const TMainWindow::TScreenFit Fit = TMainWindow::FitScreen(Room, Fill);
        QCOMPARE(Fit.Zoom, Zoom);
        QCOMPARE(Fit.Scale, Scale);
    }

    void enlargedBeforeSmoothing_data()
    {
        QTest::addColumn<double>("Scale");
        QTest::addColumn<int>("Zoom");
        // Larger than the scale, and at least Scale / (Scale - 1).
        QTest::newRow("1.92") << 1.92 << 3;
        QTest::newRow("1.5") << 1.5 << 3;
        QTest::newRow("1.8") << 1.8 << 3;
        QTest::newRow("2.5") << 2.5 << 3;
        QTest::newRow("1.2") << 1.2 << 6;
        QTest::newRow("3.1") << 3.1 << 4;
    }

    void enlargedBeforeSmoothing()
    {
        QFETCH(double, Scale);
        QFETCH(int, Zoom);
        QCOMPARE(TPlayfieldWidget::EnlargedZoom(Scale), Zoom);
    }

    void placeWithin_data()
    {
        QTest::addColumn<QRect>("Framed");
        QTest::addColumn<QRect>("Area");
        QTest::addColumn<QPoint>("At");
        const QRect UnderPanel(0, 0, 1600, 860);
        QTest::newRow("inside stays") << QRect(79, 37, 826, 823) << UnderPanel << QPoint(79, 37);
        QTest::newRow("2 x at its place, lifted") << QRect(79, 75, 826, 823) << UnderPanel << QPoint(79, 37);
        QTest::newRow("past the right edge") << QRect(1000, 0, 826, 823) << UnderPanel << QPoint(774, 0);
        QTest::newRow("above and left") << QRect(-5, -30, 414, 422) << UnderPanel << QPoint(0, 0);
        QTest::newRow("under a panel at the top") << QRect(79, 10, 414, 422) << QRect(0, 40, 1600, 860)
                                                   << QPoint(79, 40);
        // The title bar stays in reach of the mouse.
        QTest::newRow("larger than the area") << QRect(300, 300, 1700, 1000) << UnderPanel << QPoint(0, 0);
    }

    void placeWithin()
    {
        QFETCH(QRect, Framed);
        QFETCH(QRect, Area);
        QFETCH(QPoint, At);
        QCOMPARE(TMainWindow::PlaceWithin(Framed, Area), At);
    }

    void pointerToPlayfield_data()
    {
        QTest::addColumn<int>("Zoom");
        QTest::addColumn<QPointF>("At");
        QTest::addColumn<QPoint>("Pixel");
        for (int Zoom = 1; Zoom <= 3; ++Zoom) {
            const auto Row = [Zoom](const char* Name, QPointF At, QPoint Pixel) {
                QTest::addRow("%d x: %s", Zoom, Name) << Zoom << At << Pixel;
            };
            Row("top-left block", {0, 0}, {0, 0});
            Row("its last pixel", {Zoom - 0.5, Zoom - 0.5}, {0, 0});
            Row("left of and above the field", {-0.5, -1}, {-1, -1});
            Row("bottom-right pixel", {300.0 * Zoom - 1, 400.0 * Zoom - 1}, {299, 399});
            Row("half a screen pixel before the edge", {300.0 * Zoom - 0.5, 400.0 * Zoom - 0.5}, {299, 399});
            Row("right of and below the field", {300.0 * Zoom, 400.0 * Zoom}, {300, 400});
        }
    }

    void pointerToPlayfield()
    {
        QFETCH(int, Zoom);
        QFETCH(QPointF, At);
        QFETCH(QPoint, Pixel);
        QCOMPARE(TPlayfieldWidget::SurfacePixel(At, QSizeF(Zoom, Zoom)), Pixel);
    }

    void farmerAndCowAtEveryZoom_data()
    {
        QTest::addColumn<int>("Zoom");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
    }

    void farmerAndCowAtEveryZoom()
    {
        // A pointer over playfield pixel x is the farmer at x - 20 at every
        // zoom, and the right cow starts drinking above 220 to the pixel.
        QFETCH(int, Zoom);
        TView Program;
        Program->SetWindowZoom(Zoom);
        Program.Key(Qt::Key_F2, Qt::NoModifier);
        Program.Rules.BucketLevel = 10;
        Program.Point(QPointF(150 * Zoom, 200 * Zoom));
        QCOMPARE(Program.Rules.FarmerX, 130);
        Program.Point(QPointF(241 * Zoom - 1, 380 * Zoom));
        Program.Point(QPointF(241 * Zoom - 1, 380 * Zoom), QEvent::MouseButtonPress, Qt::LeftButton);
        QCOMPARE(Program.Rules.FarmerX, 220);
        QVERIFY(!Program.Rules.RightCowDrinking);
        Program.Point(QPointF(241 * Zoom, 380 * Zoom), QEvent::MouseButtonRelease, Qt::LeftButton);
        Program.Point(QPointF(241 * Zoom, 380 * Zoom));
        Program.Point(QPointF(241 * Zoom, 380 * Zoom), QEvent::MouseButtonPress, Qt::LeftButton);
        QCOMPARE(Program.Rules.FarmerX, 221);
        QVERIFY(Program.Rules.RightCowDrinking);
    }

    void everyWindowGrows_data()
    {
        QTest::addColumn<int>("Zoom");
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
    }

    void everyWindowGrows()
    {
        // Every control of the three windows at Zoom times its place and its
        // font at 1 x.
        QFETCH(int, Zoom);
        TView Small;
        Small->SetWindowZoom(1);
        TView Large;
        Large->SetWindowZoom(Zoom);
        QCOMPARE(Large->size(), QSize(412, 401) * Zoom);
        QCOMPARE(Large->minimumSize(), Large->maximumSize());
        QCOMPARE(Large.Form2.size(), Small.Form2.size() * Zoom);
        QCOMPARE(Large.Form3.size(), QSize(423, 276) * Zoom);
        QCOMPARE(Large->font().pixelSize(), 11 * Zoom);
        const QWidget* Windows[][2] = {{Small.Form.get(), Large.Form.get()}, {&Small.Form2, &Large.Form2},
                                       {&Small.Form3, &Large.Form3}};
        int Controls = 0;
        for (const auto& [At1, AtZoom] : Windows) {
            const QList<QWidget*> Ones = ControlsOf(*At1);
            const QList<QWidget*> Grown = ControlsOf(*AtZoom);
            QCOMPARE(Grown.size(), Ones.size());
            for (qsizetype I = 0; I < Ones.size(); ++I) {
                const QRect One = Ones[I]->geometry();
                QCOMPARE(Grown[I]->geometry(), QRect(One.topLeft() * Zoom, One.size() * Zoom));
                QCOMPARE(Grown[I]->font().pixelSize(), Ones[I]->font().pixelSize() * Zoom);
                QCOMPARE(Grown[I]->font().bold(), Ones[I]->font().bold());
                ++Controls;
            }
        }
        QCOMPARE(Controls, 16 + 4 + 3);

        // The rules keep their 16 lines, each on one line, all in sight.
        Large.Key(Qt::Key_F1, Qt::NoModifier);
        QVERIFY(QTest::qWaitForWindowExposed(&Large.Form3));
        const QPlainTextEdit& Memo = Large.Form3.Memo1;
        QCOMPARE(Memo.document()->blockCount(), 16);
        for (QTextBlock Block = Memo.document()->begin(); Block.isValid(); Block = Block.next())
            QCOMPARE(Block.layout()->lineCount(), 1);
        QTextCursor End(Memo.document());
        End.movePosition(QTextCursor::End);
        QVERIFY(Memo.cursorRect(End).bottom() < Memo.viewport()->height());
    }

    void zoomKeys()
    {
        TView Program;
        QCOMPARE(Program.Window.WindowZoom, 2);   // the first start on 2560 x 1440
        const auto Press = [&Program](int Key, Qt::KeyboardModifiers Modifiers, int Zoom) {
            Program.Key(Key, Modifiers);
            QCOMPARE(Program.Window.WindowZoom, Zoom);
            QCOMPARE(Program->size(), QSize(412, 401) * Zoom);
        };
        Press(Qt::Key_Equal, Qt::ControlModifier, 3);
        Press(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 3);   // 4 x is taller than the screen
        Press(Qt::Key_Minus, Qt::ControlModifier, 2);
        Press(Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 1);
        Press(Qt::Key_Minus, Qt::ControlModifier, 1);
        Press(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 2);
        Press(Qt::Key_0, Qt::ControlModifier, 1);
        // Without Ctrl they are no keys of the game.
        Press(Qt::Key_Plus, Qt::NoModifier, 1);
        Press(Qt::Key_Equal, Qt::ShiftModifier, 1);
    }

    void zoomingDuringAGame()
    {
        // The game goes on untouched; the last frame shows at the new size
        // at once, every pixel a block of one colour.
        TView Program;
        Program.Key(Qt::Key_F2, Qt::NoModifier);
        for (int Tick = 0; Tick < 20; ++Tick)
            Program.Tick();
        QCOMPARE(Program.Shown(), Program.Blocks(2));
        const QImage Frame = Program.Window.Playfield.Presented();
        const uint16_t Water = Program.Rules.Cows[2].Water;
        const int32_t FarmerX = Program.Rules.FarmerX;
        Program.Key(Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(Program.Window.WindowZoom, 3);
        QVERIFY(Program.Rules.DXTimer1.Enabled());
        QCOMPARE(Program.Rules.Cows[2].Water, Water);
        QCOMPARE(Program.Rules.FarmerX, FarmerX);
        QCOMPARE(Program.Window.Playfield.Presented(), Frame);
        QCOMPARE(Program.Shown(), Program.Blocks(3));
        // What the next frame changes is repainted, scaled, and little else.
        QTest::qWait(50);   // the repaint at the new size is done
        TPaints Paints(Program.Window.Playfield);
        Program.Tick();
        QTRY_VERIFY(!Paints.Region.isEmpty());
        const QImage Next = Program.Window.Playfield.Presented();
        QRegion Changed;
        for (int Y = 0; Y < 400; ++Y)
            for (int X = 0; X < 300; ++X)
                if (Next.pixel(X, Y) != Frame.pixel(X, Y))
                    Changed += QRect(3 * X, 3 * Y, 3, 3);
        QVERIFY(!Changed.isEmpty());
        // Every changed block repainted; regions of one area compare unequal
        // when their bands are split differently, so the area left over counts.
        QVERIFY((Changed - Paints.Region).isEmpty());
        QVERIFY(Area(Paints.Region) < 900 * 1200 / 2);
        QCOMPARE(Program.Shown(), Program.Blocks(3));
        Program.Key(Qt::Key_P, Qt::ControlModifier);   // still the pause
        QVERIFY(!Program.Rules.DXTimer1.Enabled());
    }

    void zoomedBeforeItIsShown()
    {
        // A window zoomed before it was ever shown presents at its zoom.
        TWindowGame Game;
        Game->SetWindowZoom(2);
        Game.Rules.ResetGame();
        Game.Tick();
        const QImage& Frame = Game.Window.Playfield.Presented();
        QCOMPARE(Game.Window.Playfield.grab().toImage().convertToFormat(QImage::Format_RGB32),
                 Frame.scaled(Frame.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }

    void fullScreen()
    {
        TView Program;
        Program->move(100, 50);
        const QRect Window = Program->geometry();
        Program.Key(Qt::Key_F11, Qt::NoModifier);
        QTRY_COMPARE(Program->size(), Screen);
        QVERIFY(Program->isFullScreen());
        // The layout at the largest zoom that fits, in the middle, black around.
        QCOMPARE(Program->Zoom(), 3);
        const QPoint Origin((2560 - 3 * 412) / 2, (1440 - 3 * 401) / 2);
        QCOMPARE(Program.Window.Playfield.geometry(), QRect(Origin, QSize(900, 1200)));
        QCOMPARE(Program.Window.Label3.geometry(), QRect(Origin + QPoint(912, 1056), QSize(222, 48)));
        const QImage Screenful = Program->grab().toImage();
        for (QPoint Around : {QPoint(0, 0), Origin - QPoint(1, 1), QPoint(2559, 1439), Origin + QPoint(1236, 1203)})
            QCOMPARE(Screenful.pixel(Around), qRgb(0, 0, 0));
        QVERIFY(Screenful.pixel(Origin + QPoint(1200, 1000)) != qRgb(0, 0, 0));   // the side panel
        // The zoom keys do nothing while the game is as large as it can be.
        Program.Key(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(Program->Zoom(), 3);
        // Escape, like F11, gives back the window as it was.
        Program.Key(Qt::Key_Escape, Qt::NoModifier);
        QTRY_COMPARE(Program->geometry(), Window);
        QVERIFY(!Program->isFullScreen());
        QCOMPARE(Program.Window.Playfield.geometry(), QRect(0, 0, 600, 800));
        QCOMPARE(Program->minimumSize(), Program->maximumSize());
    }

    void windowsOverTheGame_data()
    {
        QTest::addColumn<bool>("Full");
        QTest::addColumn<QPoint>("GameAt");
        QTest::addColumn<QPoint>("Rules");
        QTest::addColumn<QPoint>("Prompt");
        // Their client areas at their offsets from the layout at 1 x,
        // (113, 32) and (119, 97), times the zoom: 2 x in a window, 3 x in
        // full screen.
        QTest::newRow("in a window") << false << QPoint(100, 50) << QPoint(226, 64) << QPoint(238, 194);
        QTest::newRow("in full screen") << true << QPoint() << QPoint(339, 96) << QPoint(357, 291);
        // Where one would leave the screen, it is moved onto it: the rules
        // beside a game at the right edge end there, their frame counted.
        QTest::newRow("at the right edge") << false << QPoint(2560 - 828, 50) << QPoint(-1, 64) << QPoint(238, 194);
    }

    void windowsOverTheGame()
    {
        QFETCH(bool, Full);
        QFETCH(QPoint, GameAt);
        QFETCH(QPoint, Rules);
        QFETCH(QPoint, Prompt);
        TView Program;
        Program->move(GameAt);
        if (Full) {
            Program.Key(Qt::Key_F11, Qt::NoModifier);
            QTRY_COMPARE(Program->size(), Screen);
        }
        const QPoint Layout = Program->mapToGlobal(Program.Window.Playfield.geometry().topLeft());
        const int FrameRight = Program->frameGeometry().right() - Program->geometry().right();
        const auto Expected = [&](QPoint Offset, const QWidget& Window) {
            if (Offset.x() < 0)
                return QPoint(Screen.width() - FrameRight - Window.width(), Layout.y() + Offset.y());
            return Layout + Offset;
        };
        Program.Key(Qt::Key_F1, Qt::NoModifier);
        QVERIFY(Program.Form3.isVisible());
        QCOMPARE(Program.Form3.geometry().topLeft(), Expected(Rules, Program.Form3));
        // The prompt of a game that enters the best eight.
        QPoint PromptAt;
        TModalHandler Handler([&Program, &PromptAt](QWidget* Modal) {
            PromptAt = Modal->geometry().topLeft();
            Program.Form2.close();
        });
        Program.Rules.Score = 10;
        Program.Rules.CheckScore();
        QCOMPARE(Handler.Opened, 1);
        QCOMPARE(PromptAt, Expected(Prompt, Program.Form2));
    }

    void choicesAreRemembered()
    {
        Remember("sound=false\n");
        {
            TView Program;
            QCOMPARE(Program.Window.WindowZoom, 2);
            Program.Key(Qt::Key_Plus, Qt::ControlModifier);
            Program.Key(Qt::Key_F11, Qt::NoModifier);
        }
        TSettings Kept = TSettings::Load();
        QCOMPARE(Kept.Zoom, 3);
        QVERIFY(Kept.FullScreen);
        QVERIFY(!Kept.Sound);   // the other choices stay as they were
        {
            TView Program;
            QCOMPARE(Program.Window.WindowZoom, 3);
            QTRY_VERIFY(Program->isFullScreen());
            Program.Key(Qt::Key_F11, Qt::NoModifier);
            QTRY_COMPARE(Program->size(), QSize(1236, 1203));
        }
        QVERIFY(!TSettings::Load().FullScreen);
        // A zoom that no longer fits opens lowered, and stays remembered.
        Remember("zoom=7\n");
        {
            TView Program;
            QCOMPARE(Program.Window.WindowZoom, 3);
        }
        QCOMPARE(TSettings::Load().Zoom, 7);
    }

    void strangeChoicesAreNoChoice_data()
    {
        QTest::addColumn<QByteArray>("Lines");
        QTest::newRow("zoom 0") << QByteArray("zoom=0\n");
        QTest::newRow("negative zoom") << QByteArray("zoom=-2\n");
        QTest::newRow("not a number") << QByteArray("zoom=big\n");
        QTest::newRow("not a settings file") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    }

    void strangeChoicesAreNoChoice()
    {
        QFETCH(QByteArray, Lines);
        Remember(Lines);
        TView Program;
        QCOMPARE(Program.Window.WindowZoom, 2);
        QVERIFY(!Program->isFullScreen());
    }

    void settingsThatCannotBeKept_data()
    {
        QTest::addColumn<QString>("Fault");
        QTest::newRow("an unreadable file") << "unreadable";
        QTest::newRow("a folder in its place") << "folder";
        QTest::newRow("a folder that cannot be written") << "read-only folder";
    }

    void settingsThatCannotBeKept()
    {
        // Only the remembering is lost: the game opens as at a first start,
        // zooms, and leaves what it cannot use as it was.
        QFETCH(QString, Fault);
        const QString File = SettingsFile();
        const QString Folder = QFileInfo(File).path();
        if (Fault == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(File));
        } else if (Fault == QLatin1String("unreadable")) {
            Remember("zoom=3\nfullScreen=true\n");
            QVERIFY(QFile::setPermissions(File, {}));
        } else {
            QVERIFY(QDir().mkpath(Folder));
            QVERIFY(QFile::setPermissions(Folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        {
            TObeyPermissions Obey;
            QFile Probe(File);
            QVERIFY(!Probe.open(QIODevice::ReadWrite));
            TView Program;
            QCOMPARE(Program.Window.WindowZoom, 2);
            QVERIFY(!Program->isFullScreen());
            Program.Key(Qt::Key_Plus, Qt::ControlModifier);
            QCOMPARE(Program.Window.WindowZoom, 3);
            QCOMPARE(Program->size(), QSize(1236, 1203));
            TSettings Choices;
            Choices.Zoom = 1;
            QVERIFY(!Choices.Save());
        }
        QFile::setPermissions(Folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (Fault == QLatin1String("unreadable")) {
            QFile::setPermissions(File, QFile::ReadOwner | QFile::WriteOwner);
            QFile Kept(File);
            QVERIFY(Kept.open(QIODevice::ReadOnly));
            QCOMPARE(Kept.readAll(), QByteArray("[General]\nzoom=3\nfullScreen=true\n"));
        } else if (Fault == QLatin1String("folder")) {
            QVERIFY(QFileInfo(File).isDir());
        } else {
            QVERIFY(!QFile::exists(File));
        }
    }
};

QTEST_MAIN(TestView)
#include "tst_view.moc"
