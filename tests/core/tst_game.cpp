// The rules of a game: scoring and levels, the drops, the farmer and his bucket.
#include <QtTest>

#include "testkit.h"

namespace {

// The colour waterLines looks for to tell water from the background and the bucket.
const TColor WaterColour = Rgb(128, 164, 192);

// A drop in slot Slot that lands on (X, Y) with the next KresliKvapky.
void PlaceDrop(TForm1Probe& Form, int Slot, int X, int Y, bool Poisoned = false, int Speed = 5)
{
    // The drop starts one step higher because KresliKvapky moves it before testing where it is:
    // for Y 335 at speed 5 it is stored at 330.
    Form.Drops[Slot] = TDrop{X, Y - Speed, Speed, Poisoned, false};
    // The count goes up whatever the slot held, so the slot must be vacant or DropCount no longer
    // matches the drops in use.
    ++Form.DropCount;
}

// Where picture Index has an opaque pixel that Other lacks at the same place.
QPoint PixelOnlyIn(const TForm1Probe& Form, int Index, int Other)
{
    // Key-coloured pixels are passed over because they are not drawn. The scan runs row by row
    // over the size of picture Index, so Other must be at least as large.
    const TPictureCollectionItem& Item = Form.BmpList.Items[Index];
    const TPictureCollectionItem& Under = Form.BmpList.Items[Other];
    for (int Y = 0; Y < Item.Picture.Height; ++Y)
        for (int X = 0; X < Item.Picture.Width; ++X)
            if (!Item.Keyed(X, Y) && Item.Pixel(X, Y) != Under.Pixel(X, Y))
                return {X, Y};
    // No such pixel gives a point off the picture; the caller must check for it before reading a
    // colour there.
    return {-1, -1};
}

// Plays Script on the game, step by step, separated by spaces: "R+" and
// "R-" Right down and up (L Left, A, D, S Space, V Down), "t" or "t5" one
// or five ticks, "m200" the mouse moved to (200, 370), "p50" the stick
// tilted to pace 50, "n-30" a finger slid 30 pixels left, "off" the
// keyboard lost.
void Play(TGame& Game, const QString& Script)
{
    // Keys are capitals and the other steps start with small letters, so "D+" and "p50" cannot be
    // confused. A letter that is not in the map makes at() throw.
    const std::map<QChar, int> Keys = {{'R', TForm1::KeyRight}, {'L', TForm1::KeyLeft}, {'A', TForm1::KeyA},
                                       {'D', TForm1::KeyD}, {'S', TForm1::KeySpace}, {'V', TForm1::KeyDown}};
    for (const QString& Step : Script.split(' ', Qt::SkipEmptyParts)) {
        // The number keeps its sign, as in "n-30". A step without one gives 0, which the tick loop
        // raises to 1, so "t" is one tick.
        const int Number = Step.mid(1).toInt();
        if (Step == QLatin1String("off"))
            Game->FormDeactivate();
        else if (Step[0] == 't')
            for (int Tick = 0; Tick < std::max(1, Number); ++Tick)
                Game.Tick();
        else if (Step[0] == 'm')
            Game->DXDraw1MouseMove({}, Number, 370);
        else if (Step[0] == 'p')
            Game->FarmerPace(Number);
        else if (Step[0] == 'n')
            Game->FarmerNudge(Number);
        else if (Step.endsWith('+'))
            Game->FormKeyDown(Keys.at(Step[0]), {});
        else
            Game->FormKeyUp(Keys.at(Step[0]), {});
    }
}

} // namespace

// Each test makes its own TGame, so nothing carries over between tests or data rows. Most call
// ResetGame, set the fields they need through the probe and then call one handler or drawing
// method directly. The front's default random source answers 0, which makes a spawn roll succeed;
// tests that tick for long answer 1 instead.
class TestGame : public QObject
{
    Q_OBJECT

private slots:
    void creationDefaults()
    {
        // The game here is created but not reset: the cows show pictures 20 and 15, where
        // ResetGame puts 16 and 11, and the timer is still off.
        TGame Game;
        QCOMPARE(Game->Cows[1].Image, 20);
        QCOMPARE(Game->Cows[2].Image, 15);
        QCOMPARE(Game->FarmerPhase, 0);
        // One entry per level, 1 to 4: the number given to Random, where 0 brings a drop. Level 1
        // spawns on one roll in five, level 3 on one in three.
        QCOMPARE(Game->SpawnOdds.Items, (std::array<uint8_t, 4>{5, 4, 3, 4}));
        QCOMPARE(Game->PoisonOdds.Items, (std::array<uint8_t, 4>{10, 10, 8, 6}));
        QVERIFY(!Game->DXTimer1.Enabled());
    }

