// TForm1's game tick: everything that moves, drinks, thirsts and dies, once per 75 ms.
#include "game/form1.h"

namespace {

constexpr int LeftCow = 1;
constexpr int RightCow = 2;
constexpr uint8_t MooLength = 20;   // ticks a bubble is shown

// What tells the two cows apart.
struct TCowLook
{
    int Normal, Drinking, Mooing, Dead;
    int Bubble, BubbleX, BubbleY;
    int CowX, CowY;
    int BarLeft, BarRight;
};

constexpr TCowLook LookOf(int Cow)
{
    return Cow == RightCow ? TCowLook{11, 12, 13, 15, 14, 225, 310, 260, 320, 270, 290}
                           : TCowLook{16, 17, 18, 20, 19, 35, 310, 0, 320, 10, 30};
}

constexpr TColor Green = Rgb(100, 255, 100);
constexpr TColor Red = Rgb(255, 100, 100);

} // namespace

bool TForm1::GameOver() const
{
    return Cows[RightCow].Image == LookOf(RightCow).Dead || Cows[LeftCow].Image == LookOf(LeftCow).Dead;
}

void TForm1::DXTimer1Timer(TDXTimer* /*Sender*/, int /*LagCount*/)
{
    CaptionShown = TCaption::None;   // the background drawn below covers it
    // Level is read afresh at every use: a promotion inside the tick counts
    // in its later steps, and a left cow that just came in takes part at once.
    WalkFarmer();
    DrawSprite(Level - 1, 0, 0);
    KresliManika();
    SpawnRoll();
    KresliKvapky();
    CowStep(RightCow);
    if (Level > 2)
        CowStep(LeftCow);
    if (FarmerPhase <= 2)
        KresliVedro();
    ThirstBar(RightCow);
    if (Level > 2)
        ThirstBar(LeftCow);
    DXDraw1.Canvas().Release();

    if (GameOver()) {
        ShowCaption(TCaption::GameOver);
        // The last cue of the game, while it still runs.
        Sound.Play(TEffect::GameOver);
        SetState(TGameState::Over);
        DXDraw1.Canvas().Release();
        DXDraw1.Flip();
        CheckScore();
        return;
    }

    // Water is consumed only in ticks that do not end the game; a cow at 0
    // is shown dead in the next tick unless it drinks first.
    --Cows[RightCow].Water;
    if (Level > 2)
        --Cows[LeftCow].Water;
    for (int Cow : {RightCow, LeftCow}) {
        const uint16_t Water = Cows[Cow].Water;
        if (Water == 320 || Water == 200 || Water == 100)
            Cows[Cow].MooTicks = MooLength;
    }
    DXDraw1.Flip();
}

void TForm1::CowStep(int Cow)
{
    const TCowLook Look = LookOf(Cow);
    TCow& It = Cows[static_cast<std::size_t>(Cow)];
    bool& Drinking = Cow == RightCow ? RightCowDrinking : LeftCowDrinking;
    if (Drinking) {
        It.Image = static_cast<uint8_t>(Look.Drinking);
        It.MooTicks = 0;   // drinking silences the cow
        Sound.Play(TEffect::Gulp);
        if (BucketLevel > 0)
            --BucketLevel;
        const bool FarmerGone = Cow == RightCow ? FarmerX < 220 : FarmerX > 40;
        // The cow still drinks this tick, also from a bucket already empty.
        if (BucketLevel == 0 || FarmerGone)
            Drinking = false;
        AddWater(It, 8);
        if (BucketPoisoned)
            It.Image = static_cast<uint8_t>(Look.Dead);
        else
            AddScore(4);
    } else if (It.MooTicks == 0) {
        It.Image = static_cast<uint8_t>(Look.Normal);
    } else {
        It.Image = static_cast<uint8_t>(Look.Mooing);
        if (It.MooTicks == MooLength)
            Sound.Play(TEffect::Moo);   // once, as the bubble appears
        DrawSprite(Look.Bubble, Look.BubbleX, Look.BubbleY);
        --It.MooTicks;
    }
    if (It.Water == 0)
        It.Image = static_cast<uint8_t>(Look.Dead);
    DrawSprite(It.Image, Look.CowX, Look.CowY);
}

void TForm1::ThirstBar(int Cow)
{
    const TCowLook Look = LookOf(Cow);
    const uint16_t Water = Cows[static_cast<std::size_t>(Cow)].Water;
    TCanvas& Canvas = DXDraw1.Canvas();
    Canvas.SetPenColor(Water > 100 ? Green : Red);
    // One two-row segment per full 10 units, stacking upward on a 5-pixel
    // pitch from rows 317..318; segments above the top edge are clipped.
    const int Segments = Water / 10;
    for (int D = 1; D <= Segments; ++D) {
        const int Y = 320 - 5 * D;
        if (Y + 3 < 0)
            break;
        Canvas.HorizontalLine(Look.BarLeft, Look.BarRight, Y + 2);
        Canvas.HorizontalLine(Look.BarLeft, Look.BarRight, Y + 3);
    }
}
