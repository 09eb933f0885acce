#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <bitset>
#include <map>

#include "desktop/eventtimer.h"

class QWidget;
class QWindow;
class TForm1;
struct _SDL_GameController;
union SDL_Event;

// The gamepads plugged in, through SDL's game controller API, played as the
// page plays them (web/gamepad.mjs): the left stick's tilt sets the
// farmer's pace, the d-pad's left and right walk him as the arrow keys do,
// the bottom face button is Space (the left button), the right one Down
// (the pour), Start is F2 and Back is P.
//
// A pad plays while Window has the keys, as the keys do: not while another
// window or application is in front, and what it did meanwhile is dropped.
// While no pad is open nothing of it runs: a pad plugged in is noticed by
// the change it makes in the folder of the input devices' nodes.
class TGamepad : public QObject
{
public:
    // Devices: the folder whose changes tell of a pad plugged in or out.
    TGamepad(TForm1& Game, const QWidget& Window, const QString& Devices = QStringLiteral("/dev/input"));
    ~TGamepad() override;
    TGamepad(const TGamepad&) = delete;
    TGamepad& operator=(const TGamepad&) = delete;

    // Whether the player wants the pads played: MUBRA_GAMEPAD=off in the
    // environment leaves them to other programs.
    static bool Wanted();

    // The pads open now.
    int Pads() const { return static_cast<int>(Open.size()); }
    // Whether anything of it is counting down: a pad is open, or the
    // devices changed a moment ago.
    bool Looking() const { return Reading.Enabled() || Settling.Enabled(); }

    // The pace of a stick's tilt (SDL's -32768..32767) in -100..100.
    static int PaceOf(int Tilt);

private:
    struct TPad
    {
        _SDL_GameController* Controller = nullptr;
        std::bitset<32> Held;   // by SDL's button numbers
    };

    // Reads what the pads did since the last look and tells the game.
    void Look();
    void Take(const SDL_Event& Event);
    void Add(int Index);
    void Remove(int Id);
    void Button(int Id, int Which, bool Down);
    bool HeldByAny(int Which) const;
    // Every button of Pad let go.
    void LetGo(TPad& Pad, int Id);
    void SetPace(int Pace);
    void FocusChanged(QWindow* Focus);
    void DevicesChanged();

    TForm1& Game;
    const QWidget& Window;
    const QString Devices;
    bool Started = false;
    bool HasKeys = false;
    std::map<int, TPad> Open;   // by SDL's instance id
    int Pace = 0;
    QFileSystemWatcher Watcher;
    // While a pad is open, a look three times a tick; after a change in the
    // devices, a few looks while the system makes the new node ready.
    TEventTimer Reading{this};
    TEventTimer Settling{this};
    int SettlingLooks = 0;
};
