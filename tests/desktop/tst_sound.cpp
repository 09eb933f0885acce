// The game's sound: which effect each moment of a game asks for, when none is heard, and M.
#include <QSocketNotifier>
#include <QtTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "desktop/soundserver.h"
#include "desktop/settings.h"
#include "testkit.h"

namespace {

using TSetup = std::function<void(TForm1Probe&)>;

// A running game without new drops, whose sound goes to a recorder: each
// effect heard as "tick:name", on a clock that moves 75 ms a tick.
struct THeardGame : TGame
{
    TGame& Game = *this;
    QStringList& Heard = Front.Heard;
    int Ticks = 0;

    THeardGame()
    {
        Rules.ResetGame();
        Front.RandomSource = Always(1);
        Rules.Sound.SetOn(true);
        Front.HeardPrefix = QStringLiteral("0:");
    }
    void Run(int Count)
    {
        for (int I = 0; I < Count; ++I) {
            ++Ticks;
            Front.HeardPrefix = QStringLiteral("%1:").arg(Ticks);
            Front.Now = int64_t{75} * Ticks;
            Tick();
        }
    }
};

// A drop that the farmer where a new game puts him catches in the next tick.
void DropOnFarmer(TForm1Probe& Form, bool Poisoned)
{
    Form.Drops[0] = TDrop{Form.FarmerX + 10, 325, 10, Poisoned, false};
    Form.DropCount = 1;
}

void DrinkAtRightCow(TForm1Probe& Form, uint8_t Bucket)
{
    Form.BucketLevel = Bucket;
    Form.DXDraw1MouseMove({}, 280, 300);
    Form.DXDraw1MouseDown(TMouseButton::mbLeft, TShiftFlag::ssLeft, 280, 300);
}

} // namespace

Q_DECLARE_METATYPE(TSetup)

class TestSound : public QObject
{
    Q_OBJECT

    QTemporaryDir Config;

private slots:
    void initTestCase()
    {
        // Remembered choices start afresh in every run, and the player's own
        // are never touched, also when this runs outside CTest.
        qputenv("XDG_CONFIG_HOME", Config.path().toLocal8Bit());
    }

    void moments_data()
    {
        QTest::addColumn<TSetup>("setup");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("heard");

        QTest::newRow("clean drop caught") << TSetup([](TForm1Probe& F) { DropOnFarmer(F, false); }) << 2 << "1:Plink";
        QTest::newRow("clean drop into a full bucket") << TSetup([](TForm1Probe& F) {
            F.BucketLevel = 30;
            DropOnFarmer(F, false);
        }) << 2 << "1:Plink";
        QTest::newRow("poisoned drop caught") << TSetup([](TForm1Probe& F) { DropOnFarmer(F, true); }) << 2 << "1:Buzz";
        QTest::newRow("pour, heard when it completes") << TSetup([](TForm1Probe& F) {
            F.BucketLevel = 5;
            F.DXDraw1MouseDown(TMouseButton::mbRight, TShiftFlag::ssRight, 0, 0);
        }) << 16 << "14:Splash";
        QTest::newRow("pouring catches nothing, so no plink") << TSetup([](TForm1Probe& F) {
            F.BucketLevel = 5;
            F.FarmerPhase = 10;
            DropOnFarmer(F, false);
        }) << 1 << "";
        QTest::newRow("drinking gulps every third tick") << TSetup([](TForm1Probe& F) { DrinkAtRightCow(F, 8); })
                                                        << 10 << "1:Gulp 4:Gulp 7:Gulp";
        QTest::newRow("right cow moos once per bubble") << TSetup([](TForm1Probe& F) { F.Cows[2].Water = 321; })
                                                       << 25 << "2:Moo";
        QTest::newRow("left cow moos once per bubble") << TSetup([](TForm1Probe& F) {
            F.Level = 3;
            F.Cows[1].Water = 201;
        }) << 25 << "2:Moo";
        QTest::newRow("both cows moo") << TSetup([](TForm1Probe& F) {
            F.Level = 3;
            F.Cows[2].Water = 102;
            F.Cows[1].Water = 101;
        }) << 4 << "2:Moo 3:Moo";
        // Drinking silences the cow before the bubble shows.
        QTest::newRow("no bubble while drinking, no moo") << TSetup([](TForm1Probe& F) {
            DrinkAtRightCow(F, 3);
            F.Cows[2].Water = 306;   // +8 - 1 a tick: 320 after the second
        }) << 3 << "1:Gulp";
        QTest::newRow("level reached") << TSetup([](TForm1Probe& F) {
            F.Score = 499;
            DropOnFarmer(F, false);
        }) << 2 << "1:Plink 1:LevelUp";
        QTest::newRow("level reached while drinking") << TSetup([](TForm1Probe& F) {
            F.Level = 2;
            F.Score = 996;
            DrinkAtRightCow(F, 2);
        }) << 3 << "1:Gulp 1:LevelUp";
        QTest::newRow("a cow dies of thirst, once") << TSetup([](TForm1Probe& F) { F.Cows[2].Water = 1; }) << 4
                                                   << "2:GameOver";
        QTest::newRow("a cow drinks poison") << TSetup([](TForm1Probe& F) {
            F.BucketPoisoned = true;
            DrinkAtRightCow(F, 4);
        }) << 3 << "1:Gulp 1:GameOver";
    }