    void resetGameDuringPause()
    {
        TGame Game;
        // The first reset starts a game; the lines after it move the state away from its starting
        // values, so the second reset has something to undo.
        Game->ResetGame();
        Game->FarmerX = 40;
        Game->Level = 3;
        Game->AddScore(777);   // the label shows it
        Game->BucketLevel = 9;
        Game->BucketPoisoned = true;
        Game->Cows[2].Water = 12;
        Game->Cows[1].MooTicks = 5;
        Game->SkullBlink = 7;
        Game->LeftCowDrinking = true;
        Game->RightCowDrinking = true;
        PlaceDrop(*Game, 3, 50, 50);
        // A copy taken before the second reset, to show that a new game leaves the best eight
        // alone.
        const auto BestEight = Game->BestEight.Items;
        // The stopped timer stands for the pause; ResetGame must start it again.
        Game->DXTimer1.SetEnabled(false);

        Game->ResetGame();
        QVERIFY(Game->DXTimer1.Enabled());
        QCOMPARE(Game->Score, 0);
        QCOMPARE(Game->Level, 1);
        QCOMPARE(Game->FarmerX, 130);
        QCOMPARE(Game->FarmerPhase, 1);
        QCOMPARE(Game->BucketLevel, 0);
        QVERIFY(!Game->BucketPoisoned);
        QVERIFY(!Game->LeftCowDrinking);
        QVERIFY(!Game->RightCowDrinking);
        QCOMPARE(Game->DropCount, 0);
        QVERIFY(Game->Drops[3].Vacant);
        QCOMPARE(Game->Cows[2].Water, 640);
        QCOMPARE(Game->Cows[1].MooTicks, 0);
        QCOMPARE(Game->Cows[2].Image, 11);
        QCOMPARE(Game->Cows[1].Image, 16);
        QCOMPARE(Game->SkullBlink, 7);   // only a fresh poisoning restarts the blink
        QCOMPARE(Game.Front.ScoreShown, QStringLiteral("0"));
        QVERIFY(Game->BestEight.Items == BestEight);
    }

    void addScore_data()
    {
        QTest::addColumn<int>("Level");
        QTest::addColumn<int>("Score");
        QTest::addColumn<int>("Points");
        QTest::addColumn<int>("NewLevel");
        QTest::addColumn<int>("LeftWater");
        QTest::addColumn<int>("RightWater");
        QTest::addColumn<QString>("Shown");
        // The levels end at 500, 1000 and 1500 points. The total may go below zero and is shown
        // with its sign.
        QTest::newRow("negative from 0") << 1 << 0 << -10 << 1 << 640 << 640 << "-10";
        // 1600 is past all three bounds, yet one call climbs one level: from 1 to 2, with 200 more
        // water for the right cow (640 + 200 = 840).
        QTest::newRow("499 to 1600 promotes once") << 1 << 499 << 1101 << 2 << 640 << 840 << "1600";
        QTest::newRow("level 2 at 1000") << 2 << 999 << 1 << 3 << 640 << 840 << "1000";
        // The new total is compared, not whether a bound was crossed: 1600 - 10 = 1590 is still at
        // least 1000, so even a loss of points promotes.
        QTest::newRow("falling but still above 1000") << 2 << 1600 << -10 << 3 << 640 << 840 << "1590";
        // Reaching level 4 waters both cows, while the two promotions before it water the right
        // one alone.
        QTest::newRow("exactly 1500 at level 3") << 3 << 1499 << 1 << 4 << 840 << 840 << "1500";
        // 400 is below even the first bound, but the level and both waters stay as they were.
        QTest::newRow("level never goes down") << 3 << 1100 << -700 << 3 << 640 << 640 << "400";
        QTest::newRow("level 4 is the last") << 4 << 5000 << 4 << 4 << 640 << 640 << "5004";
        QTest::newRow("just below 500") << 1 << 495 << 4 << 1 << 640 << 640 << "499";
        QTest::newRow("exactly 500") << 1 << 499 << 1 << 2 << 640 << 840 << "500";
    }

