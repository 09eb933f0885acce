// The game tick: the cows drink, moo, thirst and die, and a game ends.
#include <QRandomGenerator>
#include <QtTest>

#include "testkit.h"

namespace {

const TColor Green = Rgb(100, 255, 100);
// Colours both a bar at 100 units or less and the caption at the end of a game, so a search for it
// has to be limited to the right area.
const TColor Red = Rgb(255, 100, 100);
const TColor WaterColour = Rgb(128, 164, 192);

// A game without drops: every spawn roll misses.
struct TQuietGame : TGame
{
    TQuietGame()
    {
        Rules.ResetGame();
        Front.RandomSource = Always(1);
    }
    // The farmer's left edge lies 20 columns left of the pointer: StandAt(240) points at 260.
    // Places outside 10..250 are not reached, since the farmer is held in that range.
    void StandAt(int FarmerX) { Form->DXDraw1MouseMove({}, FarmerX + 20, 300); }
    // The position 0, 0 does not matter, because drinking depends on where the farmer stands. Call
    // StandAt and fill the bucket first.
    void PressLeft() { Form->DXDraw1MouseDown(TMouseButton::mbLeft, TShiftFlag::ssLeft, 0, 0); }
    // Counts exact matches over the full height of one column, whether or not they touch. A thirst
    // bar gives two rows for each full 10 units, and the bucket one row for each unit.
    int RowsOf(TColor Colour, int Column) const
    {
        int Rows = 0;
        for (int Y = 0; Y < 400; ++Y)
            Rows += Pixel(Column, Y) == Colour;
        return Rows;
    }
    bool Shows(TColor Colour, QRect Area) const
    {
        // QRect's bottom() and right() are inclusive, hence <=: a top of 90 with a height of 25
        // covers rows 90 to 114.
        for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
            for (int X = Area.left(); X <= Area.right(); ++X)
                if (Pixel(X, Y) == Colour)
                    return true;
        return false;
    }
};

// Plays Script on a game fresh from its creation, step by step: "F2" and
// "P" the keys, "die" the right cow drinks her last in the next tick,
// "intro" the intro's timer fires, "out" and "in" another application comes
// in front and goes. Returns the states the front was told, in order.
QString StatesTold(const QString& Script)
{
    TGame Game;
    // Skipping empty parts makes an empty script a script of no steps.
    for (const QString& Step : Script.split(' ', Qt::SkipEmptyParts)) {
        if (Step == QLatin1String("F2"))
            Game->FormKeyDown(TForm1::KeyF2, {});
        else if (Step == QLatin1String("P"))
            Game->FormKeyDown(TForm1::KeyP, {});
        else if (Step == QLatin1String("die")) {
            // A cow that enters a tick with no water and does not drink dies in that tick.
            Game->Cows[2].Water = 0;
            Game->TimerFired(TTimerId::Tick);
        } else if (Step == QLatin1String("intro"))
            Game->TimerFired(TTimerId::Intro);
        else
            Game->ApplicationActive(Step == QLatin1String("in"));
        // The tick runs exactly while a game does.
        const bool Running = !Game.Front.StatesTold.isEmpty() && Game.Front.StatesTold.last() == TGameState::Running;
        // A mismatch is returned in place of the states, so the caller's comparison fails and its
        // message names the step that caused it.
        if (Game.Front.TimerOn[TTimerId::Tick] != Running)
            return QStringLiteral("the tick %1 after %2").arg(Running ? "halted" : "running", Step);
    }
    QStringList Told;
    for (const TGameState State : Game.Front.StatesTold)
        Told << QString::fromLatin1(State == TGameState::Running ? "running"
                                    : State == TGameState::Paused ? "paused"
                                                                  : "over");
    return Told.join(' ');
}

} // namespace

// Each test builds its own game, so no state passes from one to the next and they can run in any
// order. Most set fields of a running game directly, run a few ticks, and then check the fields
// and the drawn pixels.
class TestTick : public QObject
{
    Q_OBJECT

private slots:
    // The front hears of every change of the game's state, and of nothing else.
    void frontToldTheState_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("told");

