// The desktop's sound: M and its remembering, the effects built in, the sound server and its absence.
#include <QSocketNotifier>
#include <QtTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "desktop/soundserver.h"
#include "desktop/settings.h"
#include "testkit.h"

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