    void addScore()
    {
        QFETCH(int, Level);
        QFETCH(int, Score);
        QFETCH(int, Points);
        TGame Game;
        Game->ResetGame();
        Game->Level = static_cast<uint8_t>(Level);
        // The score is set directly, so AddScore makes its one decision from a prepared total and
        // no earlier promotion has touched the water.
        Game->Score = Score;
        Game->AddScore(Points);
        QTEST(int(Game->Level), "NewLevel");
        QTEST(int(Game->Cows[1].Water), "LeftWater");
        QTEST(int(Game->Cows[2].Water), "RightWater");
        QTEST(Game.Front.ScoreShown, "Shown");
        QCOMPARE(Game->Score, Score + Points);
    }

    void bonusWaterStopsAt65535()
    {
        TGame Game;
        Game->ResetGame();
        Game->Level = 3;
        // 65500 + 200 = 65700 does not fit in 16 bits and would wrap to 164, leaving the cow
        // almost dry as a reward.
        Game->Cows[1].Water = 65500;
        Game->AddScore(1500);
        QCOMPARE(Game->Cows[1].Water, 65535);
    }

    void newDropDrawsInOrder()
    {
        TGame Game;
        Game->ResetGame();
        // Slot 0 is taken, so the new drop must go into slot 1 and leave the first one alone.
        PlaceDrop(*Game, 0, 50, 50);
        // The spawn roll, then X, Speed and the poison roll.
        Game.Front.RandomSource = Scripted({0, 100, 3, 0});
        Game->SpawnRoll();
        QCOMPARE(Game->DropCount, 2);
        const TDrop& Drop = Game->Drops[1];
        QVERIFY(!Drop.Vacant);
        // X is the draw plus 25: 100 + 25 = 125. With Random(245) the drops start between 25 and
        // 269.
        QCOMPARE(Drop.X, 125);
        // The drop is 15 rows high, so at -15 it lies just above the playfield.
        QCOMPARE(Drop.Y, -15);
        // Speed is the draw plus 5: 3 + 5 = 8. With Random(6) it ranges from 5 to 10.
        QCOMPARE(Drop.Speed, 8);
        QVERIFY(Drop.Poisoned);
    }

    void spawnRollOdds_data()
    {
        QTest::addColumn<int>("Level");
        QTest::addColumn<int>("Roll");
        QTest::addColumn<bool>("Spawned");
        QTest::newRow("level 1 roll 0") << 1 << 0 << true;
        QTest::newRow("level 1 roll 4") << 1 << 4 << false;
        // 2 is the highest answer Random(3) can give, and it still brings no drop: only 0 does.
        QTest::newRow("level 3 roll 2") << 3 << 2 << false;
        QTest::newRow("level 4 roll 0") << 4 << 0 << true;
    }

    void spawnRollOdds()
    {
        QFETCH(int, Level);
        QFETCH(int, Roll);
        QFETCH(bool, Spawned);
        TGame Game;
        Game->ResetGame();
        Game->Level = static_cast<uint8_t>(Level);
        QList<int> Draws{Roll};
        QList<int> Expected{Game->SpawnOdds[Level]};
        // A failed roll must draw nothing more. A successful one draws X, the speed and the
        // poison; the last answer, 1, leaves the drop clean.
        if (Spawned) {
            Draws << 0 << 0 << 1;
            Expected << 245 << 6 << Game->PoisonOdds[Level];
        }
        QList<int> Asked;
        // Wraps the script to note the limit asked for at each draw. The final comparison then
        // proves the odds used for the level, which the answers alone would not show.
        Game.Front.RandomSource = [&Asked, Script = Scripted(Draws)](int N) {
            Asked << N;
            return Script(N);
        };
        Game->SpawnRoll();
        QCOMPARE(Game->DropCount, Spawned ? 1 : 0);
        QCOMPARE(Asked, Expected);
    }

    void noDropBeyond255()
    {
        TGame Game;
        Game->ResetGame();
        // Fills slots 0 to 254. Slot 255 exists and is free, but the count has reached its limit,
        // so even a winning roll must leave it vacant.
        for (int Slot = 0; Slot < 255; ++Slot)
            PlaceDrop(*Game, Slot, 50, 50);
        // Only the roll itself is drawn; a new drop would draw more and run dry.
        Game.Front.RandomSource = Scripted({0});
        Game->SpawnRoll();
        QCOMPARE(Game->DropCount, 255);
        QVERIFY(Game->Drops[255].Vacant);
    }