        // P before the first game tells the front nothing, since there is no game to pause.
        QTest::newRow("the intro is no game") << "intro intro P" << "";
        QTest::newRow("F2 starts a game") << "intro F2" << "running";
        QTest::newRow("P pauses, P again goes on") << "F2 P P" << "running paused running";
        QTest::newRow("a cow dies") << "F2 die" << "running over";
        QTest::newRow("P after a cow died") << "F2 die P" << "running over";
        // The second F2 leaves the state at running, so it is not told again.
        QTest::newRow("F2 during a game") << "F2 F2" << "running";
        // F2 leaves the pause at once, without a P in between.
        QTest::newRow("F2 in a pause") << "F2 P F2" << "running paused running";
        QTest::newRow("F2 after a game") << "F2 die F2" << "running over running";
        // The two P account for both changes; "out" and "in" add no state of their own, even when
        // they fall inside a pause or around its end.
        QTest::newRow("another application in front halts, no more")
            << "F2 out in P out P in" << "running paused running";
    }

    void frontToldTheState()
    {
        QFETCH(QString, script);
        QFETCH(QString, told);
        QCOMPARE(StatesTold(script), told);
    }

    void lonelyRightCow()
    {
        TQuietGame Game;
        QString Moos;
        int FirstRed = 0;
        int Ticks = 0;
        // The game switches its timer off when it ends; the limit of 1000 keeps a game that never
        // ends from hanging the test.
        while (Game->DXTimer1.Enabled() && Ticks < 1000) {
            Game.Tick();
            ++Ticks;
            if (Game->Cows[2].Image == 13)
                Moos += QStringLiteral("%1 ").arg(Ticks);
            // Column 275 at row 317 lies in the lowest step of the right cow's bar, so it is
            // coloured as long as the bar shows anything. Zero stands for "not seen yet", so just
            // the first red tick is kept.
            if (!FirstRed && Game.Pixel(275, 317) == Red)
                FirstRed = Ticks;
        }
        // 640 units last 640 ticks, one each; the cow stands at 0 after the last of them and dies
        // in the tick that follows.
        QCOMPARE(Ticks, 641);
        QCOMPARE(Game->Cows[2].Image, 15);
        QCOMPARE(Game->Cows[2].Water, 0);
        // Three moos of 20 ticks, after the water reached 320, 200 and 100.
        QString Expected;
        // The water reaches 320 in tick 320, and the mooing picture is drawn from the next tick
        // on, 321 to 340. In the same way 200 is reached in tick 440 and 100 in tick 540.
        for (int Start : {321, 441, 541})
            for (int Tick = Start; Tick < Start + 20; ++Tick)
                Expected += QStringLiteral("%1 ").arg(Tick);
        QCOMPARE(Moos, Expected);
        QCOMPARE(FirstRed, 541);   // drawn with 100 units left
        // The last frame: the sky with "Mubra zdochla" in red at y 90, presented.
        TGame Caption;
        Caption->DXDraw1.Draw(Caption->BmpList.Items[0], 0, 0);
        Caption->Vypis(90, 'r', "Mubra zdochla");
        Caption->DXDraw1.Canvas().Release();
        // Columns 40 to 259 keep clear of both thirst bars, which the captioned picture built here
        // does not have.
        const QRect Sky(40, 60, 220, 80);
        QCOMPARE(FrameOf(Game->DXDraw1.Surface()).Copy(Sky), FrameOf(Caption->DXDraw1.Surface()).Copy(Sky));
        QCOMPARE(Game.Front.Presented, FrameOf(Game->DXDraw1.Surface()));
        // The left cow never took part at level 1.
        QCOMPARE(Game->Cows[1].Water, 640);
    }

    void eachLevelDrawsItsBackground_data()
    {
        QTest::addColumn<int>("Level");
        QTest::addColumn<bool>("LeftCow");
        QTest::newRow("level 1") << 1 << false;
        QTest::newRow("level 2") << 2 << false;
        QTest::newRow("level 3 brings the left cow") << 3 << true;
        QTest::newRow("level 4") << 4 << true;
    }

    void eachLevelDrawsItsBackground()
    {
        QFETCH(int, Level);
        QFETCH(bool, LeftCow);
        TQuietGame Game;
        // Setting the level directly is enough: the tick picks the background and the cows that
        // take part from it.
        Game->Level = static_cast<uint8_t>(Level);
        // One unit above a moo mark, so a single tick shows whether a cow thirsts: she reaches 320
        // and starts a moo of 20 ticks.
        Game->Cows[1].Water = 321;
        Game->Cows[2].Water = 321;
        Game.Tick();
        // The sky between the thirst bars is the level's own.
        QVERIFY(Game.Drawn(Level - 1, 0, 0, QRect(40, 0, 220, 300)));
        QCOMPARE(Game.Drawn(16, 0, 320), LeftCow);
        // The left cow's bar spans columns 10..29.
        QCOMPARE(Game.RowsOf(Green, 10), LeftCow ? 2 * 32 : 0);
        QCOMPARE(Game.RowsOf(Green, 29), LeftCow ? 2 * 32 : 0);
        // The columns just outside the bar stay free of it, which fixes its width at exactly 20.
        QCOMPARE(Game.RowsOf(Green, 9) + Game.RowsOf(Green, 30), 0);
        QCOMPARE(Game.Front.Presented, FrameOf(Game->DXDraw1.Surface()));
        // Below level 3 the left cow's water stays and meets no moo.
        QCOMPARE(Game->Cows[1].Water, LeftCow ? 320 : 321);
        QCOMPARE(Game->Cows[1].MooTicks, LeftCow ? 20 : 0);
        QCOMPARE(Game->Cows[2].MooTicks, 20);
    }

    void mooingShowsTheBubble_data()
    {
        QTest::addColumn<int>("Cow");
        QTest::addColumn<int>("Level");
        QTest::addColumn<int>("Mooing");
        QTest::addColumn<int>("CowX");
        QTest::addColumn<int>("Bubble");
        QTest::addColumn<int>("BubbleX");
        QTest::addColumn<QRect>("InSight");   // the part of the bubble the cow leaves uncovered
        // The bubble starts at column 225 and the cow, drawn over it, at 260, so the first 35
        // columns stay in sight.
        QTest::newRow("right cow") << 2 << 1 << 13 << 260 << 14 << 225 << QRect(0, 0, 35, 30);
        // The left cow covers columns 0 to 39 and the bubble starts at 35, so its first 5 columns
        // are hidden. She takes part from level 3 on.
        QTest::newRow("left cow") << 1 << 3 << 18 << 0 << 19 << 35 << QRect(5, 0, 35, 30);
    }

    void mooingShowsTheBubble()
    {
        QFETCH(int, Cow);
        QFETCH(int, Level);
        QFETCH(int, Mooing);
        QFETCH(int, CowX);
        QFETCH(int, Bubble);
        QFETCH(int, BubbleX);
        QFETCH(QRect, InSight);
        TQuietGame Game;
        Game->Level = static_cast<uint8_t>(Level);
        // Two ticks of mooing left: the count drops to 1 and then to 0, and the bubble is drawn in
        // both ticks. It is gone in the third, which starts at 0.
        Game->Cows[Cow].MooTicks = 2;
        Game.Tick();
        QCOMPARE(Game->Cows[Cow].Image, Mooing);
        QCOMPARE(Game->Cows[Cow].MooTicks, 1);
        QVERIFY(Game.Drawn(Mooing, CowX, 320));
        QVERIFY(Game.Drawn(Bubble, BubbleX, 310, InSight));
        Game.Tick();
        QCOMPARE(Game->Cows[Cow].MooTicks, 0);
        QVERIFY(Game.Drawn(Bubble, BubbleX, 310, InSight));
        Game.Tick();
        QVERIFY(!Game.Drawn(Bubble, BubbleX, 310, InSight));
    }

    void drinkingEmptiesTheBucket()
    {
        TQuietGame Game;
        Game.StandAt(240);
        Game->BucketLevel = 3;
        // 95 lies below the last moo mark, and the values after each tick, 102, 109 and 116, meet
        // none, so no moo mixes with the drinking pictures.
        Game->Cows[2].Water = 95;
        Game.PressLeft();
        for (int Tick = 1; Tick <= 3; ++Tick) {
            QVERIFY(Game->RightCowDrinking);
            Game.Tick();
            QCOMPARE(Game->Cows[2].Image, 12);
            // The bucket and the bar are drawn after the cow drank.
            QCOMPARE(Game.RowsOf(WaterColour, 250), 3 - Tick);
            // 95 and 8 make 103 before the bar is drawn, which gives 10 full steps of two rows;
            // without the drink there would be 9.
            if (Tick == 1)
                QCOMPARE(Game.RowsOf(Green, 280), 2 * 10);   // 103 units
        }
        // Drinking ends in the same tick that takes the last unit; the picture of the standing cow
        // follows one tick later.
        QVERIFY(!Game->RightCowDrinking);
        QCOMPARE(Game->BucketLevel, 0);
        // Each drinking tick adds 8 units of water, takes 1 for thirst and earns 4 points.
        QCOMPARE(Game->Cows[2].Water, 95 + 24 - 3);
        QCOMPARE(Game->Score, 12);
        Game.Tick();
        QCOMPARE(Game->Cows[2].Image, 11);
    }

    void drinkingWhilePouring_data()
    {
        QTest::addColumn<int>("Bucket");
        QTest::addColumn<int>("DrinkingTicks");
        // The pour runs from phase 16 down to 2, which takes 14 ticks. The cow still drinks in the
        // 14th, and the same tick ends both.
        QTest::newRow("14 units: the pour ends it") << 14 << 14;
        QTest::newRow("13 units: the bucket runs dry") << 13 << 13;
    }

    void drinkingWhilePouring()
    {
        QFETCH(int, Bucket);
        QFETCH(int, DrinkingTicks);
        TQuietGame Game;
        Game.StandAt(240);
        Game->BucketLevel = static_cast<uint8_t>(Bucket);
        // The shift state holds both buttons, so this one press starts the pour and the drinking
        // together.
        Game->DXDraw1MouseDown(TMouseButton::mbRight, TShiftFlag::ssLeft | TShiftFlag::ssRight, 0, 0);
        QCOMPARE(Game->FarmerPhase, 16);
        int Drank = 0;
        // Two ticks beyond the end of the pour, to show that the drinking does not start again.
        for (int Tick = 1; Tick <= 16; ++Tick) {
            Game.Tick();
            Drank += Game->Cows[2].Image == 12;
            // The flag is already down after the last tick in which she drank, hence < and not <=.
            QCOMPARE(Game->RightCowDrinking, Tick < DrinkingTicks);
        }
        QCOMPARE(Drank, DrinkingTicks);
        QCOMPARE(Game->Score, 4 * DrinkingTicks);
        // Thirst goes on through all 16 ticks, the drinking just through its own: 14 units give
        // 640 + 112 - 16 = 736.
        QCOMPARE(int(Game->Cows[2].Water), 640 + 8 * DrinkingTicks - 16);
        QCOMPARE(Game->BucketLevel, 0);
    }

    void pouringFarmer_data()
    {
        QTest::addColumn<int>("Phase");
        QTest::addColumn<bool>("Completes");
        QTest::newRow("in the middle of a pour") << 10 << false;
        QTest::newRow("the tick that completes it") << 3 << true;
    }

    void pouringFarmer()
    {
        // A drop in the catch window falls on during a pour; in the tick that
        // completes it the pour has ended and the drop is caught.
        QFETCH(int, Phase);
        QFETCH(bool, Completes);
        TQuietGame Game;
        Game.StandAt(100);
        Game->BucketLevel = 7;
        Game->FarmerPhase = static_cast<uint8_t>(Phase);
        // Ten columns in from the farmer's left edge and within the catch window, so nothing but
        // the pour can keep it from being caught.
        Game->Drops[0] = TDrop{110, 330, 5, false, false};
        Game->DropCount = 1;
        Game.Tick();
        QCOMPARE(Game->FarmerPhase, Completes ? 2 : Phase - 1);
        QCOMPARE(Game->Drops[0].Vacant, Completes);
        // The completed pour empties the 7 units first and the drop then adds 1. The other order
        // would leave 0.
        QCOMPARE(Game->BucketLevel, Completes ? 1 : 7);
        // The pouring farmer is drawn below the drop, which covers his rows 0..9.
        QVERIFY(Game.Drawn(6, 100, 340, QRect(0, 10, 40, 9)));
        if (!Completes) {
            // The pouring picture holds the bucket: no other is drawn over it.
            QVERIFY(Game.Drawn(6, 100, 340, QRect(0, 19, 40, 41)));
            // Row 388 is where the first unit of water would show if the separate bucket were
            // drawn.
            QVERIFY(Game.Pixel(100 + 5, 388) != WaterColour);
            return;
        }
        // The empty bucket lies over him, with the water the drop brought.
        QVERIFY(Game.Drawn(7, 100, 359, QRect(0, 0, 40, 29)));
        // One unit fills one row: 388 shows water and 387 does not.
        QCOMPARE(Game.Pixel(100 + 5, 388), WaterColour);
        QVERIFY(Game.Pixel(100 + 20, 387) != WaterColour);
    }

    void cowAtZeroThatDrinksSurvives()
    {
        TQuietGame Game;
        Game.StandAt(240);
        Game->BucketLevel = 5;
        Game->Cows[2].Water = 0;
        Game.PressLeft();
        Game.Tick();
        QVERIFY(Game->DXTimer1.Enabled());
        // The drink comes before the check for death and before the thirst: 0 + 8 - 1 = 7.
        QCOMPARE(Game->Cows[2].Water, 7);
        QCOMPARE(Game->Cows[2].Image, 12);
    }

    void drinkingCanLandOnAMoo()
    {
        TQuietGame Game;
        Game.StandAt(240);
        Game->BucketLevel = 5;
        Game->Cows[2].Water = 313;
        Game.PressLeft();
        Game.Tick();
        // 313 + 8 - 1 lands exactly on the mark, so the moo is armed even though she is drinking.
        QCOMPARE(Game->Cows[2].Water, 320);
        QCOMPARE(Game->Cows[2].MooTicks, 20);
        Game.Tick();
        // The next tick of drinking clears the whole moo instead of counting it down to 19, and
        // the drinking picture wins.
        QCOMPARE(Game->Cows[2].MooTicks, 0);
        QCOMPARE(Game->Cows[2].Image, 12);
    }

    void poisonedDrinkEndsTheGame()
    {
        TQuietGame Game;
        Game.StandAt(240);
        Game->BucketLevel = 5;
        Game->BucketPoisoned = true;
        Game->Score = 30;
        Game.PressLeft();
        Game.Tick();
        QCOMPARE(Game->Cows[2].Image, 15);
        // 640 + 8 without the usual 1 for thirst, because the game ends before thirst is taken;
        // the points for the drink are not added either.
        QCOMPARE(Game->Cows[2].Water, 648);   // it drank, and nothing was consumed
        QCOMPARE(Game->Score, 30);
        QVERIFY(!Game->DXTimer1.Enabled());
        QVERIFY(Game.Shows(Red, {60, 90, 180, 25}));
        QVERIFY(Game->GameOver());
    }

    void endOfGameEntersTheBestEight_data()
    {
        // The number is the cow's index in Cows: 1 is the left one, 2 the right one.
        QTest::addColumn<int>("Dying");
        QTest::newRow("the right cow dies of thirst") << 2;
        QTest::newRow("the left cow dies of thirst") << 1;
    }

    void endOfGameEntersTheBestEight()
    {
        // A game at level 3 that earns 12 points at the right cow; then one
        // cow runs dry, and the game ends with the prompt for the name.
        QFETCH(int, Dying);
        TQuietGame Game;
        // Both cows take part from level 3 on, so either of them can die.
        Game->Level = 3;
        // Far less than the other cow's 640, so this one runs dry first. The right cow also drinks
        // 3 units and lasts 20 + 24 ticks before she stands at 0, well within the limit of 100.
        Game->Cows[Dying].Water = 20;
        Game.StandAt(240);
        Game->BucketLevel = 3;
        Game.PressLeft();
        Game.Front.NameToType = QStringLiteral("Jano");
        // Runs inside the tick that ends the game, while the prompt is being asked. A failing
        // QVERIFY leaves just this lambda, but the failure is still recorded.
        Game.Front.WhenAsked = [&] {
            // The last frame with its red caption is on screen before the prompt.
            QVERIFY(!Game->DXTimer1.Enabled());
            QVERIFY(!InkOf(Game.Front.Presented.Copy({60, 90, 180, 25}), Red).isEmpty());
        };
        int Ticks = 0;
        while (Game->DXTimer1.Enabled() && Ticks < 100) {
            Game.Tick();
            ++Ticks;
        }
        QVERIFY(!Game->DXTimer1.Enabled());
        QCOMPARE(Game->Score, 12);
        QCOMPARE(Game.Front.NamesAsked, 1);
        QCOMPARE(Game.Front.Lines[0], QStringLiteral("1. Jano 12"));
        // The dead cow's water stays at 0; the other cow lives.
        QCOMPARE(Game->Cows[Dying].Water, 0);
        QCOMPARE(Game->Cows[Dying].Image, Dying == 2 ? 15 : 20);
        // 3 - Dying gives the other cow's index, 1 for 2 and 2 for 1; 16 and 11 are the pictures
        // of the cows at rest.
        QCOMPARE(Game->Cows[3 - Dying].Image, Dying == 2 ? 16 : 11);
    }

    void promotionBringsTheLeftCowInAtOnce()
    {
        TQuietGame Game;
        Game->Level = 2;
        // 996 and the 4 points of one drinking tick make 1000, which brings level 3 within that
        // tick.
        Game->Score = 996;
        Game.StandAt(240);
        Game->BucketLevel = 5;
        Game.PressLeft();
        Game.Tick();
        QCOMPARE(Game->Level, 3);
        // The promotion gives the right cow 200 units on top of the drink. The left cow gets none,
        // but she already thirsts in this tick, so she goes from 640 to 639.
        QCOMPARE(Game->Cows[2].Water, 640 + 8 + 200 - 1);
        QCOMPARE(Game->Cows[1].Water, 639);
        QCOMPARE(Game->Cows[1].Image, 16);
        QCOMPARE(Game.RowsOf(Green, 15), 2 * 64);   // the left cow's bar
        QVERIFY(Game.Drawn(16, 0, 320));
    }

    void leftCowStopsBeyond40_data()
    {
        QTest::addColumn<int>("MoveTo");
        QTest::addColumn<bool>("StillDrinking");
        QTest::newRow("40 keeps drinking") << 40 << true;
        QTest::newRow("41 drinks once more") << 41 << false;
    }

    void leftCowStopsBeyond40()
    {
        QFETCH(int, MoveTo);
        QFETCH(bool, StillDrinking);
        TQuietGame Game;
        Game->Level = 3;
        // The press has to come at a place within the left cow's reach; the move that follows
        // tests how far he may go before the drinking stops.
        Game.StandAt(39);
        Game->BucketLevel = 10;
        Game.PressLeft();
        QVERIFY(Game->LeftCowDrinking);
        Game.StandAt(MoveTo);
        Game.Tick();
        // The place is checked after the drink, so she has the drinking picture in this tick even
        // at 41, and just the flag tells the two rows apart.
        QCOMPARE(Game->Cows[1].Image, 17);
        QCOMPARE(Game->LeftCowDrinking, StillDrinking);
    }

    void rightCowStopsBelow220()
    {
        TQuietGame Game;
        Game.StandAt(221);
        Game->BucketLevel = 10;
        Game.PressLeft();
        // 220 is the last place at which the right cow goes on drinking. At 219 she drinks once
        // more, and the tick after that shows her at rest.
        Game.StandAt(220);
        Game.Tick();
        QVERIFY(Game->RightCowDrinking);
        Game.StandAt(219);
        Game.Tick();
        QCOMPARE(Game->Cows[2].Image, 12);
        QVERIFY(!Game->RightCowDrinking);
        Game.Tick();
        QCOMPARE(Game->Cows[2].Image, 11);
    }

    void thirstBars_data()
    {
        QTest::addColumn<int>("Water");
        QTest::addColumn<TColor>("Colour");
        QTest::addColumn<int>("Rows");
        // The bar is capped at 64 steps of two rows, the height of 640 units.
        QTest::newRow("3000 shows the 64 that fit") << 3000 << Green << 128;
        // The bar is drawn before the tick's thirst is taken. Drawn after it, 101 would already be
        // 100 and red.
        QTest::newRow("101 is green") << 101 << Green << 20;
        QTest::newRow("100 is red") << 100 << Red << 20;
        // Just full tens count, so 9 units give no step at all.
        QTest::newRow("9 shows nothing") << 9 << Red << 0;
    }

    void thirstBars()
    {
        QFETCH(int, Water);
        QFETCH(TColor, Colour);
        QFETCH(int, Rows);
        TQuietGame Game;
        Game->Cows[2].Water = static_cast<uint16_t>(Water);
        Game.Tick();
        QCOMPARE(Game.RowsOf(Colour, 270), Rows);
        QCOMPARE(Game.RowsOf(Colour, 289), Rows);
        // The bar ends at column 289.
        QVERIFY(Game.Pixel(290, 317) != Colour);
        // An empty bar has no lowest step to look at. Otherwise that step fills rows 317 and 318,
        // with a gap above it and nothing below.
        if (Rows) {
            QCOMPARE(Game.Pixel(280, 317), Colour);
            QCOMPARE(Game.Pixel(280, 318), Colour);
            QVERIFY(Game.Pixel(280, 319) != Colour);
            QVERIFY(Game.Pixel(280, 316) != Colour);
        }
    }

    void soak()
    {
        // Random play with random draws; the game's invariants hold after every tick.
        TGame Game;
        // A fixed seed makes the game repeat exactly, so a failure comes back at the same tick.
        // The player's moves and the game's own draws share this one generator, so an added or
        // removed draw changes everything after it.
        QRandomGenerator Dice(20261215);
        Game.Front.RandomSource = [&Dice](int N) { return static_cast<int>(Dice.bounded(N)); };
        Game->ResetGame();
        int Games = 1;
        int HighestLevel = 1;
        uint8_t LevelBefore = 1;
        // Carries the pressed buttons from step to step, so moves and presses can come with either
        // button, or both, still held.
        TShiftState Held;
        for (int Tick = 0; Tick < 200000; ++Tick) {
            switch (Dice.bounded(8)) {
            case 0: case 1: case 2:
                // The range reaches past both ends of the field, to try the limits of 10 and 250
                // on the farmer's place.
                Game->DXDraw1MouseMove(Held, Dice.bounded(-60, 360), Dice.bounded(400));
                break;
            case 3: {
                // Under the lowest drop, where a player would go.
                const TDrop* Lowest = nullptr;
                // Drops at row 345 or lower are passed over; of the others the one with the
                // greatest Y, the next to arrive, is taken.
                for (const TDrop& Drop : Game->Drops)
                    if (!Drop.Vacant && Drop.Y < 345 && (!Lowest || Drop.Y > Lowest->Y))
                        Lowest = &Drop;
                if (Lowest)
                    Game->DXDraw1MouseMove(Held, Lowest->X + 20 - Dice.bounded(35), 380);
                break;
            }
            case 4: {
                // One press in four is a right one, which leaves the bucket time to fill between
                // pours.
                const bool Right = Dice.bounded(4) == 0;
                Held |= Right ? TShiftFlag::ssRight : TShiftFlag::ssLeft;
                Game->DXDraw1MouseDown(Right ? TMouseButton::mbRight : TMouseButton::mbLeft, Held, 0, 0);
                break;
            }
            case 5:
                Held = {};
                Game->DXDraw1MouseUp(TMouseButton::mbLeft, Held, 0, 0);
                break;
            default:
                break;
            }
            Game.Tick();

            int InUse = 0;
            for (const TDrop& Drop : Game->Drops)
                InUse += !Drop.Vacant;
            // DropCount is kept apart from the Vacant flags, so each catch, miss and new drop has
            // to change both.
            QCOMPARE(int(Game->DropCount), InUse);
            QVERIFY(Game->BucketLevel <= 30);
            QVERIFY(Game->FarmerX >= 10 && Game->FarmerX <= 250);
            // Within one game the level never falls; LevelBefore goes back to 1 with each new
            // game.
            QVERIFY(Game->Level >= LevelBefore);
            LevelBefore = Game->Level;
            HighestLevel = std::max<int>(HighestLevel, Game->Level);
            if (Game->GameOver()) {
                QVERIFY(!Game->DXTimer1.Enabled());
                Game->ResetGame();
                LevelBefore = 1;
                ++Games;
            }
        }
        qInfo("%d games, highest level %d", Games, HighestLevel);
        // Makes sure that the random play really went through many ends and restarts.
        QVERIFY(Games > 10);
    }

    void framesTellWhereTheyChanged()
    {
        // Every pixel a frame changes lies in the blocks its present tells
        // of, through the intro, pauses, languages, promotions, drinking,
        // pouring and ends.
        TGame Game;
        // Set before the first frame, so that the intro's frames are checked as well.
        Game.Front.CheckChanges = true;
        QRandomGenerator Dice(20261217);
        Game.Front.RandomSource = [&Dice](int N) { return static_cast<int>(Dice.bounded(N)); };
        // Fires the intro's timer by hand once, before a game replaces the intro.
        Game->DXTimer2Timer(&Game->DXTimer2, 0);
        Game->ResetGame();
        int HighestLevel = 1;
        for (int Tick = 0; Tick < 20000; ++Tick) {
            // Each special action comes once in 50 steps on average and the rest are moves, so
            // pauses and pours last long enough for frames to be drawn in them.
            switch (Dice.bounded(50)) {
            case 0: Game->FormKeyDown(TForm1::KeyP, {}); break;
            case 1: Game->FormKeyDown(TForm1::KeyL, {}); break;
            case 2: Game->AddScore(150); break;   // on to the next levels
            case 3: Game->DXDraw1MouseDown(TMouseButton::mbLeft, TShiftFlag::ssLeft, 0, 0); break;
            case 4: Game->DXDraw1MouseUp(TMouseButton::mbLeft, {}, 0, 0); break;
            case 5: Game->DXDraw1MouseDown(TMouseButton::mbRight, TShiftFlag::ssRight, 0, 0); break;
            default: Game->DXDraw1MouseMove({}, Dice.bounded(-30, 330), 300); break;
            }
            // The timer is off during a pause, so no tick is run until another P, or a new game,
            // switches it on.
            if (Game->DXTimer1.Enabled())
                Game.Tick();
            if (Game->GameOver())
                Game->ResetGame();
            HighestLevel = std::max<int>(HighestLevel, Game->Level);
        }
        // Without level 4 the run would not have covered all the backgrounds and promotions.
        QCOMPARE(HighestLevel, 4);
        QCOMPARE(Game.Front.UntoldChanges, 0);
    }
};

// Runs the tests on a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestTick)
#include "tst_tick.moc"
