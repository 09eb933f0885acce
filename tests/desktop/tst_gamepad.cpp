// The gamepad: a virtual pad of SDL's, plugged in and out while the game runs, plays it as the page's pad does.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <SDL.h>

#include "desktop/gamepad.h"
#include "testkit.h"

namespace {

// A game controller SDL cannot tell from a real one, plugged in as a real
// one is: its node appears in the devices' folder, and goes when it is
// pulled out.
class TVirtualPad
{
public:
    explicit TVirtualPad(const QString& Devices)
        : Node(Devices + QStringLiteral("/event-virtual"))
    {
        SDL_VirtualJoystickDesc Desc{};
        Desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        Desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        Desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        Desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        Desc.name = "Virtual pad";
        const int Index = SDL_JoystickAttachVirtualEx(&Desc);
        Joystick = SDL_JoystickOpen(Index);
        Id = SDL_JoystickInstanceID(Joystick);
        QFile Made(Node);
        QVERIFY(Made.open(QIODevice::WriteOnly));
    }
    ~TVirtualPad() { PullOut(); }

    void Press(SDL_GameControllerButton Button, bool Down = true)
    {
        SDL_JoystickSetVirtualButton(Joystick, Button, Down ? 1 : 0);
    }
    void Tilt(double Tilted)
    {
        SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(Tilted * 32767));
    }
    void PullOut()
    {
        if (!Joystick)
            return;
        SDL_JoystickClose(std::exchange(Joystick, nullptr));
        for (int Index = 0; Index < SDL_NumJoysticks(); ++Index)
            if (SDL_JoystickGetDeviceInstanceID(Index) == Id)
                SDL_JoystickDetachVirtual(Index);
        QFile::remove(Node);
    }

private:
    QString Node;
    SDL_Joystick* Joystick = nullptr;
    SDL_JoystickID Id = -1;
};

// The game's window in front, with a pad watching a folder of its own.
struct TPadProgram : TProgram
{
    TPadProgram()
    {
        Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    }
    QTemporaryDir Devices;
    TGamepad Pad{Form->Game(), *Form, Devices.path()};
};

} // namespace

class TestGamepad : public QObject
{
    Q_OBJECT

private slots:
    void paceOfTilt_data()
    {
        QTest::addColumn<int>("Tilt");
        QTest::addColumn<int>("Pace");
        // A dead zone of a fifth, then the rest of the way in steps of 5.
        QTest::newRow("rest") << 0 << 0;
        QTest::newRow("in the dead zone") << 6500 << 0;
        QTest::newRow("just beyond it") << 7700 << 5;
        QTest::newRow("halfway beyond") << 19661 << 50;
        QTest::newRow("all the way") << 32767 << 100;
        QTest::newRow("all the way left") << -32768 << -100;
        QTest::newRow("halfway left") << -19661 << -50;
    }

    void paceOfTilt()
    {
        QFETCH(int, Tilt);
        QTEST(TGamepad::PaceOf(Tilt), "Pace");
    }