    void catchWindow_data()
    {
        QTest::addColumn<int>("Y");
        QTest::addColumn<int>("XFromFarmer");
        QTest::addColumn<bool>("Caught");
        // The bucket catches a drop at Y 331 to 344 and X from FarmerX to FarmerX + 39; the rows
        // try both sides of all four bounds.
        QTest::newRow("Y 331") << 331 << 0 << true;
        QTest::newRow("Y 330") << 330 << 0 << false;
        QTest::newRow("Y 344") << 344 << 10 << true;
        QTest::newRow("Y 345") << 345 << 10 << false;
        QTest::newRow("X at FarmerX - 1") << 335 << -1 << false;
        QTest::newRow("X at FarmerX + 39") << 335 << 39 << true;
        QTest::newRow("X at FarmerX + 40") << 335 << 40 << false;
    }

    void catchWindow()
    {
        QFETCH(int, Y);
        QFETCH(int, XFromFarmer);
        QFETCH(bool, Caught);
        TGame Game;
        Game->ResetGame();
        Game->FarmerX = 100;
        // For Y 331 the drop is stored at 326 and falls 5 into the window in the call below, so
        // the position after the move decides.
        PlaceDrop(*Game, 0, 100 + XFromFarmer, Y);
        Game->KresliKvapky();
        QCOMPARE(Game->Drops[0].Vacant, Caught);
        QCOMPARE(Game->DropCount, Caught ? 0 : 1);
        QCOMPARE(Game->BucketLevel, Caught ? 1 : 0);
        QCOMPARE(Game->Score, Caught ? 1 : 0);
    }

    void pouringFarmerCatchesNothing()
    {
        TGame Game;
        Game->ResetGame();
        Game->FarmerX = 100;
        // Phases 3 to 16 are the pour. The drop lies well inside the catch window, so the phase
        // alone keeps it from being caught.
        Game->FarmerPhase = 3;
        PlaceDrop(*Game, 0, 110, 335);
        Game->KresliKvapky();
        QVERIFY(!Game->Drops[0].Vacant);
        QCOMPARE(Game->BucketLevel, 0);
    }

    void poisonedDrops()
    {
        TGame Game;
        Game->ResetGame();
        Game->FarmerX = 100;
        // A value other than 0, so the check below can tell that a fresh poisoning restarts the
        // blink.
        Game->SkullBlink = 6;
        PlaceDrop(*Game, 0, 110, 335, true);
        Game->KresliKvapky();
        QVERIFY(Game->BucketPoisoned);
        QCOMPARE(Game->SkullBlink, 0);
        QCOMPARE(Game->Score, -10);
        QCOMPARE(Game->BucketLevel, 1);   // poisoned water is water too

        // Into a bucket already poisoned: it costs, but the blink goes on.
        Game->SkullBlink = 4;
        // Slot 0 can be used again because the first drop was caught and its slot freed.
        PlaceDrop(*Game, 0, 110, 335, true);
        Game->KresliKvapky();
        QCOMPARE(Game->Score, -20);
        QCOMPARE(Game->SkullBlink, 4);
        QCOMPARE(Game->BucketLevel, 2);
    }

    void fullBucketEarnsNothing()
    {
        TGame Game;
        Game->ResetGame();
        Game->FarmerX = 100;
        // 30 units fill the bucket. The drop is still taken out of play, but adds neither water
        // nor a point.
        Game->BucketLevel = 30;
        PlaceDrop(*Game, 0, 110, 335);
        Game->KresliKvapky();
        QVERIFY(Game->Drops[0].Vacant);
        QCOMPARE(Game->Score, 0);
        QCOMPARE(Game->BucketLevel, 30);
    }

    void dropLeavesBelowThePlayfield_data()
    {
        QTest::addColumn<int>("Y");
        QTest::addColumn<bool>("Gone");
        QTest::newRow("400 stays") << 400 << false;
        QTest::newRow("401 leaves") << 401 << true;
    }

    void dropLeavesBelowThePlayfield()
    {
        QFETCH(int, Y);
        QFETCH(bool, Gone);
        TGame Game;
        Game->ResetGame();
        // X 60 is left of the farmer, who stands at 130 after the reset, so only the lower edge
        // can take the drop away.
        PlaceDrop(*Game, 7, 60, Y);
        Game->KresliKvapky();
        QCOMPARE(Game->Drops[7].Vacant, Gone);
        QCOMPARE(Game->DropCount, Gone ? 0 : 1);
    }

