// TForm1's farmer: the mouse, his walk and his pour, and the bucket on screen.
#include "game/form1.h"

#include <algorithm>

namespace {

constexpr int FarmerTop = 340;
constexpr int BucketTop = 359;          // the bucket lies 19 rows below the farmer's top
constexpr int PouringSprite = 6;
constexpr int BucketSprite = 7;
constexpr int SkullSprite = 8;
constexpr uint8_t PourStart = 16;
constexpr uint8_t PourDone = 3;
constexpr TColor Water = Rgb(128, 164, 192);

} // namespace

void TForm1::DXDraw1MouseMove(TShiftState /*Shift*/, int X, int Y)
{
    // The last to move the farmer leads: an event that moved nothing leaves
    // him to the keys.
    if (KeysLead && X == MouseX && Y == MouseY)
        return;
    MouseX = X;
    MouseY = Y;
    KeysLead = false;
    // Not clamped here: the next tick clamps, and a press before it sees this value.
    if (FarmerPhase <= 2)
        FarmerX = X - 20;
}

void TForm1::DXDraw1MouseDown(TMouseButton /*Button*/, TShiftState Shift, int /*X*/, int /*Y*/)
{
    // Decided on the buttons held, not on the one that caused the event.
    if (Shift.testFlag(TShiftFlag::ssRight) && BucketLevel > 0)
        FarmerPhase = PourStart;   // also restarts a pour in progress
    // Drinking starts on a stricter bound than it stops: above 220 and below 40.
    // Neither a pour nor poison stops a cow from starting to drink.
    if (Shift.testFlag(TShiftFlag::ssLeft) && BucketLevel > 0) {
        if (FarmerX > 220)
            RightCowDrinking = true;
        if (FarmerX < 40 && Level >= 2)
            LeftCowDrinking = true;
    }
}

void TForm1::DXDraw1MouseUp(TMouseButton /*Button*/, TShiftState /*Shift*/, int /*X*/, int /*Y*/)
{
    LeftCowDrinking = false;
    RightCowDrinking = false;
}

void TForm1::KresliManika()
{
    FarmerX = std::clamp(FarmerX, 10, 250);
    DrawSprite(FarmerPhase > 2 ? PouringSprite : FarmerPhase + 3, FarmerX, FarmerTop);
    if (FarmerPhase == PourDone) {
        // The pour is complete: the water and its poison are gone.
        Sound.Play(TEffect::Splash);
        BucketPoisoned = false;
        BucketLevel = 0;
    }
    // Walking alternates 1 and 2; a pour counts down from 16 and ends in 2.
    if (FarmerPhase == 1)
        FarmerPhase = 2;
    else
        --FarmerPhase;
}

void TForm1::KresliVedro()
{
    DrawSprite(BucketSprite, FarmerX, BucketTop);
    TCanvas& Canvas = DXDraw1.Canvas();
    Canvas.SetPenColor(Water);
    // A full bucket of 30 fills rows 359..388, 30 pixels wide.
    for (int N = 1; N <= BucketLevel; ++N)
        Canvas.HorizontalLine(FarmerX + 5, FarmerX + 35, 389 - N);
    Canvas.Release();
    if (BucketPoisoned) {
        // Shown 5 ticks, hidden 5, beginning shown on the tick of the poison.
        if (SkullBlink < 5)
            DrawSprite(SkullSprite, FarmerX, BucketTop);
        if (++SkullBlink == 10)
            SkullBlink = 0;
    }
}
