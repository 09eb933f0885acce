#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <functional>
#include <memory>

class TSoundServer;

// The game's sound effects, one for each moment that sounds.
enum class TEffect : uint8_t { Plink, Buzz, Splash, Gulp, Moo, LevelUp, GameOver };

// The game's sound: the rules ask for an effect at their moments, and this
// decides whether it is heard (switched on, the game running, a sound
// server there) and hands it to the sound server without waiting for it.
class TSound
{
public:
    static constexpr int EffectCount = 7;
    // Gulps closer together than this are left out: at most one every third
    // tick of 75 ms, so that a cow drinking does not buzz.
    static constexpr int64_t GulpSpacing = 220;

    TSound();
    ~TSound();
    TSound(const TSound&) = delete;
    TSound& operator=(const TSound&) = delete;

    // Whether the game is running now (neither paused nor halted nor over):
    // the effects of its moments are heard only then.
    std::function<bool()> Live;
    // Where a heard effect goes, and where the effects still playing are
    // stopped: the sound server, or a recorder in tests.
    std::function<void(TEffect)> Output;
    std::function<void()> OutputHush;
    // Milliseconds on a steady clock; tests step their own.
    std::function<int64_t()> Clock;

    bool On() const { return FOn; }
    // Switching off also stops what is still playing.
    void SetOn(bool Value);

    // A moment of the game: heard while the sound is on and the game runs.
    void Play(TEffect Effect);
    // The answer to the player's own command: heard whenever the sound is on.
    void PlayNow(TEffect Effect);
    // The game stops (a pause, another application in front): what is
    // still playing stops with it.
    void Hush();

    // Connects to the desktop's sound server in the background and loads
    // the effects into it; called once, after the window is shown. Until
    // then, and whenever there is no server, effects are not heard.
    void Connect();

private:
    bool FOn = true;
    int64_t LastGulp = -GulpSpacing;   // so that the first gulp is heard
    QElapsedTimer Steady;
    std::unique_ptr<TSoundServer> Server;
};