    void moments()
    {
        QFETCH(TSetup, setup);
        QFETCH(int, ticks);
        QFETCH(QString, heard);
        THeardGame Game;
        setup(*Game);
        Game.Run(ticks);
        QCOMPARE(Game.Heard.join(QLatin1Char(' ')), heard);
    }

    // What the game asks for is heard only while a game runs and sound is on.
    void silences_data()
    {
        QTest::addColumn<TSetup>("silence");
        QTest::addColumn<TSetup>("undo");

        QTest::newRow("paused") << TSetup([](TForm1Probe& F) { F.FormKeyDown(TForm1::KeyP, {}); })
                                << TSetup([](TForm1Probe& F) { F.FormKeyDown(TForm1::KeyP, {}); });
        QTest::newRow("another application active")
            << TSetup([](TForm1Probe& F) { F.ApplicationActive(false); })
            << TSetup([](TForm1Probe& F) { F.ApplicationActive(true); });
        QTest::newRow("muted") << TSetup([](TForm1Probe& F) { F.Sound.SetOn(false); })
                               << TSetup([](TForm1Probe& F) { F.Sound.SetOn(true); });
    }

    void silences()
    {
        QFETCH(TSetup, silence);
        QFETCH(TSetup, undo);
        THeardGame Game;
        silence(*Game);
        // What was playing stops at once.
        QCOMPARE(Game.Heard, QStringList{QStringLiteral("0:Hush")});
        Game.Heard.clear();
        DropOnFarmer(*Game, false);
        Game.Run(1);
        QCOMPARE(Game->BucketLevel, 1);   // the drop was caught all the same
        QCOMPARE(Game.Heard, QStringList());
        undo(*Game);
        DropOnFarmer(*Game, false);
        Game.Run(1);
        QCOMPARE(Game.Heard, QStringList{QStringLiteral("2:Plink")});
    }

    void nothingBeforeTheFirstGame()
    {
        TGame Game;
        const QStringList& Heard = Game.Front.Heard;
        Game->Sound.Play(TEffect::Moo);
        QCOMPARE(Heard, QStringList());
        Game->FormKeyDown(TForm1::KeyF2, {});
        Game->Sound.Play(TEffect::Moo);
        QCOMPARE(Heard, QStringList{QStringLiteral("Moo")});
    }

    // Switched on, the sound plinks, whether a game runs or not.
    void switchedOnItPlinks()
    {
        TGame Game;
        Game->SetSoundOn(false);
        QCOMPARE(Game.Front.Heard, QStringList{QStringLiteral("Hush")});
        Game->SetSoundOn(true);
        QCOMPARE(Game.Front.Heard, (QStringList{QStringLiteral("Hush"), QStringLiteral("Plink")}));
    }

