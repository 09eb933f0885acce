// The gamepads: SDL's game controllers turned into the game's keys and stick.
#include "desktop/gamepad.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/form1.h"
#include "game/gamepad.h"

namespace {

// SDL's buttons by the names the game gives them (game/gamepad.h).
struct TSdlButton
{
    int Button;
    TPadButton Named;
};
constexpr TSdlButton SdlButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, TPadButton::A},
    {SDL_CONTROLLER_BUTTON_B, TPadButton::B},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, TPadButton::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, TPadButton::Right},
    {SDL_CONTROLLER_BUTTON_START, TPadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, TPadButton::Back},
};

// After a change in the devices: how long the system may take to make the
// new node ready for SDL (udev's rules, the node's permissions).
constexpr int SettlingInterval = 250;
constexpr int SettlingCount = 12;

const TPadKey* MappedOf(int Button)
{
    const auto Sdl = std::find_if(std::begin(SdlButtons), std::end(SdlButtons),
                                  [Button](const TSdlButton& Each) { return Each.Button == Button; });
    if (Sdl == std::end(SdlButtons))
        return nullptr;
    return std::find_if(std::begin(PadKeys), std::end(PadKeys),
                        [Sdl](const TPadKey& Each) { return Each.Button == Sdl->Named; });
}

} // namespace

bool TGamepad::Wanted()
{
    return qEnvironmentVariable("MUBRA_GAMEPAD") != QLatin1String("off");
}

TGamepad::TGamepad(TForm1& Game, const QWidget& Window, const QString& Devices)
    : Game(Game)
    , Window(Window)
    , Devices(Devices)
{
    // SIGINT and SIGTERM stay the game's own (desktop/signals.cpp), and the
    // face buttons go by their place, as in the browser's standard mapping,
    // not by the letters a Nintendo pad prints on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    Started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!Started)
        return;

    Reading.SetInterval(TForm1::TickInterval / 3);
    Reading.OnTimer = [this](TEventTimer*, int) { Look(); };
    Settling.SetInterval(SettlingInterval);
    Settling.OnTimer = [this](TEventTimer*, int) {
        if (--SettlingLooks <= 0)
            Settling.SetEnabled(false);
        Look();
    };
    // The folder, or the one it will appear in with the first input device.
    Watcher.addPath(QFileInfo::exists(Devices) ? Devices : QFileInfo(Devices).path());
    connect(&Watcher, &QFileSystemWatcher::directoryChanged, this, [this] { DevicesChanged(); });
    HasKeys = Window.windowHandle() && Window.windowHandle() == QGuiApplication::focusWindow();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* Focus) { FocusChanged(Focus); });
    // The pads plugged in before.
    Look();
}

TGamepad::~TGamepad()
{
    if (!Started)
        return;
    for (const auto& [Id, Pad] : Open)
        SDL_GameControllerClose(Pad.Controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

int TGamepad::PaceOf(int Tilt)
{
    return PadPace(Tilt / 32767.0);
}

void TGamepad::Look()
{
    SDL_PumpEvents();
    SDL_Event Event;
    while (SDL_PeepEvents(&Event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0)
        Take(Event);
    // The joysticks' own events, which the controllers' repeat.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (HasKeys) {
        int Tilt = 0;
        for (const auto& [Id, Pad] : Open) {
            const int Each = SDL_GameControllerGetAxis(Pad.Controller, SDL_CONTROLLER_AXIS_LEFTX);
            if (std::abs(Each) > std::abs(Tilt))
                Tilt = Each;
        }
        SetPace(PaceOf(Tilt));
    }
    Reading.SetEnabled(!Open.empty());
}

void TGamepad::Take(const SDL_Event& Event)
{
    switch (Event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        Add(Event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        Remove(Event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (HasKeys)
            Button(Event.cbutton.which, Event.cbutton.button, Event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default:
        break;
    }
}

void TGamepad::Add(int Index)
{
    SDL_GameController* Controller = SDL_GameControllerOpen(Index);
    if (!Controller)
        return;
    const int Id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Controller));
    // A pad told of twice is opened once.
    if (!Open.emplace(Id, TPad{Controller, {}}).second)
        SDL_GameControllerClose(Controller);
}

void TGamepad::Remove(int Id)
{
    const auto Pad = Open.find(Id);
    if (Pad == Open.end())
        return;
    LetGo(Pad->second, Id);
    SDL_GameControllerClose(Pad->second.Controller);
    Open.erase(Pad);
}

bool TGamepad::HeldByAny(int Which) const
{
    return std::any_of(Open.begin(), Open.end(), [Which](const auto& Pad) { return Pad.second.Held[Which]; });
}

void TGamepad::Button(int Id, int Which, bool Down)
{
    const auto Pad = Open.find(Id);
    const TPadKey* Mapped = MappedOf(Which);
    if (Pad == Open.end() || !Mapped || Pad->second.Held[Which] == Down)
        return;
    // Two pads holding one button are one key held.
    const bool Before = HeldByAny(Which);
    Pad->second.Held[Which] = Down;
    if (HeldByAny(Which) == Before)
        return;
    if (Down)
        Game.FormKeyDown(Mapped->Key, {});
    else if (!Mapped->Once)
        Game.FormKeyUp(Mapped->Key, {});
}

void TGamepad::LetGo(TPad& Pad, int Id)
{
    for (int Which = 0; Which < static_cast<int>(Pad.Held.size()); ++Which)
        if (Pad.Held[Which])
            Button(Id, Which, false);
}

void TGamepad::SetPace(int NewPace)
{
    if (NewPace == Pace)
        return;
    Pace = NewPace;
    Game.FarmerPace(Pace);
}

void TGamepad::FocusChanged(QWindow* Focus)
{
    const bool Now = Focus && Focus == Window.windowHandle();
    if (Now == HasKeys)
        return;
    if (Now) {
        // What the pads did while another window had the keys is dropped.
        Look();
        HasKeys = true;
        Look();
        return;
    }
    for (auto& [Id, Pad] : Open)
        LetGo(Pad, Id);
    SetPace(0);
    HasKeys = false;
}

void TGamepad::DevicesChanged()
{
    // The input devices' folder itself appears with the first device.
    if (!Watcher.directories().contains(Devices) && QFileInfo::exists(Devices))
        Watcher.addPath(Devices);
    SettlingLooks = SettlingCount;
    Settling.SetEnabled(true);
    Look();
}
