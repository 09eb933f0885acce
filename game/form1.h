#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/catalogue.h"
#include "game/front.h"
#include "game/onebased.h"
#include "game/playfield.h"
#include "game/timer.h"
#include "game/records.h"
#include "game/sound.h"
#include "game/entry.h"

struct TSpriteEntry;

// The captions drawn over the playfield.
enum class TCaption : uint8_t { None, Intro, Pause, GameOver };

// The game: its state, its rules and commands, the playfield it draws and
// the best eight, run by a front (game/front.h) that it knows only as that.
class TForm1
{
public:
    explicit TForm1(TFront& Front);
    virtual ~TForm1() = default;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // What a front calls, as game/front.h tells: commands.cpp, the mouse in
    // farmer.cpp, the keys held and the stick in keys.cpp, the name and
    // "score.scr" in table.cpp.
    void FormCreate();
    void FormShow();
    void TimerFired(TTimerId Id);
    void DXDraw1MouseMove(TShiftState Shift, int X, int Y);
    void DXDraw1MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void DXDraw1MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormKeyDown(int Key, TShiftState Shift);
    // The keys and a stick in the mouse's place (game/keys.cpp): Left/A and
    // Right/D walk the farmer, Space is the left button, Down the right one.
    void FormKeyUp(int Key, TShiftState Shift);
    // The window lost the keyboard: the keys held are let go, as no key-up
    // will come for them.
    void FormDeactivate();
    // A stick's tilt, -100 (full left) .. 100 (full right), sets the pace.
    void FarmerPace(int Pace);
    // A finger slid Dx playfield pixels: the farmer goes as far, wherever
    // on the game it rests.
    void FarmerNudge(int Dx);
    void ApplicationActive(bool Active);
    // The name for the entry CheckScore made room for, as the characters the
    // player sees (UTF-8, one string each); its first 8 are kept.
    void NameEntered(const std::vector<std::string>& Characters);
    bool SoundOn() const { return Sound.On(); }
    void SetSoundOn(bool On);
    void InitSoundOn(bool On) { Sound.SetOn(On); }
    // The language of the game's texts (TCatalogue), Slovak until a front
    // sets another; L switches to the next one. The front is told either way.
    int Language() const { return FLanguage; }
    void SetLanguage(int Language);
    void LoadScore();
    void SaveScore();
    // The bytes of "score.scr" for the table as it is now.
    TBytes BestEightBytes() const;
    void FormClose();

    static constexpr int KeyP = 80;
    static constexpr int KeyF1 = 112;
    static constexpr int KeyF2 = 113;
    static constexpr int KeyL = 76;
    static constexpr int KeySpace = 32;
    static constexpr int KeyLeft = 37;
    static constexpr int KeyRight = 39;
    static constexpr int KeyDown = 40;
    static constexpr int KeyA = 65;
    static constexpr int KeyD = 68;
    // The fronts' own keys beside the game's: M switches the sound
    // (SetSoundOn), F10 between whole pixels and filling a full screen.
    static constexpr int KeyM = 77;
    static constexpr int KeyF10 = 121;
    // The walk in hundredths of a pixel a tick: a first step short enough
    // to stop by a cow or under a drop (a sixth of the bucket's width), then
    // longer each tick held, up to a pace that crosses the field in about
    // half a second (bench/bots.cpp weighs it against a mouse).
    static constexpr int WalkStart = 600;
    static constexpr int WalkGain = 1000;
    static constexpr int WalkTop = 4800;

    // DXTimer1, the game tick, and DXTimer2, the intro, in milliseconds.
    static constexpr int TickInterval = 75;
    static constexpr int IntroInterval = 1000;

private:
    // The tests' and benchmarks' view of the rules' state (tests/probe.h).
    friend struct TForm1Probe;

    TFront& Front;

    // The components of the game.
    TDXImageList BmpList;
    TDXDraw DXDraw1{BmpList, Front};
    TDXTimer DXTimer1{Front, TTimerId::Tick};
    TDXTimer DXTimer2{Front, TTimerId::Intro};
    // Whether a game runs, is paused or is over (none has begun yet).
    TGameState State = TGameState::Over;
    TSound Sound{Front, State};

