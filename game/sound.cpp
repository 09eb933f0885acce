// TForm1's sound: which effects of the game's moments are heard.
#include "game/sound.h"

// Game moments pass Play's checks on state, foreground and gulp spacing before PlayNow tests the
// switch; direct commands meet only the switch. A gulp that passes restarts the spacing even while
// the sound is off.
void TSound::SetOn(bool Value)
{
    if (FOn && !Value)
        Hush();
    FOn = Value;
}

void TSound::Hush()
{
    Front.Hush();
}

void TSound::SetInFront(bool Value)
{
    InFront = Value;
    if (!InFront)
        Hush();
}

void TSound::Play(TEffect Effect)
{
    if (Game != TGameState::Running || !InFront)
        return;
    if (Effect == TEffect::Gulp) {
        const int64_t Now = Front.Clock();
        if (GulpHeard && Now - LastGulp < GulpSpacing)
            return;
        GulpHeard = true;
        LastGulp = Now;
    }
    PlayNow(Effect);
}

void TSound::PlayNow(TEffect Effect)
{
    if (FOn)
        Front.Play(Effect);
}
