// TForm1's sound: which effects of the game's moments are heard.
#include "platform/sound.h"

#include "platform/soundserver.h"

// Filters effects on their way out: Play checks Live and the gulp spacing, then PlayNow checks the
// switch and prefers Output to the server.
TSound::TSound()
{
    Steady.start();
    Clock = [this] { return Steady.elapsed(); };
}

TSound::~TSound() = default;

void TSound::SetOn(bool Value)
{
    if (FOn && !Value)
        Hush();
    FOn = Value;
}

void TSound::Hush()
{
    if (Output) {
        if (OutputHush)
            OutputHush();
    } else if (Server) {
        Server->Hush();
    }
}

void TSound::Play(TEffect Effect)
{
    if (!Live || !Live())
        return;
    if (Effect == TEffect::Gulp) {
        const int64_t Now = Clock();
        // Gulps 150 ms apart are dropped, 225 ms apart pass; a dropped one leaves LastGulp alone,
        // so spacing counts from the last accepted gulp.
        if (Now - LastGulp < GulpSpacing)
            return;
        LastGulp = Now;
    }
    PlayNow(Effect);
}

void TSound::PlayNow(TEffect Effect)
{
    if (!FOn)
        return;
    if (Output)
        Output(Effect);
    else if (Server)
        Server->Play(Effect);
}

void TSound::Connect()
{
    if (!Server)
        Server = std::make_unique<TSoundServer>();
}
