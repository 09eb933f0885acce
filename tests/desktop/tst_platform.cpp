// The playfield's surface and canvas, its showing on the desktop, and the event-loop timers.
#include <QElapsedTimer>
#include <QtTest>
#include <thread>

#include "desktop/playfieldwidget.h"
#include "desktop/eventtimer.h"
#include "testkit.h"

namespace {

const QRgb Paper = qRgb(10, 20, 30);
const QRgb Ink = qRgb(200, 50, 50);
const QRgb Key = qRgb(255, 0, 255);

// A 5 x 15 picture of Ink with a key-coloured pixel at (2, 7).
TPictureCollectionItem Drop()
{
    TPictureCollectionItem Item;
    Item.Picture = TPixels{5, 15, std::vector<uint8_t>(5 * 15, 1)};
    Item.Picture.Palette[1] = Ink;
    Item.Picture.Palette[2] = Key;
    Item.Picture.Indices[7 * 5 + 2] = 2;
    Item.Transparent = true;
    Item.TransparentColor = Key;
    return Item;
}

// A background of 300 x 400 in which no two neighbouring pixels are alike.
TPictureCollectionItem Backdrop(int Shade)
{
    TPictureCollectionItem Item;
    Item.Picture = TPixels{300, 400, {}};
    for (int Index = 0; Index < 256; ++Index)
        Item.Picture.Palette[static_cast<std::size_t>(Index)] = qRgb(Index, (Index * 3) & 0xff, 255 - Index);
    for (int Y = 0; Y < 400; ++Y)
        for (int X = 0; X < 300; ++X)
            Item.Picture.Indices.push_back(static_cast<uint8_t>(X * 7 + Y * 13 + Shade));
    return Item;
}

// The blocks a present told of.
QRegion RegionOf(const TChanges& Changed)
{
    QRegion Region;
    for (int Y = 0; Y < 400; ++Y)
        for (int Block = 0; Block < 300 / TChanges::BlockWidth; ++Block)
            if (Changed.Rows[Y] >> Block & 1)
                Region += QRect(Block * TChanges::BlockWidth, Y, TChanges::BlockWidth, 1);
    return Region;
}

struct TPlayfield
{
    TTestFront Front;
    TDXImageList List;
    TDXDraw Draw{List, Front};