    // The state of a game.
    std::array<TDrop, 256> Drops{};
    uint8_t FarmerPhase = 0;
    int32_t FarmerX = 0;
    uint8_t BucketLevel = 0;
    bool BucketPoisoned = false;
    TOneBased<TCow, 2> Cows{};             // 1 the left cow, 2 the right cow
    uint8_t DropCount = 0;
    uint8_t Level = 0;
    TOneBased<uint8_t, 4> SpawnOdds{};
    TOneBased<uint8_t, 4> PoisonOdds{};
    int32_t Score = 0;
    uint8_t SkullBlink = 0;
    bool LeftCowDrinking = false;
    bool RightCowDrinking = false;
    // The best-eight labels, by their numbers (6 for rank 1 ... 13 for rank
    // 8): bound in FormCreate, released (0) in FormClose.
    TOneBased<int, 8> ScoreLabels{};
    TOneBased<TScoreEntry, 8> BestEight{};
    // The first bytes of "score.scr" as this game last read or wrote them
    // (none when it could not be opened), and the entries this game has
    // added since, in order: SaveScore enters them again into a table
    // another game wrote meanwhile.
    std::optional<TBytes> ScoreFileSeen;
    std::vector<TScoreEntry> EntriesAdded;
    // The rank and points of a finished game whose name the front is asked for.
    std::optional<std::size_t> NameRank;
    int32_t NameScore = 0;

    // Random(n) is uniform in 0..n-1, drawn from the front (state.cpp).
    int Random(int N);

    // Presentation: the captions and the intro (captions.cpp).
    void Vypis(uint16_t Y, char Colour, const std::string& Text);
    // The caption shown until the next tick draws the field again, which L
    // writes again in the new language.
    void ShowCaption(TCaption Caption);
    TCaption CaptionShown = TCaption::None;
    void DXTimer2Timer(TDXTimer* Sender, int LagCount);

    // Game state and scoring (state.cpp).
    void CreationDefaults();
    void ResetGame();
    void AddScore(int32_t Points);

    // Drops (drops.cpp).
    void SpawnRoll();
    void VytvorKvapku();
    void KresliKvapky();

    // Farmer and bucket (farmer.cpp).
    void KresliManika();
    void KresliVedro();

    // The game's state: the tick enabled exactly while a game runs, and the
    // front told of each change (state.cpp).
    void SetState(TGameState Now);

    // The game tick and the cows (tick.cpp).
    void DXTimer1Timer(TDXTimer* Sender, int LagCount);
    void CowStep(int Cow);
    void ThirstBar(int Cow);
    bool GameOver() const;

    // The best eight (table.cpp).
    void CheckScore();
    void ShowBestEight();

    // A text in the game's language (commands.cpp).
    const char* Text(TText Id) const;

    // The pictures: read at creation, drawn by their index (sprites.cpp).
    void LoadSprites();
    TPixels ReadSprite(const TSpriteEntry& Entry) const;
    void DrawSprite(int Index, int X, int Y);

    // The keys in the mouse's place, and whether they (or a stick, or a
    // finger's slide) moved the farmer last rather than the mouse (keys.cpp).
    struct TKeysHeld
    {
        bool Left = false, A = false, Right = false, D = false, Space = false, Down = false;
    };
    TKeysHeld KeysHeld;
    bool KeysLead = false;
    int WalkHeading = 0;    // the direction pressed last: -1 left, 1 right
    int WalkDirection = 0;  // the direction walked in the last tick
    int WalkTapped = 0;     // a direction pressed since the last tick
    int WalkSpeed = WalkStart;
    int WalkCarry = 0;      // the hundredths of a pixel not yet walked
    int StickPace = 0;
    // Where the mouse was last, to tell a move from an event that moved nothing.
    int MouseX = -1;
    int MouseY = -1;
    void StandInKeyDown(int Key);
    void WalkFarmer();
    bool* HeldOf(int Key);
    int HeldHeading() const;
    TShiftState ButtonsHeld() const;

    int FLanguage = TCatalogue::Slovak;
};