    // M switches the sound, at any time, remembered.
    void mSwitchesAndRemembers()
    {
        TWindowGame Game;
        QVERIFY(Game.Rules.Sound.On());
        QTest::keyClick(Game.Form.get(), Qt::Key_M);
        QVERIFY(!Game.Rules.Sound.On());
        QVERIFY(!TSettings::Load().Sound);
        // Holding M down switches once.
        QKeyEvent Repeat(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"), true);
        QApplication::sendEvent(Game.Form.get(), &Repeat);
        QVERIFY(!Game.Rules.Sound.On());
        QTest::keyClick(Game.Form.get(), Qt::Key_M, Qt::ShiftModifier);
        QVERIFY(Game.Rules.Sound.On());
        QVERIFY(TSettings::Load().Sound);

        // A new window starts with the remembered choice.
        QTest::keyClick(Game.Form.get(), Qt::Key_M);
        TWindowGame Next;
        QVERIFY(!Next.Rules.Sound.On());
        TSettings Choices = TSettings::Load();
        Choices.Sound = true;
        QVERIFY(Choices.Save());
    }

    void mLeavesTheGameAlone()
    {
        TWindowGame Game;
        Game.Rules.FormKeyDown(TForm1::KeyF2, {});
        Game.Rules.Score = 7;
        QTest::keyClick(Game.Form.get(), Qt::Key_M);
        QVERIFY(Game.Rules.DXTimer1.Enabled());
        QCOMPARE(Game.Rules.Score, 7);
        QTest::keyClick(Game.Form.get(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(!Game.Rules.DXTimer1.Enabled());
        QTest::keyClick(Game.Form.get(), Qt::Key_M);
        QVERIFY(!Game.Rules.DXTimer1.Enabled());
    }

    // The effects as built into the program: 16-bit mono, silent at both
    // ends (no click), below full scale, none longer than the moo.
    void effectsAreBuiltIn_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<double>("longest");
        for (const char* Name : {"plink", "buzz", "splash", "gulp", "levelup", "gameover"})
            QTest::newRow(Name) << QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(Name)) << 1.2;
        QTest::newRow("moo") << QStringLiteral(":/sounds/moo.wav") << 2.0;
    }

    void effectsAreBuiltIn()
    {
        QFETCH(QString, path);
        QFETCH(double, longest);
        int Rate = 0;
        const QByteArray Pcm = TSoundServer::LoadWav(path, Rate);
        QCOMPARE(Rate, 22050);
        QVERIFY(!Pcm.isEmpty());
        const auto* Samples = reinterpret_cast<const qint16*>(Pcm.constData());
        const qsizetype Count = Pcm.size() / 2;
        QVERIFY(Count < longest * Rate);
        QCOMPARE(Samples[0], qint16{0});
        QVERIFY(std::abs(Samples[Count - 1]) < 100);
        int Peak = 0;
        for (qsizetype I = 0; I < Count; ++I)
            Peak = std::max(Peak, std::abs(int{Samples[I]}));
        QVERIFY2(Peak > 8000 && Peak < 24000, qPrintable(QString::number(Peak)));
    }

    void malformedWavGivesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray Fmt = QByteArray("fmt ") + QByteArray::fromHex("10000000" "0100" "0100" "22560000"
                                                                      "44ac0000" "0200" "1000");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not RIFF") << QByteArray("RIFX\0\0\0\0WAVE", 12) + Fmt;
        QTest::newRow("no data chunk") << QByteArray("RIFF\0\0\0\0WAVE", 12) + Fmt;
        QTest::newRow("data longer than the file")
            << QByteArray("RIFF\0\0\0\0WAVE", 12) + Fmt + QByteArray("data\xff\x00\x00\x00\x01\x02", 10);
        QByteArray Stereo = Fmt;
        Stereo[10] = 2;
        QTest::newRow("stereo") << QByteArray("RIFF\0\0\0\0WAVE", 12) + Stereo
                                       + QByteArray("data\x02\x00\x00\x00\x01\x02", 10);
    }

    void malformedWavGivesNothing()
    {
        QFETCH(QByteArray, bytes);
        TWorkDir Dir;
        QFile File(Dir.File(QStringLiteral("bad.wav")));
        QVERIFY(File.open(QIODevice::WriteOnly));
        File.write(bytes);
        File.close();
        int Rate = 0;
        QVERIFY(TSoundServer::LoadWav(File.fileName(), Rate).isEmpty());
    }

    // Without any sound server the game connects in vain and plays on
    // (a fault in that path shows in the sanitizer build).
    void noServer()
    {
        qputenv("PULSE_SERVER", "unix:/nonexistent/mubra-test-socket");
        TWindowGame Game;
        Game->ConnectSound();
        Game.Rules.FormKeyDown(TForm1::KeyF2, {});
        QTest::qWait(200);
        Game.Rules.Sound.Play(TEffect::Plink);
        Game.Tick();
        QVERIFY(Game.Rules.DXTimer1.Enabled());
    }

    // A server named in the configuration that answers no client (every
    // connection is closed at once) was never there: it is tried once, not
    // again every few seconds.
    void aServerNeverThereIsNotTriedAgain()
    {
        QTemporaryDir Dir;
        const QByteArray Path = Dir.filePath(QStringLiteral("native")).toLocal8Bit();
        const int Listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(Listening >= 0);
        sockaddr_un Address{};
        Address.sun_family = AF_UNIX;
        QVERIFY(static_cast<std::size_t>(Path.size()) < sizeof Address.sun_path);
        std::copy(Path.begin(), Path.end(), Address.sun_path);
        QCOMPARE(bind(Listening, reinterpret_cast<const sockaddr*>(&Address), sizeof Address), 0);
        QCOMPARE(listen(Listening, 8), 0);
        int Tries = 0;
        QSocketNotifier Incoming(Listening, QSocketNotifier::Read);
        QObject::connect(&Incoming, &QSocketNotifier::activated, [&Tries, Listening] {
            const int Client = accept(Listening, nullptr, nullptr);
            if (Client >= 0) {
                ++Tries;
                close(Client);
            }
        });
        qputenv("PULSE_SERVER", "unix:" + Path);
        {
            TSoundServer Server;
            QTRY_COMPARE(Tries, 1);
            QTest::qWait(TSoundServer::RetryMilliseconds + 1000);
            QCOMPARE(Tries, 1);
        }
        close(Listening);
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