    // A drop, and two backgrounds.
    TPlayfield()
    {
        List.Items.push_back(Drop());
        List.Items.push_back(Backdrop(0));
        List.Items.push_back(Backdrop(100));
        Draw.Initialize();
        Paint(Paper);
    }
    // Covers the surface with one colour through the canvas.
    void Paint(QRgb Colour)
    {
        Draw.Canvas().SetPenColor(Colour);
        for (int Y = 0; Y < 400; ++Y)
            Draw.Canvas().HorizontalLine(0, 300, Y);
        Draw.Canvas().Release();
    }
    QRect InkArea() const { return InkOf(Draw.Surface(), Ink); }
};

// Collects the regions that Widget repaints while it lives.
class TPaintWatch : public QObject
{
public:
    TPaintWatch(QWidget& Widget, QRegion& Repainted)
        : Repainted(Repainted)
    {
        Widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*Watched*/, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            Repainted += static_cast<QPaintEvent*>(Event)->region();
        return false;
    }

private:
    QRegion& Repainted;
};

} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void clipping_data()
    {
        QTest::addColumn<QPoint>("At");
        QTest::addColumn<QRect>("Drawn");
        QTest::newRow("inside") << QPoint(100, 100) << QRect(100, 100, 5, 15);
        QTest::newRow("wholly above") << QPoint(100, -15) << QRect();
        QTest::newRow("bottom row only") << QPoint(100, -14) << QRect(100, 0, 5, 1);
        QTest::newRow("left") << QPoint(-3, 50) << QRect(0, 50, 2, 15);
        QTest::newRow("wholly left") << QPoint(-5, 50) << QRect();
        QTest::newRow("right") << QPoint(297, 50) << QRect(297, 50, 3, 15);
        QTest::newRow("wholly right") << QPoint(300, 50) << QRect();
        QTest::newRow("bottom") << QPoint(10, 390) << QRect(10, 390, 5, 10);
        QTest::newRow("wholly below") << QPoint(10, 400) << QRect();
        QTest::newRow("corner") << QPoint(298, 396) << QRect(298, 396, 2, 4);
    }

    void clipping()
    {
        QFETCH(QPoint, At);
        QFETCH(QRect, Drawn);
        TPlayfield Field;
        Field.Draw.Draw(Field.List.Items[0], At.x(), At.y());
        QCOMPARE(Field.InkArea(), Drawn);
    }

    void colourKeyLeavesTheSurface()
    {
        TPlayfield Field;
        Field.Draw.Draw(Field.List.Items[0], 20, 30);
        QCOMPARE(Field.Draw.Surface().Pixel(22, 37), Paper);
        QCOMPARE(Field.Draw.Surface().Pixel(22, 36), Ink);

        // An opaque picture draws its key colour like any other.
        Field.List.Items[0].Transparent = false;
        Field.List.Convert();
        Field.Draw.Draw(Field.List.Items[0], 20, 30);
        QCOMPARE(Field.Draw.Surface().Pixel(22, 37), Key);
    }

    void lineExcludesItsEndPoint()
    {
        TPlayfield Field;
        Field.Draw.Canvas().SetPenColor(Ink);
        Field.Draw.Canvas().HorizontalLine(10, 20, 5);
        Field.Draw.Canvas().HorizontalLine(295, 310, 6);   // clipped at the edge
        Field.Draw.Canvas().Release();
        QCOMPARE(Field.InkArea(), QRect(10, 5, 10, 1) | QRect(295, 6, 5, 1));
    }

    void heldCanvasBlocksPicturesAndPresent()
    {
        TPlayfield Field;
        Field.Draw.Flip();
        Field.Draw.Canvas().TextWidth("x");   // takes the context
        Field.Draw.Draw(Field.List.Items[0], 20, 30);
        QCOMPARE(Field.InkArea(), QRect());
        Field.Paint(Ink);
        Field.Draw.Canvas().TextWidth("x");
        Field.Draw.Flip();
        QCOMPARE(Field.Front.Presented.pixel(0, 0), Paper);
        Field.Draw.Canvas().Release();
        Field.Draw.Canvas().Release();   // releasing twice does nothing
        Field.Draw.Flip();
        QCOMPARE(Field.Front.Presented, ImageOf(Field.Draw.Surface()));
    }

    void nothingBeforeInitialisation()
    {
        TTestFront Front;
        TDXImageList List;
        List.Items.push_back(Drop());
        TDXDraw Draw(List, Front);
        Draw.Draw(List.Items[0], 0, 0);
        Draw.Canvas().SetPenColor(Ink);
        Draw.Canvas().HorizontalLine(0, 300, 0);
        Draw.Canvas().TextOut(0, 0, "Mubra");
        QCOMPARE(Draw.Canvas().TextWidth("Mubra"), 0);
        QVERIFY(!Draw.Canvas().Held());
        Draw.Flip();
        QImage Black(300, 400, QImage::Format_RGB32);
        Black.fill(Qt::black);
        QCOMPARE(ImageOf(Draw.Surface()), Black);
        QCOMPARE(Front.Presents, 0);
        QVERIFY(!Draw.Initialized());
    }

    void backgroundAgainRestoresWhatWasDrawnOverIt()
    {
        // Each present tells of every pixel it changed, and the background
        // drawn again is whole again, also after another one.
        TPlayfield Field;
        Field.Front.CheckChanges = true;
        TCanvas& Canvas = Field.Draw.Canvas();
        for (const int Back : {1, 1, 2, 1, 1}) {
            const TPictureCollectionItem& Background = Field.List.Items[static_cast<std::size_t>(Back)];
            Field.Draw.Draw(Background, 0, 0);
            QCOMPARE(ImageOf(Field.Draw.Surface()), ImageOf(Background.Picture));
            Field.Draw.Flip();
            // Each clipped at one edge or another.
            const int Other = Back - 1;
            Field.Draw.Draw(Field.List.Items[0], 297 - Other * 300, -7 + Other * 390);
            Canvas.SetPenColor(Ink);
            Canvas.HorizontalLine(-5, 13 + Other, 399 - Other);
            Canvas.TextOut(-4 + Other * 270, 385 - Other * 380, "Mubra");   // on its white brush
            Canvas.Release();
            Field.Draw.Flip();
            QCOMPARE(Field.Front.Presented, ImageOf(Field.Draw.Surface()));
        }
        QCOMPARE(Field.Front.UntoldChanges, 0);
        // With only a drop drawn over it, only the drop's blocks are told of.
        Field.Draw.Draw(Field.List.Items[1], 0, 0);
        Field.Draw.Flip();
        Field.Draw.Draw(Field.List.Items[1], 0, 0);
        Field.Draw.Draw(Field.List.Items[0], 150, 200);
        Field.Draw.Flip();
        QCOMPARE(RegionOf(Field.Front.Changed), QRegion(150, 200, 10, 15));
    }

    void presentSendsOnlyWhatChanged_data()
    {
        QTest::addColumn<bool>("Told");
        QTest::newRow("whole frames compared") << false;
        QTest::newRow("told where each changed") << true;
    }

    void presentSendsOnlyWhatChanged()
    {
        QFETCH(bool, Told);
        TPlayfield Field;
        TPlayfieldWidget Shown;
        const auto Present = [&] {
            Field.Draw.Flip();
            if (Told)
                Shown.Present(Field.Draw.Surface().Pixels.data(), Field.Front.Changed);
            else
                Shown.Present(Field.Draw.Surface().Pixels.data());
        };
        QRegion Repainted;
        TPaintWatch Watch(Shown, Repainted);
        Shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Shown));
        Present();
        QTRY_VERIFY(Repainted.contains(QRect(0, 0, 300, 400)));   // all of it, the first time
        QTest::qWait(20);
        Repainted = QRegion();

        Field.Draw.Draw(Field.List.Items[0], 150, 200);
        QCOMPARE(Shown.Presented().pixel(150, 200), Paper);
        Present();
        QCOMPARE(Shown.Presented(), ImageOf(Field.Draw.Surface()));
        QTRY_VERIFY(!Repainted.isEmpty());
        // The drop is repainted, and little around it.
        QVERIFY(Repainted.contains(QRect(150, 200, 5, 15)));
        QVERIFY((Repainted - QRect(150 - 60, 200 - 16, 5 + 120, 15 + 32)).isEmpty());

        // A present with nothing changed repaints nothing.
        Repainted = QRegion();
        Present();
        QTest::qWait(50);
        QVERIFY(Repainted.isEmpty());
    }

    void timerFiresAfterAFreshInterval()
    {
        TEventTimer Timer;
        Timer.ApplicationStateChanged(Qt::ApplicationActive);
        int Fired = 0;
        Timer.OnTimer = [&](TEventTimer*, int) { ++Fired; };
        Timer.SetInterval(200);
        QElapsedTimer Clock;
        Clock.start();
        Timer.SetEnabled(true);
        QTRY_COMPARE_WITH_TIMEOUT(Fired, 1, 2000);
        QVERIFY(Clock.elapsed() >= 195);
        Timer.SetEnabled(false);
        QTest::qWait(400);
        QCOMPARE(Fired, 1);
    }

    void enablingAnEnabledTimerChangesNothing()
    {
        // Enabled again 600 ms into an interval of 1000, the timer still
        // fires at 1000, not a fresh interval later at 1600.
        TEventTimer Timer;
        Timer.ApplicationStateChanged(Qt::ApplicationActive);
        qint64 FiredAt = 0;
        QElapsedTimer Clock;
        Timer.OnTimer = [&](TEventTimer* Sender, int) {
            FiredAt = Clock.elapsed();
            Sender->SetEnabled(false);
        };
        Timer.SetInterval(1000);
        Clock.start();
        Timer.SetEnabled(true);
        QTest::qWait(600);
        const qint64 EnabledAgainAt = Clock.elapsed();
        Timer.SetEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(FiredAt > 0, 3000);
        QVERIFY2(FiredAt < EnabledAgainAt + 1000, qPrintable(QString::number(FiredAt)));
    }

    void slowHandlerIsNotCaughtUp()
    {
        TEventTimer Timer;
        Timer.ApplicationStateChanged(Qt::ApplicationActive);
        QList<qint64> Firings;
        QElapsedTimer Clock;
        Timer.OnTimer = [&](TEventTimer*, int) {
            Firings << Clock.elapsed();
            if (Firings.size() == 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
        };
        Timer.SetInterval(50);
        Clock.start();
        Timer.SetEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(Firings.size() >= 3, 3000);
        Timer.SetEnabled(false);
        // After the slow firing the next comes an interval later, not at once.
        QVERIFY2(Firings[1] - Firings[0] >= 250 + 45, qPrintable(QString::number(Firings[1] - Firings[0])));
        QVERIFY(Firings[2] - Firings[1] >= 45);
    }

    void handlerDisablesItsTimer()
    {
        TEventTimer Timer;
        Timer.ApplicationStateChanged(Qt::ApplicationActive);
        int Fired = 0;
        Timer.OnTimer = [&](TEventTimer* Sender, int) {
            ++Fired;
            Sender->SetEnabled(false);
        };
        Timer.SetInterval(20);
        Timer.SetEnabled(true);
        QTest::qWait(300);
        QCOMPARE(Fired, 1);
        QVERIFY(!Timer.Running());
    }

    void haltsWhileTheApplicationIsInactive()
    {
        TEventTimer Timer;
        int Fired = 0;
        Timer.OnTimer = [&](TEventTimer*, int) { ++Fired; };
        Timer.SetInterval(100);
        Timer.ApplicationStateChanged(Qt::ApplicationActive);
        Timer.SetEnabled(true);
        Timer.ApplicationStateChanged(Qt::ApplicationInactive);
        QTest::qWait(350);
        QCOMPARE(Fired, 0);
        QVERIFY(Timer.Enabled());
        // Back in front, a fresh interval: nothing at once, then the firing.
        QElapsedTimer Clock;
        Clock.start();
        Timer.ApplicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE_WITH_TIMEOUT(Fired, 1, 2000);
        QVERIFY(Clock.elapsed() >= 95);

        // A timer that is not ActiveOnly keeps going.
        Timer.SetActiveOnly(false);
        Timer.ApplicationStateChanged(Qt::ApplicationInactive);
        QTRY_VERIFY_WITH_TIMEOUT(Fired >= 2, 2000);
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