    void playsAsThePageDoes()
    {
        TPadProgram Program;
        TForm1Probe& Game = Program.Rules;
        // Nothing counts down while no pad is there.
        QVERIFY(!Program.Pad.Looking());
        QCOMPARE(Program.Pad.Pads(), 0);

        TVirtualPad Pad(Program.Devices.path());
        QTRY_COMPARE(Program.Pad.Pads(), 1);
        // Start is F2, Back is P.
        Pad.Press(SDL_CONTROLLER_BUTTON_START);
        QTRY_VERIFY(Game.DXTimer1.Enabled());
        Pad.Press(SDL_CONTROLLER_BUTTON_START, false);
        Pad.Press(SDL_CONTROLLER_BUTTON_BACK);
        QTRY_VERIFY(!Game.DXTimer1.Enabled());
        Pad.Press(SDL_CONTROLLER_BUTTON_BACK, false);

        // Paused, the ticks are the test's. The stick walks the farmer at
        // the pace of its tilt, halfway at half the top speed.
        Game.FarmerX = 130;
        Pad.Tilt(0.6);
        QTRY_COMPARE(Game.StickPace, 50);
        Program.Tick();
        QCOMPARE(Game.FarmerX, 130 + TForm1::WalkTop / 200);
        Pad.Tilt(1);
        QTRY_COMPARE(Game.StickPace, 100);
        for (int Tick = 0; Tick < 5; ++Tick)
            Program.Tick();
        QCOMPARE(Game.FarmerX, 250);
        Pad.Tilt(0);
        QTRY_COMPARE(Game.StickPace, 0);

        // A held by the cow: she drinks while it is held.
        Game.BucketLevel = 10;
        Pad.Press(SDL_CONTROLLER_BUTTON_A);
        QTRY_VERIFY(Game.RightCowDrinking);
        Program.Tick();
        QCOMPARE(Game.BucketLevel, 9);
        Pad.Press(SDL_CONTROLLER_BUTTON_A, false);
        QTRY_VERIFY(!Game.RightCowDrinking);

        // B pours the bucket out.
        Pad.Press(SDL_CONTROLLER_BUTTON_B);
        QTRY_VERIFY(Game.FarmerPhase > 2);   // pouring
        Pad.Press(SDL_CONTROLLER_BUTTON_B, false);

        // Back goes on, Start begins anew.
        Pad.Press(SDL_CONTROLLER_BUTTON_BACK);
        QTRY_VERIFY(Game.DXTimer1.Enabled());
        Game.Score = 77;
        Pad.Press(SDL_CONTROLLER_BUTTON_START);
        QTRY_COMPARE(Game.Score, 0);

        // Pulled out with A held: she stops drinking, and nothing is looked at any more.
        Game.FarmerX = 250;
        Game.BucketLevel = 10;
        Pad.Press(SDL_CONTROLLER_BUTTON_A);
        QTRY_VERIFY(Game.RightCowDrinking);
        Pad.PullOut();
        QTRY_COMPARE(Program.Pad.Pads(), 0);
        QVERIFY(!Game.RightCowDrinking);
        QTRY_VERIFY_WITH_TIMEOUT(!Program.Pad.Looking(), 10000);
    }

    void pluggedInBeforeTheStart()
    {
        // The pad is there before the game looks for pads.
        QCOMPARE(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);
        {
            QTemporaryDir Devices;
            TVirtualPad Pad(Devices.path());
            TPadProgram Program;
            QCOMPARE(Program.Pad.Pads(), 1);
            QVERIFY(Program.Pad.Looking());
            Pad.Press(SDL_CONTROLLER_BUTTON_START);
            QTRY_VERIFY(Program.Rules.DXTimer1.Enabled());
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void notWhileAnotherWindowHasTheKeys()
    {
        TPadProgram Program;
        TForm1Probe& Game = Program.Rules;
        TVirtualPad Pad(Program.Devices.path());
        QTRY_COMPARE(Program.Pad.Pads(), 1);
        Game.ResetGame();
        Game.FarmerX = 250;
        Game.BucketLevel = 10;
        Pad.Press(SDL_CONTROLLER_BUTTON_A);
        QTRY_VERIFY(Game.RightCowDrinking);

        // The rules in front: A is let go, and the pad's presses are not the game's.
        Program.Key(Qt::Key_F1);
        QVERIFY(QTest::qWaitForWindowActive(&Program.Form3));
        QTRY_VERIFY(!Game.RightCowDrinking);
        Pad.Press(SDL_CONTROLLER_BUTTON_BACK);
        Pad.Tilt(-1);

        // The game in front again: Back pressed meanwhile is dropped, A held
        // all along is not held, as a key is not; the stick is read anew.
        Program->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Program.Form.get()));
        QTRY_COMPARE(Game.StickPace, -100);
        QVERIFY(Game.DXTimer1.Enabled());
        QVERIFY(!Game.RightCowDrinking);
        Pad.Press(SDL_CONTROLLER_BUTTON_A, false);
        Pad.Tilt(0);
        QTRY_COMPARE(Game.StickPace, 0);
        Game.FarmerX = 250;
        Pad.Press(SDL_CONTROLLER_BUTTON_A);
        QTRY_VERIFY(Game.RightCowDrinking);
    }
};

QTEST_MAIN(TestGamepad)
#include "tst_gamepad.moc"