    void newDropIsFirstDrawnPartlyAboveTheTop_data()
    {
        QTest::addColumn<int>("PoisonRoll");
        QTest::addColumn<int>("Sprite");
        // The poison roll picks the picture: 0 means poisoned and picture 10, another answer clean
        // and picture 9.
        QTest::newRow("clean") << 1 << 9;
        QTest::newRow("poisoned") << 0 << 10;
    }

    void newDropIsFirstDrawnPartlyAboveTheTop()
    {
        QFETCH(int, PoisonRoll);
        QFETCH(int, Sprite);
        TGame Game;
        Game->ResetGame();
        // The tick rolls for the drop before the drops fall: it falls at once.
        Game.Front.RandomSource = Scripted({0, 75, 0, PoisonRoll});   // X 100, Speed 5
        // The script holds just the four draws of a new drop, so a tick that drew anything more
        // would stop the program.
        Game.Tick();
        // Created at -15, the drop falls by its speed of 5 within the same tick.
        QCOMPARE(Game->Drops[0].Y, -10);
        // Rows 10..14 of the drop land on rows 0..4 of the playfield.
        QVERIFY(Game.Drawn(Sprite, 100, -10));
    }

    void farmerFollowsTheMouse_data()
    {
        QTest::addColumn<int>("MouseX");
        QTest::addColumn<int>("Unclamped");
        QTest::addColumn<int>("Clamped");
        QTest::addColumn<bool>("RightDrinks");
        QTest::addColumn<bool>("LeftDrinks");
        // The farmer's left edge follows 20 pixels left of the mouse: 0 gives -20 and 299 gives
        // 279. KresliManika later brings him back between 10 and 250.
        QTest::newRow("left edge") << 0 << -20 << 10 << false << true;
        QTest::newRow("right edge") << 299 << 279 << 250 << true << false;
        QTest::newRow("middle") << 150 << 130 << 130 << false << false;
    }

    void farmerFollowsTheMouse()
    {
        // A press right after the move sees the unclamped position.
        QFETCH(int, MouseX);
        TGame Game;
        Game->ResetGame();
        // Level 2 and water in the bucket are needed here, or the left cow would not drink even
        // with the farmer beside her.
        Game->Level = 2;
        Game->BucketLevel = 5;
        Game->DXDraw1MouseMove({}, MouseX, 200);
        QTEST(Game->FarmerX, "Unclamped");
        Game->DXDraw1MouseDown(TMouseButton::mbLeft, TShiftFlag::ssLeft, MouseX, 200);
        QTEST(Game->RightCowDrinking, "RightDrinks");
        QTEST(Game->LeftCowDrinking, "LeftDrinks");
        Game->KresliManika();
        QTEST(Game->FarmerX, "Clamped");
    }

    void drinkingStarts_data()
    {
        QTest::addColumn<int>("FarmerX");
        QTest::addColumn<int>("Level");
        QTest::addColumn<int>("Bucket");
        QTest::addColumn<bool>("Right");
        QTest::addColumn<bool>("Left");
        // The right cow drinks with the farmer beyond 220, the left one below 40 and from level 2
        // on; neither drinks from an empty bucket.
        QTest::newRow("220 is not enough") << 220 << 1 << 5 << false << false;
        QTest::newRow("221 drinks") << 221 << 1 << 5 << true << false;
        QTest::newRow("empty bucket") << 240 << 1 << 0 << false << false;
        QTest::newRow("39 at level 2") << 39 << 2 << 5 << false << true;
        QTest::newRow("40 at level 2") << 40 << 2 << 5 << false << false;
        QTest::newRow("39 at level 1") << 39 << 1 << 5 << false << false;
    }

    void drinkingStarts()
    {
        QFETCH(int, FarmerX);
        QFETCH(int, Level);
        QFETCH(int, Bucket);
        TGame Game;
        Game->ResetGame();
        Game->FarmerX = FarmerX;
        Game->Level = static_cast<uint8_t>(Level);
        Game->BucketLevel = static_cast<uint8_t>(Bucket);
        // The click is at (0, 0) in all rows: where the farmer stands decides, not where the mouse
        // is.
        Game->DXDraw1MouseDown(TMouseButton::mbLeft, TShiftFlag::ssLeft, 0, 0);
        QTEST(Game->RightCowDrinking, "Right");
        QTEST(Game->LeftCowDrinking, "Left");
        // Space is the left button, on the same bounds.
        Game->DXDraw1MouseUp(TMouseButton::mbLeft, {}, 0, 0);
        // The button let go above has cleared both flags, so what is seen next comes from Space
        // and not from the click.
        Game->FormKeyDown(TForm1::KeySpace, {});
        QTEST(Game->RightCowDrinking, "Right");
        QTEST(Game->LeftCowDrinking, "Left");
    }

