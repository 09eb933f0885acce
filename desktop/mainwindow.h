#pragma once

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QRandomGenerator>
#include <QTranslator>
#include <QWidget>
#include <memory>
#include <optional>

#include "game/form1.h"
#include "game/front.h"
#include "game/layout.h"
#include "desktop/playfieldwidget.h"
#include "desktop/eventtimer.h"

class QKeyEvent;
class TForm2;
class TForm3;
class TSoundServer;

// The main window on the desktop: the playfield, the score, the best eight
// and the key help, around the game Form1 that it holds and is the front of.
// It turns Qt's events into the game's calls and the game's requests into
// widgets, the sound server and files.
class TMainWindow : public QWidget, public TFront
{
public:
    static constexpr int ClientWidth = TLayout::Form1.ClientWidth;
    static constexpr int ClientHeight = TLayout::Form1.ClientHeight;
    static constexpr QPoint FormPlace{TLayout::Form1.Left, TLayout::Form1.Top};

    // The game in Language (TCatalogue) for this run, else in the one
    // remembered, else in Slovak.
    explicit TMainWindow(std::optional<int> Language = std::nullopt);
    ~TMainWindow() override;

    // The other two windows, made by MakeForm2 and MakeForm3 when first wanted.
    void MakeOtherWindows(std::function<TForm2*()> MakeForm2, std::function<TForm3*()> MakeForm3);
    // Then is called once the window has painted its first frame.
    void WhenFirstPainted(std::function<void()> Then);
    // The game it holds, for what plays it besides the window's own keys
    // and mouse (the gamepads).
    TForm1& Game() { return Form1; }

    // The view: every window of the game grows by a whole zoom, in a window
    // or over the whole screen. The game itself always sees 300 x 400.
    // The zoom the windows show: WindowZoom, in full screen the largest
    // that fits the screen.
    int Zoom() const;
    // The main window's scale: its Zoom(), or the sharp scale that fills
    // the full screen.
    double Scale() const;
    // How the main window fills a full screen of Room: the largest whole
    // zoom at which the part its controls take fits, giving up the margin
    // around; with Fill, where that leaves a third of the screen or more
    // unused, the largest scale in hundredths at which it fits.
    struct TScreenFit
    {
        int Zoom = 1;
        double Scale = 1;
    };
    static TScreenFit FitScreen(QSize Room, bool Fill);
    void SetWindowZoom(int NewZoom);
    void SetFullScreen(bool On);
    void SetFill(bool On);
    // The zoom, full-screen and fill keys; false for any other key.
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

    // Sound: the remembered choice, M to switch it on and off, and the
    // sound server, reached once the window is up.
    void SoundCreate();
    // L: the game switches its language, and this window remembers it.
    bool LanguageKey(const QKeyEvent* Event);
    bool SoundKey(const QKeyEvent* Event);
    void ConnectSound();

    // The game's requests.
    int Random(int N) override;
    int64_t Clock() override;
    TPixels Picture(const char* File) override;
    TPictureSize PictureSize(const char* File) override;
    void Present(const uint32_t* Pixels) override;
    void PresentChanged(const uint32_t* Pixels, const TChanges& Changed) override;
    void ScoreChanged(int32_t Score) override;
    void BestEightChanged(const std::array<std::string, 8>& Lines) override;
    void AskName() override;
    void LanguageChanged(int Language) override;
    void ShowRules() override;
    void ShowMessage(const std::string& Text) override;
    void Play(TEffect Effect) override;
    void Hush() override;
    std::optional<TBytes> ReadScoreFile() override;
    bool UpdateScoreFile(const std::function<TBytes(const std::optional<TBytes>& Now)>& Update) override;
    void SetTimer(TTimerId Id, bool Enabled, int IntervalMs) override;

    // A picture of the resources as pixels; empty when it cannot be read.
    static TPixels ReadPicture(const char* File);

    // The Qt event for a game key, its virtual key code: P, F1, F2, L, the
    // walk (Left, Right, A, D), Space or Down; 0 for any other.
    static int VirtualKey(const QKeyEvent& Event);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    bool nativeEvent(const QByteArray& EventType, void* Message, qintptr* Result) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    // The desktop's tests and benchmarks' view of the window (tests/desktop/probe.h).
    friend struct TMainWindowProbe;

    // The game, with this window as its front.
    TForm1 Form1{*this};

    // The controls of the window.
    TPlayfieldWidget Playfield{this};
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
    QLabel Label14{this};
    // What runs DXTimer1 and DXTimer2.
    TEventTimer Timer1{this};
    TEventTimer Timer2{this};

    // The other two windows: bound by a test, or made by MakeForm2 and
    // MakeForm3 when first wanted.
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    std::function<TForm2*()> MakeForm2;
    std::function<TForm3*()> MakeForm3;
    // Called once the window has painted its first frame.
    std::function<void()> FirstPainted;

    // The view (Zoom): the zoom in a window, remembered between runs, and
    // whether the game is in full screen, remembered too.
    int WindowZoom = 1;
    bool FullScreen = false;
    // Whether sharp scaling may fill a full screen (F10: "fill" or "whole
    // pixels"); remembered too. Filling is what a player sees best by.
    bool Fill = true;
    // Random(n) is uniform in 0..n-1. Tests install a scripted source here.
    std::function<int(int)> RandomSource;

    static quint32 StartSeed();
    void BuildLayout();
    // The texts of every window in the game's language.
    void ShowTexts();
    // The window's layout table, grown by Scale and shifted by Origin.
    void PlaceLayout(double Scale, QPoint Origin);
    void OpenView();
    void ApplyView();
    void RememberView() const;
    // Puts the window, grown or placed anew with its client area at Client,
    // wholly on the work area.
    void KeepOnScreen(QPoint Client);
    // Notes the frame the window manager drew around the window; once it
    // has framed a window that opened or left full screen, the zoom and the
    // place are checked again with that frame.
    void CheckFramedPlace();
    QMargins FrameMargins() const;
    void CoverScreen();
    QRect LayoutRect() const;
    TEventTimer& TimerOf(TTimerId Id);
    // Window as bound, or made by Make if it is wanted for the first time,
    // in the game's language and zoom; none without either.
    template <typename TWindow>
    TWindow* Wanted(TWindow*& Window, const std::function<TWindow*()>& Make);

    QRandomGenerator Generator;
    QElapsedTimer Steady;
    // Qt's own texts (context menus, standard buttons) in the game's language.
    QTranslator QtTexts;
    std::unique_ptr<TSoundServer> Server;
    QRect WindowPlace;   // the client area that full screen gives back
    // The frame's margins as the window manager drew it last in a window;
    // none before it has framed the window.
    QMargins Frame;
    bool PlaceUnchecked = true;   // since opening or leaving full screen
    bool Returning = false;       // from full screen to WindowPlace, not yet framed there
};
