// The main window's sound: the remembered choice, the M key and the sound server.
#include <QKeyEvent>

#include "desktop/soundserver.h"
#include "desktop/mainwindow.h"
#include "desktop/settings.h"

void TMainWindow::SoundCreate()
{
    Form1.InitSoundOn(TSettings::Load().Sound);
}

bool TMainWindow::SoundKey(const QKeyEvent* Event)
{
    // M switches the sound, with any modifiers, like the game's other keys;
    // holding it down switches it once.
    if (VirtualKey(*Event) != TForm1::KeyM)
        return false;
    if (Event->isAutoRepeat())
        return true;
    TSettings Choices = TSettings::Load();
    Choices.Sound = !Form1.SoundOn();
    Choices.Save();
    Form1.SetSoundOn(Choices.Sound);
    return true;
}

void TMainWindow::ConnectSound()
{
    // Until then, and whenever there is no server, effects are not heard.
    if (!Server)
        Server = std::make_unique<TSoundServer>();
}

void TMainWindow::Play(TEffect Effect)
{
    if (Server)
        Server->Play(Effect);
}

void TMainWindow::Hush()
{
    if (Server)
        Server->Hush();
}