    void keysWalkTheFarmer_data()
    {
        QTest::addColumn<QString>("Script");
        QTest::addColumn<int>("FarmerX");
        // From 130: a slow first step, faster each tick held.
        QTest::newRow("first step") << "R+ t" << 136;
        // Steps grow by 10 a tick: 6 + 16 + 26 = 48, and 130 + 48 = 178.
        QTest::newRow("held, faster") << "R+ t3" << 178;
        QTest::newRow("let go, he stands") << "R+ t3 R- t3" << 178;
        // Changing to the other key starts slow again: 6 + 16 for Left, then 6 for A, gives 130 -
        // 28 = 102.
        QTest::newRow("left and A") << "L+ t2 L- A+ t" << 102;
        QTest::newRow("D") << "D+ t2" << 152;
        // The key is up again before a tick comes, but the tap still earns its one step of 6, and
        // the second tick adds nothing.
        QTest::newRow("a tap between ticks") << "R+ R- t2" << 136;
        QTest::newRow("repeats change nothing") << "R+ t2 R+ R+ R+ t" << 178;
        // Left takes over from a slow step, and once it is let go, Right, still held, leads again
        // from 6: 120 in the end.
        QTest::newRow("both ways: the last pressed") << "R+ t L+ t2 L- t" << 130 + 6 - 6 - 16 + 6;
        QTest::newRow("clamped at the right") << "R+ t40" << 250;
        QTest::newRow("clamped at the left") << "A+ t40" << 10;
        // Ticks spent against the wall store up no distance: the first step back is 6 from 250.
        QTest::newRow("back from the wall at once") << "R+ t40 R- L+ t" << 244;
        // Pace 100 is 48 pixels a tick, so pace 50 makes 24, and three ticks 72.
        QTest::newRow("a stick's pace") << "p50 t3" << 202;
        // Pace 10 is 4.8 pixels a tick. The fractions add up to 24 over five ticks; dropped at
        // each tick, they would leave him at 150.
        QTest::newRow("a light tilt, in hundredths") << "p10 t5" << 154;
        QTest::newRow("the stick back at rest") << "p-100 t p0 t" << 82;
        QTest::newRow("a finger's slide") << "n-30 t" << 100;
        QTest::newRow("keys after the mouse") << "m200 R+ t" << 186;
        // The mouse puts him at 100 - 20 = 80 and takes the lead: Right is still held but moves
        // him no more until it is pressed anew.
        QTest::newRow("the mouse after the keys leads") << "R+ t m100 t2" << 80;
        // The second move reports the same place, so it does not take the lead, and the walk goes
        // on with its second step: 80 + 6 + 16.
        QTest::newRow("a mouse event that moves nothing") << "m100 R+ t m100 t" << 102;
        QTest::newRow("the mouse led, then keys again") << "R+ t m100 R- R+ t" << 86;
        QTest::newRow("keys lost with the keyboard") << "R+ t off t3" << 136;
    }

    void keysWalkTheFarmer()
    {
        QFETCH(QString, Script);
        TGame Game;
        Game.Front.RandomSource = Always(1);   // no drops
        Game->ResetGame();
        Play(Game, Script);
        QTEST(Game->FarmerX, "FarmerX");
    }

    void aPourHoldsTheWalk()
    {
        TGame Game;
        Game.Front.RandomSource = Always(1);
        Game->ResetGame();
        Game->BucketLevel = 5;
        // Down pours, once however long it is held.
        Play(Game, "V+ R+ t5 V+ V+ t");
        // The pour starts at 16 and six ticks bring it to 10. Had the repeated key started it
        // again, it would stand at 15.
        QCOMPARE(Game->FarmerPhase, 10);
        QCOMPARE(Game->FarmerX, 130);
        // A slide and a full tilt during the pour must neither move him now nor be made up for
        // afterwards.
        Play(Game, "n40 p100 t");
        QCOMPARE(Game->FarmerX, 130);
        // After the pour he walks on from a slow step.
        Play(Game, "t8");
        // 6 + 1 + 8 ticks make 15. The 14th ends the pour, and in the 15th he takes Right's slow
        // first step of 6, not the 48 of pace 100.
        QCOMPARE(Game->FarmerPhase, 1);
        QCOMPARE(Game->BucketLevel, 0);
        QCOMPARE(Game->FarmerX, 136);
    }

