// TForm1's game state: the creation defaults, a new game, the score and the levels.
#include "game/form1.h"

int TForm1::Random(int N)
{
    return Front.Random(N);
}

void TForm1::CreationDefaults()
{
    // Both cows shown dead: no game is running yet.
    Cows[1].Image = 20;
    Cows[2].Image = 15;
    SpawnOdds = {{5, 4, 3, 4}};   // level 4 spawns less often than level 3
    PoisonOdds = {{10, 10, 8, 6}};
}

void TForm1::ResetGame()
{
    Score = 0;
    DropCount = 0;
    for (TDrop& Drop : Drops)
        Drop.Vacant = true;
    Level = 1;
    FarmerPhase = 1;
    FarmerX = 130;
    BucketLevel = 0;
    BucketPoisoned = false;
    LeftCowDrinking = false;
    RightCowDrinking = false;
    for (TCow& Cow : Cows) {
        Cow.Water = 640;
        Cow.MooTicks = 0;
    }
    Front.ScoreChanged(Score);
    Cows[2].Image = 11;
    Cows[1].Image = 16;
    // Also resumes a paused game, as a new one.
    SetState(TGameState::Running);
}

void TForm1::SetState(TGameState Now)
{
    DXTimer1.SetEnabled(Now == TGameState::Running);
    if (Now == State)
        return;
    State = Now;
    Front.GameStateChanged(State);
}

void TForm1::AddScore(int32_t Points)
{
    Score += Points;
    Front.ScoreChanged(Score);
    // Tested from the top, so that one call promotes by one level at most.
    if (Level == 3 && Score >= 1500) {
        Level = 4;
        AddWater(Cows[1], 200);
        AddWater(Cows[2], 200);
        Sound.Play(TEffect::LevelUp);
    } else if (Level == 2 && Score >= 1000) {
        // The left cow comes in with the water it had at the start.
        Level = 3;
        AddWater(Cows[2], 200);
        Sound.Play(TEffect::LevelUp);
    } else if (Level == 1 && Score >= 500) {
        Level = 2;
        AddWater(Cows[2], 200);
        Sound.Play(TEffect::LevelUp);
    }
}
