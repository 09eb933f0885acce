#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/form1.h"
#include "game/scorefile.h"
#include "tests/probe.h"

// Random(n) answers from a script, in order; a draw outside 0..n-1 or a
// draw after the script ran dry stops the test program loudly.
std::function<int(int)> Scripted(QList<int> Draws);
// Random(n) always answers Value (taken modulo n).
std::function<int(int)> Always(int Value);

// Pixels, 0xffRRGGBB row by row: a frame, a picture or a part of one, to
// compare and to cut without a toolkit's image.
struct TFrame
{
    int Width = 0;
    int Height = 0;
    std::vector<TColor> Pixels;

    bool IsNull() const { return Pixels.empty(); }
    TColor Pixel(int X, int Y) const { return Pixels[static_cast<std::size_t>(Y * Width + X)]; }
    // The part of it in Part, clipped to it.
    TFrame Copy(QRect Part) const;
    // Left and right swapped.
    TFrame Mirrored() const;
    bool operator==(const TFrame&) const = default;
};
// Tells a failed comparison what the frames were.
char* toString(const TFrame& Frame);

TFrame FrameOf(const TPixels& Pixels);
TFrame FrameOf(const TSurface& Surface);
TFrame FrameOf(const uint32_t* Pixels);
// A playfield of one colour.
TFrame Filled(TColor Colour);

// The smallest rectangle around the pixels of Colour.
QRect InkOf(const TFrame& Frame, TColor Colour);
QRect InkOf(const TSurface& Surface, TColor Colour);

// The bytes of a picture in assets/ ("pozadie.bmp"); empty when it cannot be read.
QByteArray AssetBytes(const char* File);
// A picture of assets/ as the page's reader takes it, without a window.
TPixels AssetPicture(const char* File);

// A name as the characters a front hands over, one Unicode code point each.
std::vector<std::string> CharactersOf(const QString& Name);

// One 12-byte record written from the file's layout: the length byte (the
// name's size unless given), the name padded with zero bytes to 8, the
// filler, the points low byte first.
QByteArray Record(const QByteArray& Name, int Points, int Length = -1, char Filler = 0);
// The records given, then "nobody" with 0 up to the eighth.
QByteArray TableBytes(const QList<QByteArray>& Records);
// The bytes of an entry's name, as far as its length reaches.
QByteArray NameBytes(const TScoreEntry& Entry);

// The best eight's bytes and names in Qt's terms.
QByteArray EncodeTable(const TBestEight& Table);
std::optional<TBestEight> DecodeTable(const QByteArray& Bytes);
QString EntryNameOf(const TScoreEntry& Entry);
void SetEntryName(TScoreEntry& Entry, const QString& Name);

// A text of the catalogue in Language.
QString TextOf(int Language, TText Id);

// The names of the game's effects, as the recorders write them.
QString NameOf(TEffect Effect);

// A front for the game without a window: the pictures from assets/,
// scripted random draws, a clock the test moves, "score.scr" in memory, and
// a record of everything the game asked for.
struct TTestFront : TFront
{
    std::function<int(int)> RandomSource = Always(0);
    int64_t Now = 0;
    // The last frame presented, and how many.
    TFrame Presented;
    int Presents = 0;
    // Where the last present said its frame changed, and, while
    // CheckChanges (a whole frame compared at every present), the pixels
    // that changed outside the blocks any present told of.
    TChanges Changed;
    bool CheckChanges = false;
    int UntoldChanges = 0;
    // What the score label and the best-eight labels show.
    QString ScoreShown = QStringLiteral("0");
    QStringList Lines;
    // The name a prompt answers with at once; none leaves the prompt open.
    std::optional<QString> NameToType = QString();
    int NamesAsked = 0;
    // Looks at the game as the prompt opens.
    std::function<void()> WhenAsked;
    int RulesShown = 0;
    // The language the game last told of; none before it told of one.
    std::optional<int> LanguageShown;
    QStringList Messages;
    // Each state the game told of, in order.
    QList<TGameState> StatesTold;
    // Each effect heard and each hush, as "name" and "Hush", after HeardPrefix.
    QStringList Heard;
    QString HeardPrefix;
    // "score.scr": none when there is none; a write fails when WriteFails.
    std::optional<TBytes> ScoreFile;
    bool WriteFails = false;
    int Writes = 0;
    // Each timer's state as the game last set it.
    std::map<TTimerId, bool> TimerOn;
    std::map<TTimerId, int> TimerInterval;
    // Instead of the picture of assets/, when set.
    std::function<TPixels(const char* File)> PictureSource;

    TTestFront();
    int Random(int N) override { return RandomSource(N); }
    int64_t Clock() override { return Now; }
    TPixels Picture(const char* File) override;
    void Present(const uint32_t* Pixels) override;
    void PresentChanged(const uint32_t* Pixels, const TChanges& Changed) override;
    void ScoreChanged(int32_t Score) override { ScoreShown = QString::number(Score); }
    void BestEightChanged(const std::array<std::string, 8>& Lines) override;
    void AskName() override;
    void LanguageChanged(int Language) override { LanguageShown = Language; }
    void ShowRules() override { ++RulesShown; }
    void ShowMessage(const std::string& Text) override { Messages << QString::fromStdString(Text); }
    void GameStateChanged(TGameState State) override { StatesTold << State; }
    void Play(TEffect Effect) override { Heard << HeardPrefix + NameOf(Effect); }
    void Hush() override { Heard << HeardPrefix + QStringLiteral("Hush"); }
    std::optional<TBytes> ReadScoreFile() override { return ScoreFile; }
    bool UpdateScoreFile(const std::function<TBytes(const std::optional<TBytes>& Now)>& Update) override;
    void SetTimer(TTimerId Id, bool Enabled, int IntervalMs) override;

    // The game, once made.
    TForm1* Game = nullptr;
};

// Covers the game's playfield black through its canvas.
void Blank(TForm1Probe& Form);

// The game on a test front, created and with an initialised playfield.
struct TGame
{
    TGame();
    TTestFront Front;
    std::unique_ptr<TForm1> Form;
    TForm1Probe Rules{*Form};

    TForm1Probe& operator*() { return Rules; }
    TForm1Probe* operator->() { return &Rules; }

    void Tick() { Rules.DXTimer1Timer(&Rules.DXTimer1, 0); }
    // The pixel of the back surface at (X, Y).
    TColor Pixel(int X, int Y) const { return Rules.DXDraw1.Surface().Pixel(X, Y); }
    // Whether picture Index lies on the back surface with its top-left corner
    // at (X, Y): every pixel it draws within Part (in the picture's own
    // pixels; all of it unless given) that falls on the surface is there,
    // and there is at least one.
    bool Drawn(int Index, int X, int Y, QRect Part = {}) const;
};

// A playfield of its own three pictures on a test front, initialised and
// covered with Paper: a 5 x 15 drop of Ink with a key-coloured pixel at
// (2, 7), and two backgrounds of 300 x 400 in which no two neighbouring
// pixels are alike.
struct TTestPlayfield
{
    static constexpr TColor Paper = Rgb(10, 20, 30);
    static constexpr TColor Ink = Rgb(200, 50, 50);
    static constexpr TColor Key = Rgb(255, 0, 255);

    TTestFront Front;
    TDXImageList List;
    TDXDraw Draw{List, Front};

    TTestPlayfield();
    static TPictureCollectionItem Drop();
    static TPictureCollectionItem Backdrop(int Shade);
    // Covers the surface with one colour through the canvas.
    void Paint(TColor Colour);
    QRect InkArea() const { return InkOf(Draw.Surface(), Ink); }
};
