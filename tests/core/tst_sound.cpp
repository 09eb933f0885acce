// The game's sound: which effect each moment of a game asks for, and when none is heard.
#include <QtTest>

#include "testkit.h"

namespace {

using TSetup = std::function<void(TForm1Probe&)>;

// A running game without new drops, whose sound goes to a recorder: each
// effect heard as "tick:name", on a clock that moves 75 ms a tick.
struct THeardGame : TGame
{
    TGame& Game = *this;
    // An alias of the front's own list, so clearing it empties the recorder itself.
    QStringList& Heard = Front.Heard;
    // Counts on over several calls of Run, so a second Run(1) records its effects under "2:".
    int Ticks = 0;

    THeardGame()
    {
        Rules.ResetGame();
        Front.RandomSource = Always(1);
        Rules.Sound.SetOn(true);
        // Effects asked for before the first tick are recorded under tick 0, like the "0:Hush" in
        // silences.
        Front.HeardPrefix = QStringLiteral("0:");
    }
    void Run(int Count)
    {
        for (int I = 0; I < Count; ++I) {
            ++Ticks;
            // The prefix and the clock move before the tick, since effects are recorded while it
            // runs.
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
    // DropCount has to agree with the slots that are not Vacant, here slot 0 alone.
    Form.DropCount = 1;
}

// The pointer at 280 asks for place 260, which is held to 250, the farmer's right end; the right
// cow drinks from 220 on. The bucket is filled and the farmer moved before the press, because the
// press starts the drinking from where he stands.
void DrinkAtRightCow(TForm1Probe& Form, uint8_t Bucket)
{
    Form.BucketLevel = Bucket;
    Form.DXDraw1MouseMove({}, 280, 300);
    Form.DXDraw1MouseDown(TMouseButton::mbLeft, TShiftFlag::ssLeft, 280, 300);
}

} // namespace

// Lets a std::function travel through the QVariant columns of the data tables; the macro has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TSetup)

class TestSound : public QObject
{
    Q_OBJECT

private slots:
    // Where the ticks run past the last expected effect, a repeated one would show up as a
    // mismatch.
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
        // The press sets the phase to 16 and each tick takes one; the pour completes at 2, so
        // after 14 ticks.
        QTest::newRow("pour, heard when it completes") << TSetup([](TForm1Probe& F) {
            F.BucketLevel = 5;
            F.DXDraw1MouseDown(TMouseButton::mbRight, TShiftFlag::ssRight, 0, 0);
        }) << 16 << "14:Splash";
        QTest::newRow("pouring catches nothing, so no plink") << TSetup([](TForm1Probe& F) {
            F.BucketLevel = 5;
            F.FarmerPhase = 10;
            DropOnFarmer(F, false);
        }) << 1 << "";
        // Eight units last through tick 8, so the bucket is dry by tick 10, when the next gulp
        // would be due.
        QTest::newRow("drinking gulps every third tick") << TSetup([](TForm1Probe& F) { DrinkAtRightCow(F, 8); })
                                                        << 10 << "1:Gulp 4:Gulp 7:Gulp";
        // 321 falls to 320 in tick 1, which starts a moo of 20 ticks; the bubble first shows in
        // tick 2, and 25 ticks outlast it.
        QTest::newRow("right cow moos once per bubble") << TSetup([](TForm1Probe& F) { F.Cows[2].Water = 321; })
                                                       << 25 << "2:Moo";
        QTest::newRow("left cow moos once per bubble") << TSetup([](TForm1Probe& F) {
            F.Level = 3;
            F.Cows[1].Water = 201;
        }) << 25 << "2:Moo";
        // The left cow reaches 100 in tick 1 and the right one in tick 2; each is heard a tick
        // later.
        QTest::newRow("both cows moo") << TSetup([](TForm1Probe& F) {
            F.Level = 3;
            F.Cows[2].Water = 102;
            F.Cows[1].Water = 101;
        }) << 4 << "2:Moo 3:Moo";
        // Drinking silences the cow before the bubble shows.
        QTest::newRow("no bubble while drinking, no moo") << TSetup([](TForm1Probe& F) {
            // Three units keep her drinking through tick 3, the tick in which the bubble would
            // have shown.
            DrinkAtRightCow(F, 3);
            F.Cows[2].Water = 306;   // +8 - 1 a tick: 320 after the second
        }) << 3 << "1:Gulp";
        QTest::newRow("level reached") << TSetup([](TForm1Probe& F) {
            F.Score = 499;
            DropOnFarmer(F, false);
        }) << 2 << "1:Plink 1:LevelUp";
        // 996 and the 4 points of one drinking tick make 1000, where level 3 begins.
        QTest::newRow("level reached while drinking") << TSetup([](TForm1Probe& F) {
            F.Level = 2;
            F.Score = 996;
            DrinkAtRightCow(F, 2);
        }) << 3 << "1:Gulp 1:LevelUp";
        // The water falls to 0 in tick 1; a cow that enters a tick at 0 and does not drink dies in
        // it.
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
        // An empty list joins to an empty string, which is what the silent row expects.
        QCOMPARE(Game.Heard.join(QLatin1Char(' ')), heard);
    }

    // What the game asks for is heard only while a game runs and sound is on.
    void silences_data()
    {
        QTest::addColumn<TSetup>("silence");
        QTest::addColumn<TSetup>("undo");

        // P toggles the pause, so the same key also undoes it.
        QTest::newRow("paused") << TSetup([](TForm1Probe& F) { F.FormKeyDown(TForm1::KeyP, {}); })
                                << TSetup([](TForm1Probe& F) { F.FormKeyDown(TForm1::KeyP, {}); });
        QTest::newRow("another application active")
            << TSetup([](TForm1Probe& F) { F.ApplicationActive(false); })
            << TSetup([](TForm1Probe& F) { F.ApplicationActive(true); });
        // SetSoundOn(true) would plink by itself and add an entry before the drop's, so this row
        // uses SetOn.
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
        // No game has started, a state in which a plain Play is not heard.
        TGame Game;
        Game->SetSoundOn(false);
        QCOMPARE(Game.Front.Heard, QStringList{QStringLiteral("Hush")});
        Game->SetSoundOn(true);
        QCOMPARE(Game.Front.Heard, (QStringList{QStringLiteral("Hush"), QStringLiteral("Plink")}));
    }
};

QTEST_GUILESS_MAIN(TestSound)
#include "tst_sound.moc"
