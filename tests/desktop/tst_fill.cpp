// Full screen on the screens that whole pixels leave short: sharp scaling,
// whole pixels where they fit without the margin, the F10 choice. Run once
// on each offscreen screen of screens/*.json.
#include <QDir>
#include <QSettings>
#include <QtTest>
#include <cmath>

#include "desktop/settings.h"
#include "testkit.h"

namespace {

QString SettingsFile()
{
    return QSettings(QStringLiteral("mubra"), QStringLiteral("mubra")).fileName();
}

QSize ScreenSize()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

// What full screen shows on this screen: the scale, whether it is whole,
// and whether the playfield is nearly screen-high.
struct TExpected
{
    QSize Screen;
    double Scale = 1;
    bool Whole = true;
    bool ScreenHigh = true;
};

constexpr TExpected Screens[] = {
    // 2 x would need 800 of the 768 rows: sharp scaling, screen-high.
    {QSize(1366, 768), 1.92, false},
    // 2 x fits once the bottom row of margin is given up.
    {QSize(1280, 800), 2, true},
    // 2 x leaves a quarter of the height: whole pixels, as ever.
    {QSize(1920, 1080), 2, true, false},
};

const TExpected& Expected()
{
    for (const TExpected& Each : Screens)
        if (Each.Screen == ScreenSize())
            return Each;
    qFatal("no expectations for this screen");
}

// The playfield as the screen shows it.
QImage Shown(const TMainWindowProbe& Form)
{
    return Form.Playfield.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where the middle of playfield pixel Pixel is on the screen, in the
// playfield widget's pixels.
QPoint Middle(const TPlayfieldWidget& Playfield, QPoint Pixel)
{
    const QSizeF Scale = Playfield.Scale();
    return QPoint(static_cast<int>(std::floor((Pixel.x() + 0.5) * Scale.width())),
                  static_cast<int>(std::floor((Pixel.y() + 0.5) * Scale.height())));
}

// Playfield pixels whose middle on the screen is not their colour.
QStringList WrongMiddles(const TMainWindowProbe& Form)
{
    const QImage Screen = Shown(Form);
    const QImage& Frame = Form.Playfield.Presented();
    QStringList Wrong;
    for (int Y = 0; Y < PlayfieldHeight; ++Y)
        for (int X = 0; X < PlayfieldWidth; ++X)
            if (Screen.pixel(Middle(Form.Playfield, QPoint(X, Y))) != Frame.pixel(X, Y) && Wrong.size() < 5)
                Wrong += QStringLiteral("(%1, %2)").arg(X).arg(Y);
    return Wrong;
}

void Point(const TMainWindowProbe& Form, QPoint At)
{
    QMouseEvent Event(QEvent::MouseMove, At, Form.Playfield.mapToGlobal(At), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&Form.Playfield, &Event);
}

} // namespace

class TestFill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString Private = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY2(!Private.isEmpty() && SettingsFile().startsWith(Private), "run through ctest");
        Expected();
    }

    void init()
    {
        QDir(QFileInfo(SettingsFile()).path()).removeRecursively();
    }

    void fullScreen()
    {
        // A game paused after a few ticks, then full screen.
        TProgram Program;
        Program.Key(Qt::Key_F2);
        for (int Tick = 0; Tick < 30; ++Tick)
            Program.Tick();
        Program.Key(Qt::Key_P);
        Program.Key(Qt::Key_F11);
        QTRY_COMPARE(Program->size(), ScreenSize());
        const TExpected& Screen = Expected();
        const TPlayfieldWidget& Playfield = Program.Window.Playfield;
        QCOMPARE(Playfield.size(), (QSizeF(PlayfieldWidth, PlayfieldHeight) * Screen.Scale).toSize());
        QCOMPARE(Playfield.Whole(), Screen.Whole);
        if (Screen.ScreenHigh)
            QVERIFY(Playfield.height() >= 0.9 * Screen.Screen.height());
        // Every part of the game on the screen, the panel's texts drawn at
        // the new size.
        for (const QWidget* Control : {static_cast<const QWidget*>(&Program.Window.Playfield),
                                       static_cast<const QWidget*>(&Program.Window.GroupBox1),
                                       static_cast<const QWidget*>(&Program.Window.Label5)})
            QVERIFY(QRect(QPoint(), Screen.Screen).contains(Control->geometry()));
        QCOMPARE(Program.Window.Label3.font().pixelSize(), static_cast<int>(std::floor(13 * Screen.Scale)));
        QCOMPARE(Program.Window.Label6.font().pixelSize(), static_cast<int>(std::floor(13 * Screen.Scale)));

        const QStringList Wrong = WrongMiddles(Program.Window);
        QVERIFY2(Wrong.isEmpty(), qPrintable(QStringLiteral("wrong middles: ") + Wrong.join(QLatin1Char(' '))));
        if (Screen.Whole) {
            const QImage& Frame = Playfield.Presented();
            QCOMPARE(Shown(Program.Window), Frame.scaled(Playfield.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        }

        // The farmer stands where the pointer shows a playfield pixel: at
        // x, he is at x - 20.
        Program.Key(Qt::Key_P);
        for (int X = 20; X < 280; ++X) {
            Point(Program.Window, Middle(Playfield, QPoint(X, 380)));
            QCOMPARE(Program.Rules.FarmerX, X - 20);
        }
    }

    void wholePixelsChosen()
    {
        // F10 keeps whole pixels, remembered; F10 again fills.
        {
            TProgram Program;
            Program.Key(Qt::Key_F11);
            QTRY_COMPARE(Program->size(), ScreenSize());
            Program.Key(Qt::Key_F10);
            QVERIFY(!Program.Window.Fill);
            const int Zoom = Program->Zoom();
            QCOMPARE(Program.Window.Playfield.size(), QSize(PlayfieldWidth, PlayfieldHeight) * Zoom);
            QVERIFY(Program.Window.Playfield.Whole());
            Program.Key(Qt::Key_F10, Qt::NoModifier, true);   // held, it switches once
            QVERIFY(!Program.Window.Fill);
        }
        QVERIFY(!TSettings::Load().Fill);
        {
            TProgram Program;
            QTRY_VERIFY(Program->isFullScreen());
            QTRY_COMPARE(Program->size(), ScreenSize());
            QVERIFY(Program.Window.Playfield.Whole());
            Program.Key(Qt::Key_F10);
            QCOMPARE(Program.Window.Playfield.Whole(), Expected().Whole);
            QVERIFY(Program.Window.Fill);
        }
        QVERIFY(TSettings::Load().Fill);
    }
};

QTEST_MAIN(TestFill)
#include "tst_fill.moc"
