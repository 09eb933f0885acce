#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "game/form1.h"
#include "desktop/mainwindow.h"
#include "game/scorefile.h"
#include "desktop/dialog.h"
#include "tests/probe.h"
#include "desktop/pomoc.h"

// Random(n) answers from a script, in order; a draw outside 0..n-1 or a
// draw after the script ran dry stops the test program loudly.
std::function<int(int)> Scripted(QList<int> Draws);
// Random(n) always answers Value (taken modulo n).
std::function<int(int)> Always(int Value);

// Pixels as an image, to compare and to look at.
QImage ImageOf(const TPixels& Pixels);
QImage ImageOf(const TSurface& Surface);

// The smallest rectangle around the pixels of Colour.
QRect InkOf(const QImage& Image, QRgb Colour);
QRect InkOf(const TSurface& Surface, QRgb Colour);

// The best eight's bytes and names in Qt's terms.
QByteArray EncodeTable(const TBestEight& Table);
std::optional<TBestEight> DecodeTable(const QByteArray& Bytes);
QString EntryNameOf(const TScoreEntry& Entry);
void SetEntryName(TScoreEntry& Entry, const QString& Typed);

// The names of the game's effects, as the recorders write them.
QString NameOf(TEffect Effect);

// A front for the game without a window: the pictures from the resources,
// scripted random draws, a clock the test moves, "score.scr" in memory, and
// a record of everything the game asked for.
struct TTestFront : TFront
{
    std::function<int(int)> RandomSource = Always(0);
    int64_t Now = 0;
    // The last frame presented, and how many.
    QImage Presented;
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
    // Instead of the resources' picture, when set.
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
    QRgb Pixel(int X, int Y) const { return Rules.DXDraw1.Surface().Pixel(X, Y); }
    // Whether picture Index lies on the back surface with its top-left corner
    // at (X, Y): every pixel it draws within Part (in the picture's own
    // pixels; all of it unless given) that falls on the surface is there,
    // and there is at least one.
    bool Drawn(int Index, int X, int Y, QRect Part = {}) const;
};

// Acts on every modal window that opens while it lives. The action must
// close the window; one it leaves open is closed for it and fails the test,
// so that a broken action never hangs the test program.
class TModalHandler
{
public:
    explicit TModalHandler(std::function<void(QWidget*)> Action);

    int Opened = 0;

private:
    void Look();

    std::function<void(QWidget*)> Act;
    QTimer Poll;
    bool Busy = false;
};

// Types Text as a keyboard layout would deliver it, one character (a
// surrogate pair together) per key; QTest::keyClicks takes ASCII only.
void Type(QWidget* Widget, const QString& Text);

// A fresh working directory for one test, so that "score.scr" is its own.
class TWorkDir
{
public:
    TWorkDir();
    ~TWorkDir();
    QString Path() const { return Dir.path(); }
    QString File(const QString& Name) const { return Dir.filePath(Name); }

private:
    QTemporaryDir Dir;
    QString Previous;
};

// The main window in its own working directory, its playfield initialised.
struct TWindowGame
{
    TWindowGame();
    TWorkDir Dir;
    std::unique_ptr<TMainWindow> Form;
    // The window's game.
    TForm1Probe Rules{Form->Form1};

    TMainWindow& operator*() { return *Form; }
    TMainWindow* operator->() { return Form.get(); }

    void Tick() { Rules.DXTimer1Timer(&Rules.DXTimer1, 0); }
};

// The whole program as it starts: three windows, the main one shown, its
// random draws all 1.
struct TProgram : TWindowGame
{
    TForm2 Form2;
    TForm3 Form3;
    TProgram();
    // A key pressed while the main window is active.
    void Key(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier, bool AutoRepeat = false);
};
