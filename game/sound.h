#pragma once

#include <array>
#include <cstdint>

#include "game/front.h"

// The game's sound rules: the rules ask for an effect at their moments, and
// this decides whether it is heard (switched on, the game running in front)
// and hands it to the front, which plays it without waiting for it.
class TSound
{
public:
    static constexpr int EffectCount = 7;
    // Each effect's name in the order of TEffect: the sound "plink.wav" in
    // assets/ is the effect Plink.
    static constexpr std::array<const char*, EffectCount> EffectNames{"plink", "buzz", "splash", "gulp",
                                                                      "moo", "levelup", "gameover"};
    // Gulps closer together than this are left out: at most one every third
    // tick of 75 ms, so that a cow drinking does not buzz.
    static constexpr int64_t GulpSpacing = 220;

    // Game: the game's state as TForm1 keeps it.
    TSound(TFront& Front, const TGameState& Game) : Front(Front), Game(Game) {}

    bool On() const { return FOn; }
    // Switching off also stops what is still playing.
    void SetOn(bool Value);

    // Whether the game's application is the active one; leaving the front
    // stops what is still playing.
    void SetInFront(bool Value);

    // A moment of the game: heard while the sound is on and the game runs
    // in front. The tick that ends a game asks for its last cue before it
    // ends it.
    void Play(TEffect Effect);
    // The answer to the player's own command: heard whenever the sound is on.
    void PlayNow(TEffect Effect);
    // The game stops (a pause, another application in front): what is
    // still playing stops with it.
    void Hush();

private:
    TFront& Front;
    const TGameState& Game;
    bool FOn = true;
    bool InFront = true;
    bool GulpHeard = false;
    int64_t LastGulp = 0;
};
