// Two bots play the same seeds, one with the mouse, one with the keys, and
// print their scores: the keys' walk is tuned so that the second does about
// as well as the first. Run with QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/desktop/testkit.h"
#include "web/random.h"

namespace {

constexpr int TickCap = 20000;   // 25 minutes of play: a game this long is a win
// A hand on a mouse crosses the field in about three quarters of a second
// (ten ticks); the ideal mouse puts the farmer anywhere at once.
constexpr int HandReach = 25;

enum class THand : uint8_t { IdealMouse, Mouse, Keys };

// The same player's eyes and mind for both hands: where the farmer should
// stand (his left edge) and whether a cow should drink.
struct TPlan
{
    int Target = 0;
    int Slack = 0;        // how far from Target still does
    bool Drink = false;
    bool Pour = false;
};

// How far the keys walk the farmer in Ticks ticks from a standstill.
int KeysReach(int Ticks)
{
    int Reach = 0;
    int Speed = TForm1::WalkStart;
    for (int T = 0; T < Ticks; ++T) {
        Reach += Speed;
        Speed = std::min(Speed + TForm1::WalkGain, TForm1::WalkTop);
    }
    return Reach / 100;
}

// Ticks until a drop at Y falling Speed a tick is first in the catch window.
int TicksToCatch(const TDrop& Drop)
{
    return (331 - Drop.Y + Drop.Speed - 1) / Drop.Speed;
}

bool PoisonComing(const TForm1Probe& Game, int Left, int Within)
{
    for (const TDrop& Drop : Game.Drops)
        if (!Drop.Vacant && Drop.Poisoned && Drop.Y < 345 && TicksToCatch(Drop) <= Within
            && Drop.X >= Left - 3 && Drop.X < Left + 43)
            return true;
    return false;
}

// How far Hand moves the farmer in Ticks ticks.
int Reach(THand Hand, int Ticks)
{
    switch (Hand) {
    case THand::IdealMouse: return 1000;
    case THand::Mouse: return HandReach * Ticks;
    default: return KeysReach(Ticks);
    }
}

TPlan Think(const TForm1Probe& Game, THand Hand)
{
    TPlan Plan{Game.FarmerX, 15};
    if (Game.BucketPoisoned) {
        Plan.Pour = true;
        return Plan;
    }
    const bool TwoCows = Game.Level > 2;
    const int Right = Game.Cows[2].Water;
    const int Left = TwoCows ? Game.Cows[1].Water : 100000;
    const bool Drinking = Game.RightCowDrinking || Game.LeftCowDrinking;
    const int Neediest = std::min(Right, Left);
    if (Game.BucketLevel > 0 && (Drinking || Game.BucketLevel >= 20 || Neediest < 250)) {
        const bool ToLeft = Left < Right;
        Plan.Target = ToLeft ? 10 : 250;
        Plan.Slack = 14;
        Plan.Drink = ToLeft ? Game.FarmerX < 40 : Game.FarmerX > 220;
        // A green drop about to fall into the bucket by the cow: she stops
        // before it poisons what she drinks, and he steps aside.
        if (PoisonComing(Game, Game.FarmerX, 3)) {
            Plan.Drink = false;
            Plan.Target = ToLeft ? 60 : 200;
            Plan.Slack = 14;
        }
        return Plan;
    }
    // The drop to catch first: the one after which most others can still
    // be caught (two ahead), the soonest of those.
    struct TCatch
    {
        int Ticks, Target;
    };
    std::vector<TCatch> Catches;
    for (const TDrop& Drop : Game.Drops)
        if (!Drop.Vacant && !Drop.Poisoned && Drop.Y <= 330)
            Catches.push_back({TicksToCatch(Drop), std::clamp(Drop.X - 18, 10, 250)});
    const auto CanReach = [Hand](int From, const TCatch& To, int Ticks) {
        return std::abs(To.Target - From) - 14 <= Reach(Hand, Ticks);
    };
    int Soonest = 1000;
    int Most = 0;
    for (const TCatch& First : Catches) {
        if (!CanReach(Game.FarmerX, First, First.Ticks - 1) || PoisonComing(Game, First.Target, First.Ticks + 2))
            continue;
        int Then = 0;
        for (const TCatch& Second : Catches)
            if (Second.Ticks > First.Ticks && CanReach(First.Target, Second, Second.Ticks - First.Ticks))
                Then = 1;
        if (1 + Then < Most || (1 + Then == Most && First.Ticks >= Soonest))
            continue;
        Most = 1 + Then;
        Soonest = First.Ticks;
        Plan.Target = First.Target;
        Plan.Slack = 14;
    }
    if (Soonest == 1000 && PoisonComing(Game, Game.FarmerX, 6))
        Plan.Target = Game.FarmerX < 130 ? Game.FarmerX + 60 : Game.FarmerX - 60;
    return Plan;
}

// The hands: what the plan asks, as mouse events or as keys, each pressed
// and let go as a player would.
struct THands
{
    TForm1Probe& Game;
    THand Hand;
    int Walking = 0;
    int Steps = 0;          // ticks walked since the key went down
    int PointerX = 150;
    bool Drinking = false;

