// TForm1's sound commands: the remembered choice and the M key.
#include <QGuiApplication>
#include <QKeyEvent>

#include "presentation/main.h"
#include "presentation/settings.h"

void TForm1::SoundCreate()
{
    Sound.SetOn(TSettings::Load().Sound);
    // The game's moments sound only while a game runs: not before the first
    // one, not after a cow has died, not paused, not behind another application.
    Sound.Live = [this] { return DXTimer1.Enabled() && !DXTimer1.Halted(); };
    // What is still playing stops when another application comes in front,
    // as it does on a pause (the P key).
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState State) {
        if (State != Qt::ApplicationActive)
            Sound.Hush();
    });
}

bool TForm1::SoundKey(const QKeyEvent* Event)
{
    // M switches the sound, with any modifiers, like the game's other keys;
    // holding it down switches it once. Switched on, a plink says so.
    if (Event->key() != Qt::Key_M)
        return false;
    if (Event->isAutoRepeat())
        return true;
    Sound.SetOn(!Sound.On());
    TSettings Choices = TSettings::Load();
    Choices.Sound = Sound.On();
    Choices.Save();
    Sound.PlayNow(TEffect::Plink);
    return true;
}
