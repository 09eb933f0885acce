// The playfield on the desktop: its showing, and the event-loop timers.
#include <QElapsedTimer>
#include <QtTest>
#include <thread>

#include "desktop/playfieldwidget.h"
#include "desktop/eventtimer.h"
#include "testkit.h"

namespace {

// Checks the playfield widget and the event-loop timer in a running Qt event loop, with real
// waiting. The widget test draws into a test playfield, hands its pixels over and collects the
// paint events that follow. The timer tests count or time the calls of OnTimer; each tells its
// timer the application state by hand instead of relying on real window focus. Lower limits on
// times leave 5 ms of slack, and upper ones are generous for slow machines.
const QRgb Paper = TTestPlayfield::Paper;

// Collects the regions that Widget repaints while it lives.
class TPaintWatch : public QObject
{
public:
    // Repainted belongs to the caller and must outlive this object. Qt drops the filter when the
    // object is destroyed.
    TPaintWatch(QWidget& Widget, QRegion& Repainted)
        : Repainted(Repainted)
    {
        Widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*Watched*/, QEvent* Event) override
    {
        // Several paint events may follow one present, so their regions are added up until the
        // test empties the sum.
        if (Event->type() == QEvent::Paint)
            Repainted += static_cast<QPaintEvent*>(Event)->region();
        // False passes the event on; true would keep the widget from painting.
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
    void presentSendsOnlyWhatChanged_data()
    {
        // Selects the overload of Present(): with the changed areas given, or with the pixels
        // alone.
        QTest::addColumn<bool>("Told");
        QTest::newRow("whole frames compared") << false;
        QTest::newRow("told where each changed") << true;
    }

    void presentSendsOnlyWhatChanged()
    {
        QFETCH(bool, Told);
        TTestPlayfield Field;
        TPlayfieldWidget Shown;
        // Flip() comes first, so that the surface and its list of changes are those of the
        // finished frame.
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
        // A window that is not exposed yet gets no paint events, and the regions would stay empty.
        QVERIFY(QTest::qWaitForWindowExposed(&Shown));
        Present();
        QTRY_VERIFY(Repainted.contains(QRect(0, 0, 300, 400)));   // all of it, the first time
        // Lets late paint events of the first frame arrive before the region is emptied, so they
        // do not count for the next.
        QTest::qWait(20);
        Repainted = QRegion();

        Field.Draw.Draw(Field.List.Items[0], 150, 200);
        // The drawing has not been presented yet, so the widget must still hold the old pixel.
        QCOMPARE(Shown.Presented().pixel(150, 200), Paper);
        Present();
        QCOMPARE(Shown.Presented(), ImageOf(Field.Draw.Surface()));
        QTRY_VERIFY(!Repainted.isEmpty());
        // The drop is repainted, and little around it.
        QVERIFY(Repainted.contains(QRect(150, 200, 5, 15)));
        // Allows 60 pixels at the sides and 16 above and below the 5 by 15 drop: a rectangle from
        // (90, 184), 125 wide and 47 high. Whatever is left after taking it away was repainted
        // needlessly.
        QVERIFY((Repainted - QRect(150 - 60, 200 - 16, 5 + 120, 15 + 32)).isEmpty());

        // A present with nothing changed repaints nothing.
        Repainted = QRegion();
        Present();
        // There is no event to wait for here, so a fixed time gives an unwanted repaint its chance
        // to appear.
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
        // Twice the interval, enough for a timer that ignored SetEnabled(false) to fire again.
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
            // Stops after one firing, so that a later one cannot overwrite FiredAt.
            Sender->SetEnabled(false);
        };
        Timer.SetInterval(1000);
        Clock.start();
        Timer.SetEnabled(true);
        QTest::qWait(600);
        // Read before the second call, so the limit below is a full interval after it: about 1600,
        // well above the expected 1000.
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
            // Only the first firing is slow, by five whole intervals that a catching-up timer
            // would deliver in a burst.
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
        // The missed firings must not arrive bunched up later either.
        QVERIFY(Firings[2] - Firings[1] >= 45);
    }

    void handlerDisablesItsTimer()
    {
        TEventTimer Timer;
        Timer.ApplicationStateChanged(Qt::ApplicationActive);
        int Fired = 0;
        Timer.OnTimer = [&](TEventTimer* Sender, int) {
            ++Fired;
            // The timer is stopped from inside its own call, and must not be started again when
            // the handler returns.
            Sender->SetEnabled(false);
        };
        Timer.SetInterval(20);
        Timer.SetEnabled(true);
        // Room for about fifteen intervals of 20 ms.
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
        // The event loop has not run since the timer was enabled, so no firing can have slipped
        // in.
        Timer.ApplicationStateChanged(Qt::ApplicationInactive);
        QTest::qWait(350);
        QCOMPARE(Fired, 0);
        // Halting leaves the timer enabled; that is how it knows to go on when the application is
        // active again.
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
        // Fired stood at 1, so reaching 2 takes a firing while inactive.
        QTRY_VERIFY_WITH_TIMEOUT(Fired >= 2, 2000);
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