    void spaceDrinksWhileHeld()
    {
        TGame Game;
        Game.Front.RandomSource = Always(1);
        Game->ResetGame();
        Game->BucketLevel = 10;
        // 30 ticks are more than enough to bring him to the right wall, where the right cow is in
        // reach.
        Play(Game, "R+ t30 R-");
        QCOMPARE(Game->FarmerX, 250);
        Play(Game, "S+ t S+ t");
        QVERIFY(Game->RightCowDrinking);
        // One unit is drunk per tick. The repeated key press in between neither adds a unit nor
        // stops her.
        QCOMPARE(Game->BucketLevel, 8);
        // Down let go is the right button let go: the drinking stops, as
        // with the mouse; Space held does not start it again.
        Game->BucketLevel = 0;
        // With an empty bucket Down cannot start a pour, so what is seen here is the effect of
        // letting it go.
        Play(Game, "V+ V- t");
        QVERIFY(!Game->RightCowDrinking);
        Game->BucketLevel = 10;
        // Space was not let go since its first press, so this press counts as a repeat and is
        // ignored, though there is water again.
        Play(Game, "S+ t");
        QVERIFY(!Game->RightCowDrinking);
        // Pressed anew, and walked off the cow: she drinks down to 220 and
        // once more in the tick that takes him past it.
        Play(Game, "S- S+ t");
        QVERIFY(Game->RightCowDrinking);
        Play(Game, "L+ t2");
        QCOMPARE(Game->FarmerX, 228);
        QVERIFY(Game->RightCowDrinking);
        Play(Game, "t L-");
        // The three steps left are 6, 16 and 26: from 250 by way of 228 to 202, which is no longer
        // beyond 220.
        QCOMPARE(Game->FarmerX, 202);
        QVERIFY(!Game->RightCowDrinking);
        // One unit went at 250, two on the way to 228 and one in the last tick: 10 - 4 = 6.
        QCOMPARE(Game->BucketLevel, 6);
        // The keyboard lost while Space is held: she stops, and the late
        // key-up changes nothing.
        Play(Game, "R+ t3 R- S- S+ t");
        QCOMPARE(Game->FarmerX, 250);
        QVERIFY(Game->RightCowDrinking);
        Game->ApplicationActive(false);
        QVERIFY(!Game->RightCowDrinking);
        Play(Game, "S-");
        QVERIFY(!Game->RightCowDrinking);
    }

    void anyButtonUpStopsBothCows()
    {
        TGame Game;
        Game->ResetGame();
        Game->LeftCowDrinking = true;
        Game->RightCowDrinking = true;
        // The right button goes up while the left is reported as still held; both cows stop all
        // the same.
        Game->DXDraw1MouseUp(TMouseButton::mbRight, TShiftFlag::ssLeft, 0, 0);
        QVERIFY(!Game->LeftCowDrinking);
        QVERIFY(!Game->RightCowDrinking);
    }

    void pour()
    {
        TGame Game;
        Game->ResetGame();
        // An empty bucket cannot be poured.
        Game->DXDraw1MouseDown(TMouseButton::mbRight, TShiftFlag::ssRight, 0, 0);
        QCOMPARE(Game->FarmerPhase, 1);

        Game->BucketLevel = 12;
        Game->BucketPoisoned = true;
        // The buttons held decide, not the one pressed: left pressed while right is held.
        Game->DXDraw1MouseDown(TMouseButton::mbLeft, TShiftFlag::ssRight | TShiftFlag::ssLeft, 0, 0);
        // The phase counts down from 16, one per call of KresliManika, so the five calls below
        // lead to 11.
        QCOMPARE(Game->FarmerPhase, 16);
        for (int Tick = 0; Tick < 5; ++Tick)
            Game->KresliManika();
        QCOMPARE(Game->FarmerPhase, 11);
        Game->DXDraw1MouseMove({}, 250, 0);   // the pouring farmer stays put
        QCOMPARE(Game->FarmerX, 130);
        Game->DXDraw1MouseDown(TMouseButton::mbRight, TShiftFlag::ssRight, 0, 0);
        QCOMPARE(Game->FarmerPhase, 16);      // restarted

        for (int Tick = 0; Tick < 13; ++Tick)
            Game->KresliManika();
        // The water stays in the bucket through the whole pour and goes at once in the step from 3
        // to 2, together with the poison.
        QCOMPARE(Game->FarmerPhase, 3);
        QCOMPARE(Game->BucketLevel, 12);
        Game->KresliManika();                 // the 14th pouring tick empties the bucket
        QCOMPARE(Game->FarmerPhase, 2);
        QCOMPARE(Game->BucketLevel, 0);
        QVERIFY(!Game->BucketPoisoned);
        Game->KresliManika();
        QCOMPARE(Game->FarmerPhase, 1);
    }

