#pragma once

#include <QByteArray>
#include <QGroupBox>
#include <QLabel>
#include <QRandomGenerator>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/onebased.h"
#include "game/records.h"
#include "platform/dximagelist.h"
#include "platform/dxdraw.h"
#include "platform/dxtimer.h"
#include "platform/sound.h"
#include "scores/entry.h"

class QKeyEvent;
class TForm2;
class TForm3;

// The main window: the playfield, the score, the best eight and the key
// help, and with them the whole game, its rules and its commands.
class TForm1 : public QWidget
{
public:
    static constexpr int ClientWidth = 412;
    static constexpr int ClientHeight = 401;
    static constexpr QPoint FormPlace{79, 75};

    TForm1();
    ~TForm1() override;

    // The components of the window.
    TDXImageList BmpList;
    TDXDraw DXDraw1{BmpList, this};
    QLabel Label1{this};
    QLabel Label2{this};
    QLabel Label3{this};
    QLabel Label4{this};
    QLabel Label5{this};
    QGroupBox GroupBox1{this};
    QLabel Label6{&GroupBox1};
    QLabel Label7{&GroupBox1};
    QLabel Label8{&GroupBox1};
    QLabel Label9{&GroupBox1};
    QLabel Label10{&GroupBox1};
    QLabel Label11{&GroupBox1};
    QLabel Label12{&GroupBox1};
    QLabel Label13{&GroupBox1};
    TDXTimer DXTimer1{this};
    TDXTimer DXTimer2{this};
    TSound Sound;

    // The other two windows, created once at start.
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;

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
    TOneBased<QLabel*, 8> ScoreLabels{};   // the best-eight labels, bound in FormCreate
    TOneBased<TScoreEntry, 8> BestEight{};
    // The first bytes of "score.scr" as this game last read or wrote them
    // (none when it could not be opened), and the entries this game has
    // added since, in order: SaveScore enters them again into a table
    // another game wrote meanwhile.
    std::optional<QByteArray> ScoreFileSeen;
    std::vector<TScoreEntry> EntriesAdded;

    // Random(n) is uniform in 0..n-1. Tests install a scripted source here.
    std::function<int(int)> RandomSource;
    int Random(int N);

    // Presentation.
    void Vypis(uint16_t Y, char Colour, const QString& Text);
    void DXTimer2Timer(TDXTimer* Sender, int LagCount);

    // The view: every window of the game grows by a whole zoom, in a window
    // or over the whole screen. The game itself always sees 300 x 400.
    int WindowZoom = 1;         // in a window; remembered between runs
    bool FullScreen = false;    // remembered too
    // The zoom the windows show: WindowZoom, in full screen the largest
    // that fits the screen.
    int Zoom() const;
    void SetWindowZoom(int NewZoom);
    void SetFullScreen(bool On);
    // The zoom and full-screen keys; false for any other key.
    bool ViewKeyPress(const QKeyEvent& Event);
    // The largest whole zoom at which the window's client area fits Room.
    static int LargestZoom(QSize Room);
    // The one rule of what fits on a work area of the size Room: the
    // largest whole zoom up to Wanted (at least 1) at which the client area
    // with a frame of the margins Frame fits.
    static int FittingZoom(int Wanted, QSize Room, QMargins Frame);
    // The zoom a window with the margins Frame opens at on a work area of
    // Available logical pixels: the Remembered one lowered to one that fits;
    // with none (0), the largest whose client area takes at most 80 % of
    // its width and height.
    static int OpeningZoom(int Remembered, QSize Available, QMargins Frame = {});
    // The top-left corner that puts a window whose frame is Framed wholly on
    // Area, moved the least; one larger than Area keeps its top-left corner,
    // and so its title bar, on it.
    static QPoint PlaceWithin(QRect Framed, QRect Area);
    // Puts Window, the rules or the name prompt, where it stands over the
    // game at 1 x: its place beside FormPlace is its client area's offset
    // from the game's layout, times the zoom; then wholly on the work area.
    void PlaceOverGame(QWidget& Window, QPoint Place) const;

    // Game state and scoring.
    void CreationDefaults();
    void ResetGame();
    void AddScore(int32_t Points);

    // Drops.
    void SpawnRoll();
    void VytvorKvapku();
    void KresliKvapky();

    // Farmer and bucket.
    void DXDraw1MouseMove(TShiftState Shift, int X, int Y);
    void DXDraw1MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void DXDraw1MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void KresliManika();
    void KresliVedro();

    // The game tick and the cows.
    void DXTimer1Timer(TDXTimer* Sender, int LagCount);
    void CowStep(int Cow);
    void ThirstBar(int Cow);
    bool GameOver() const;

    // Commands.
    void FormCreate();
    void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void FormClose();

    // Sound: the remembered choice, and M to switch it on and off.
    void SoundCreate();
    bool SoundKey(const QKeyEvent* Event);

    // The best eight.
    void LoadScore();
    void SaveScore();
    void CheckScore();
    void ShowBestEight();

    static constexpr int KeyP = 80;
    static constexpr int KeyF1 = 112;
    static constexpr int KeyF2 = 113;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    bool nativeEvent(const QByteArray& EventType, void* Message, qintptr* Result) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    void BuildLayout();
    // The window's layout table, grown by Zoom and shifted by Origin.
    void PlaceLayout(int Zoom, QPoint Origin);
    void OpenView();
    void ApplyView();
    void RememberView() const;
    // Puts the window, grown or placed anew, wholly on the work area.
    void KeepOnScreen();
    // Notes the frame the window manager drew around the window; once it
    // has framed a window that opened or left full screen, the zoom and the
    // place are checked again with that frame.
    void CheckFramedPlace();
    QMargins FrameMargins() const;
    void CoverScreen();
    QRect LayoutRect() const;
    void LoadSprites();
    void DrawSprite(int Index, int X, int Y);
    void ShowScore();

    QRandomGenerator Generator;
    QRect WindowPlace;   // the client area that full screen gives back
    // The frame's margins as the window manager drew it last in a window;
    // none before it has framed the window.
    QMargins Frame;
    bool PlaceUnchecked = true;   // since opening or leaving full screen
};