    void Key(int Code, bool Down)
    {
        if (Down)
            Game.FormKeyDown(Code, {});
        else
            Game.FormKeyUp(Code, {});
    }

    void Walk(int Heading)
    {
        if (Heading == Walking)
            return;
        if (Walking != 0)
            Key(Walking > 0 ? TForm1::KeyRight : TForm1::KeyLeft, false);
        if (Heading != 0)
            Key(Heading > 0 ? TForm1::KeyRight : TForm1::KeyLeft, true);
        Walking = Heading;
    }

    void Act(const TPlan& Plan)
    {
        const bool Keys = Hand == THand::Keys;
        if (Game.FarmerPhase > 2)
            return;
        if (Plan.Pour) {
            if (Keys) {
                if (Drinking)
                    Key(TForm1::KeySpace, false);
                Key(TForm1::KeyDown, true);
                Key(TForm1::KeyDown, false);
            } else {
                Game.DXDraw1MouseDown(TMouseButton::mbRight, TShiftFlag::ssRight, Game.FarmerX + 20, 370);
                Game.DXDraw1MouseUp(TMouseButton::mbRight, {}, Game.FarmerX + 20, 370);
            }
            Drinking = false;
            Walk(0);
            return;
        }
        const int Off = Plan.Target - Game.FarmerX;
        if (Keys) {
            // Let go where the next step would take him past the place.
            const int Heading = std::abs(Off) <= Plan.Slack ? 0 : Off > 0 ? 1 : -1;
            const int Next = (Heading == Walking ? std::min(TForm1::WalkStart + TForm1::WalkGain * Steps, TForm1::WalkTop)
                                                 : TForm1::WalkStart) / 100;
            const bool Past = Heading != 0 && Heading == Walking && Next > std::abs(Off) + Plan.Slack;
            Walk(Past ? 0 : Heading);
            Steps = Walking == 0 ? 0 : Steps + 1;
        }
        else if (std::abs(Off) > Plan.Slack) {
            const int Way = Plan.Target + 20 - PointerX;
            const int Most = Hand == THand::Mouse ? HandReach : 1000;
            PointerX += std::clamp(Way, -Most, Most);
            Game.DXDraw1MouseMove({}, PointerX, 370);
        }
        if (Plan.Drink != Drinking) {
            Drinking = Plan.Drink;
            if (Keys)
                Key(TForm1::KeySpace, Drinking);
            else if (Drinking)
                Game.DXDraw1MouseDown(TMouseButton::mbLeft, TShiftFlag::ssLeft, Game.FarmerX + 20, 370);
            else
                Game.DXDraw1MouseUp(TMouseButton::mbLeft, {}, Game.FarmerX + 20, 370);
        }
    }
};

struct TResult
{
    int Score = 0;
    int Ticks = 0;
};

TResult Play(uint32_t Seed, THand Hand)
{
    TGame Game;
    auto Draw = std::make_shared<TRandom>(Seed);
    Game.Front.RandomSource = [Draw](int N) { return (*Draw)(N); };
    Game->ResetGame();
    THands Hands{*Game, Hand};
    int Ticks = 0;
    while (!Game->GameOver() && Ticks < TickCap) {
        Hands.Act(Think(*Game, Hand));
        Game.Tick();
        ++Ticks;
    }
    return {Game->Score, Ticks};
}

} // namespace

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    TWorkDir Dir;
    const int Seeds = argc > 1 ? std::atoi(argv[1]) : 20;
    std::printf("keys' walk: %d, +%d a tick, up to %d hundredths of a pixel a tick; a hand on the mouse %d pixels a tick\n",
                TForm1::WalkStart, TForm1::WalkGain, TForm1::WalkTop, HandReach);
    std::printf("seed  ideal mouse (ticks)    mouse (ticks)     keys (ticks)\n");
    const THand Hands[] = {THand::IdealMouse, THand::Mouse, THand::Keys};
    long long Sums[3] = {};
    for (int Seed = 1; Seed <= Seeds; ++Seed) {
        std::printf("%4d", Seed);
        for (int K = 0; K < 3; ++K) {
            const TResult Result = Play(static_cast<uint32_t>(Seed), Hands[K]);
            Sums[K] += Result.Score;
            std::printf("  %7d (%5d)", Result.Score, Result.Ticks);
        }
        std::printf("\n");
    }
    std::printf("mean  %7.0f          %7.0f          %7.0f    keys/mouse %.2f\n", double(Sums[0]) / Seeds,
                double(Sums[1]) / Seeds, double(Sums[2]) / Seeds, Sums[1] ? double(Sums[2]) / double(Sums[1]) : 0.0);
    return 0;
}
