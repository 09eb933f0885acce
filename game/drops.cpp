// TForm1's drops: the spawn roll, a new drop, and each tick's fall and catch.
#include "game/form1.h"

#include <algorithm>

namespace {

constexpr int DropSprite = 9;
constexpr int PoisonedDropSprite = 10;
constexpr int MaxDrops = 255;
constexpr int FullBucket = 30;
constexpr int FarmerWidth = 40;

} // namespace

void TForm1::SpawnRoll()
{
    // The number is drawn every tick, whatever DropCount is.
    const int Roll = Random(SpawnOdds[Level]);
    if (Roll == 0 && DropCount < MaxDrops)
        VytvorKvapku();
}

void TForm1::VytvorKvapku()
{
    ++DropCount;
    TDrop& Drop = *std::find_if(Drops.begin(), Drops.end(), [](const TDrop& Slot) { return Slot.Vacant; });
    // The order of the draws is part of the game.
    Drop.X = Random(245) + 25;
    Drop.Y = -15;
    Drop.Speed = Random(6) + 5;
    Drop.Poisoned = Random(PoisonOdds[Level]) == 0;
    Drop.Vacant = false;
}

void TForm1::KresliKvapky()
{
    for (TDrop& Drop : Drops) {
        if (Drop.Vacant)
            continue;
        Drop.Y += Drop.Speed;
        DrawSprite(Drop.Poisoned ? PoisonedDropSprite : DropSprite, Drop.X, Drop.Y);

        // The catch window above the bucket is 14 pixels tall (331..344), so
        // even the fastest drop (10 per tick) is in it for one tick at least.
        // A pouring farmer catches nothing.
        const bool Caught = FarmerPhase <= 2 && Drop.Y > 330 && Drop.Y < 345
                            && FarmerX <= Drop.X && Drop.X < FarmerX + FarmerWidth;
        if (Caught) {
            Sound.Play(Drop.Poisoned ? TEffect::Buzz : TEffect::Plink);
            if (Drop.Poisoned) {
                AddScore(-10);
                if (!BucketPoisoned) {
                    SkullBlink = 0;
                    BucketPoisoned = true;
                }
            } else if (BucketLevel < FullBucket) {
                AddScore(1);
            }
            --DropCount;
            Drop.Vacant = true;
            if (BucketLevel < FullBucket)
                ++BucketLevel;
        }

        if (Drop.Y > PlayfieldHeight) {
            --DropCount;
            Drop.Vacant = true;
        }
    }
}
