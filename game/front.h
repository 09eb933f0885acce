#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The whole contract between the game (TForm1, without a toolkit) and a
// front that runs it: the desktop window, the web page, a test. Every call
// either way happens on the one thread the front calls the core on, and no
// call of the core blocks or waits for the front.
//
// What a front calls on TForm1 (game/form1.h), after constructing it with
// itself; nothing else of the game is open to it:
//   SetLanguage(Language)             the texts' language (TCatalogue), before FormCreate;
//                                     Language() tells the one shown
//   InitSoundOn(On)                   the remembered sound choice, silently, at start
//   FormCreate()                      once, before the calls below
//   FormShow()                        the playfield is first shown: black, pictures ready
//   TimerFired(Id)                    a timer the front runs (SetTimer) has fired
//   DXDraw1MouseMove(Shift, X, Y)     the mouse, in playfield pixels 0..299 x 0..399,
//   DXDraw1MouseDown(Button, Shift, X, Y)   the shift state with the buttons held
//   DXDraw1MouseUp(Button, Shift, X, Y)     during the event (the pressed one included)
//   FormKeyDown(Key, Shift)           TForm1::KeyP (80), KeyF1 (112), KeyF2 (113), KeyL (76), and the keys
//   FormKeyUp(Key, Shift)             held in the mouse's place: KeyLeft, KeyRight, KeyA, KeyD
//                                     (the walk), KeySpace (left button), KeyDown (right button);
//                                     every key-down, auto-repeats too, and the last key-up
//   FormDeactivate()                  the window lost the keyboard: the keys held are let go
//   FarmerPace(Pace)                  a stick's tilt, -100..100
//   FarmerNudge(Dx)                   a finger slid Dx playfield pixels
//   ApplicationActive(Active)         the application became the active one, or not
//   NameEntered(Characters)           the answer to AskName
//   SetSoundOn(On)                    the sound switched (a plink says it is on); SoundOn() tells it;
//                                     the front's own key TForm1::KeyM (77) switches it
//   SaveScore()                       the best eight saved now (UpdateScoreFile), as at the close
//   LoadScore()                       "score.scr" read again (ReadScoreFile), as at the start
//   BestEightBytes()                  the bytes "score.scr" would hold for the table now
//   FormClose()                       the game closes: the best eight are saved
// What the windows show and take besides (texts, layout, keys, effects, and
// the numbers a front that takes them at run time knows the shift flags,
// buttons and states by) is in game/catalogue.h and game/layout.h.

// The playfield's size in pixels.
inline constexpr int PlayfieldWidth = 300;
inline constexpr int PlayfieldHeight = 400;

// A picture as its file keeps it: one palette index a pixel, row by row
// from the top, and the palette, 0xffRRGGBB; what the file leaves out of
// the palette is black. The game expands the colours of a picture only
// when it draws it.
struct TPixels
{
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Indices;
    std::array<uint32_t, 256> Palette = [] {
        std::array<uint32_t, 256> Black{};
        Black.fill(0xff000000u);
        return Black;
    }();

    uint32_t Pixel(int X, int Y) const { return Palette[Indices[static_cast<std::size_t>(Y * Width + X)]]; }
};

struct TPictureSize
{
    int Width = 0;
    int Height = 0;
};

using TBytes = std::vector<uint8_t>;

// Where a frame may differ from the frame presented before it: for each
// row, one bit for every BlockWidth columns, bit 0 the leftmost. Outside
// the marked blocks the two frames are the same, pixel for pixel.
struct TChanges
{
    static constexpr int BlockWidth = 10;
    static constexpr uint32_t WholeRow = (1u << PlayfieldWidth / BlockWidth) - 1;

    std::array<uint32_t, PlayfieldHeight> Rows{};

    // Columns Left..Right-1 of rows Top..Bottom-1, clipped to the playfield.
    void Mark(int Left, int Top, int Right, int Bottom);
    void MarkAll() { Rows.fill(WholeRow); }
    void Clear() { Rows.fill(0); }
    TChanges& operator|=(const TChanges& Other);
};