    void farmerPictures_data()
    {
        QTest::addColumn<int>("Phase");
        QTest::addColumn<int>("Sprite");
        QTest::newRow("walking 1") << 1 << 4;
        QTest::newRow("walking 2") << 2 << 5;
        // Phase 9 stands for the phases of the pour, which share one picture.
        QTest::newRow("pouring") << 9 << 6;
    }

    void farmerPictures()
    {
        QFETCH(int, Phase);
        QFETCH(int, Sprite);
        TGame Game;
        Game->ResetGame();
        Game->FarmerPhase = static_cast<uint8_t>(Phase);
        Game->DXDraw1.Draw(Game->BmpList.Items[1], 0, 0);
        Game->KresliManika();
        // 130 is where ResetGame puts the farmer, and 340 is the row of his top edge.
        QVERIFY(Game.Drawn(Sprite, 130, 340));
    }

    void waterLines_data()
    {
        QTest::addColumn<int>("Units");
        QTest::newRow("empty") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("half") << 15;
        QTest::newRow("full") << 30;
    }

    void waterLines()
    {
        QFETCH(int, Units);
        TGame Game;
        Game->ResetGame();
        Game->FarmerX = 77;
        Game->BucketLevel = static_cast<uint8_t>(Units);
        // Gives the surface a known background, so the water colour found below can only come from
        // KresliVedro.
        Game->DXDraw1.Draw(Game->BmpList.Items[0], 0, 0);
        Game->KresliVedro();
        // KresliVedro must let go of the canvas it draws through before the surface is read.
        QVERIFY(!Game->DXDraw1.Canvas().Held());
        // The rows looked at reach beyond the 30 the water can fill, 359 to 388, so a line too
        // many at either end is seen.
        for (int Row = 355; Row < 395; ++Row) {
            // Water rises from row 388: one unit fills that row alone, 15 fill rows 374 to 388,
            // and with none the range is empty.
            const bool Filled = Row >= 389 - Units && Row <= 388;
            for (int X = 77 + 5; X < 77 + 35; ++X)
                QCOMPARE(Game.Pixel(X, Row) == WaterColour, Filled);
            // The water is 30 pixels wide, from FarmerX + 5 to FarmerX + 34; the columns next to
            // it must stay dry.
            QVERIFY(Game.Pixel(77 + 4, Row) != WaterColour);
            QVERIFY(Game.Pixel(77 + 35, Row) != WaterColour);
        }
    }

    void skullBlinks()
    {
        TGame Game;
        Game->ResetGame();
        Game->FarmerX = 100;
        Game->BucketLevel = 4;
        // Catching a poisoned drop, rather than setting the flag, also starts the blink at 0, on
        // which the pattern below depends.
        PlaceDrop(*Game, 0, 110, 335, true);
        Game->KresliKvapky();
        // A pixel that tells picture 8 from picture 7 is enough to see which of them was drawn.
        const QPoint Mark = PixelOnlyIn(*Game, 8, 7);
        QVERIFY(Mark.x() >= 0);
        const TColor Skull = Game->BmpList.Items[8].Pixel(Mark.x(), Mark.y());
        QString Seen;
        for (int Tick = 0; Tick < 12; ++Tick) {
            // The background is drawn anew in each round, or a skull from the round before would
            // still be there when none is drawn.
            Game->DXDraw1.Draw(Game->BmpList.Items[0], 0, 0);
            Game->KresliVedro();
            Seen += Game.Pixel(100 + Mark.x(), 359 + Mark.y()) == Skull ? 'S' : '-';
        }
        // The skull shows for five calls and is gone for five; the last two show the cycle of ten
        // starting over.
        QCOMPARE(Seen, QStringLiteral("SSSSS-----SS"));
    }
};

QTEST_GUILESS_MAIN(TestGame)
#include "tst_game.moc"