enum class TEffect : uint8_t { Plink, Buzz, Splash, Gulp, Moo, LevelUp, GameOver };

// What the game is doing: no game runs (before the first one, or since a
// cow died), a game runs, or the player has paused it. A game running
// behind another application is still running: its tick only halts.
enum class TGameState : uint8_t { Over, Running, Paused };

// DXTimer1, the game tick (75 ms), and DXTimer2, the intro (1000 ms).
enum class TTimerId : uint8_t { Tick, Intro };

class TFront
{
public:
    virtual ~TFront() = default;

    // Uniform in 0..N-1, from a generator the front seeds from the clock.
    virtual int Random(int N) = 0;
    // Milliseconds on a steady clock.
    virtual int64_t Clock() = 0;
    // One of the 21 pictures, by its file name in assets/ ("pozadie.bmp"),
    // as indices and palette; empty when it cannot be read.
    virtual TPixels Picture(const char* File) = 0;
    // Its width and height, 0 x 0 when it cannot be read; a front that can
    // tell them from the file's header alone does so without its pixels.
    virtual TPictureSize PictureSize(const char* File)
    {
        const TPixels Read = Picture(File);
        return {Read.Width, Read.Height};
    }

    // A finished frame: PlayfieldWidth x PlayfieldHeight pixels, 0xffRRGGBB,
    // row by row; valid during the call. Shown scaled by whole pixels only.
    virtual void Present(const uint32_t* Pixels) = 0;
    // The same, told where the frame may differ from the one presented
    // before, for a front that repaints only what changed.
    virtual void PresentChanged(const uint32_t* Pixels, const TChanges& /*Changed*/) { Present(Pixels); }
    // The score label ("Score:") shows Score.
    virtual void ScoreChanged(int32_t Score) = 0;
    // The best eight's lines, rank 1 first, UTF-8: "1. nobody 0".
    virtual void BestEightChanged(const std::array<std::string, 8>& Lines) = 0;
    // A finished game entered the best eight: prompt for the player's name
    // and answer with TForm1::NameEntered, at once or later.
    virtual void AskName() = 0;
    // The game's texts are in Language now (TCatalogue): the front shows
    // its labels, key lines and open windows in it. Told at every change,
    // the first one (TForm1::SetLanguage at start) included.
    virtual void LanguageChanged(int Language) = 0;
    // F1: show the rules window, unless it is already shown.
    virtual void ShowRules() = 0;
    // A message box with one OK button (UTF-8), e.g. a failed save.
    virtual void ShowMessage(const std::string& Text) = 0;

    // The game is in State now: told at every change, never at start, when
    // it is Over. The game itself decides which effects are heard and hushes
    // them when it stops, so a front that shows nothing of it needs nothing.
    virtual void GameStateChanged(TGameState /*State*/) {}

    // Start an effect without waiting for it; stop every effect still playing.
    virtual void Play(TEffect Effect) = 0;
    virtual void Hush() = 0;

    // The bytes "score.scr" holds now; none when it cannot be read.
    virtual std::optional<TBytes> ReadScoreFile() = 0;
    // Taking turns with every other game that saves "score.scr": reads what
    // it holds now (none when unreadable), writes Update(Now) in its place,
    // whole or not at all; false when it could not be written.
    virtual bool UpdateScoreFile(const std::function<TBytes(const std::optional<TBytes>& Now)>& Update) = 0;

    // Timer Id enabled or disabled. Enabled, it calls TForm1::TimerFired(Id)
    // at least IntervalMs after it was enabled or last fired, never catching
    // up; it halts while the application is not the active one and counts a
    // fresh interval when it is active again. Disabling holds at once, also
    // from inside TimerFired.
    virtual void SetTimer(TTimerId Id, bool Enabled, int IntervalMs) = 0;
};
