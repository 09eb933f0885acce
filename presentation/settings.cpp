// TForm1's remembered choices: zoom, full screen and sound.
#include "presentation/settings.h"

#include <QSettings>

namespace {

// Load and Save pass the three choices through a QSettings store under the same keys; a missing
// full screen or sound keeps the value a new TSettings starts with.
constexpr char ZoomKey[] = "zoom";
constexpr char FullScreenKey[] = "fullScreen";
constexpr char SoundKey[] = "sound";

// Organisation and application "mubra": ~/.config/mubra/mubra.conf.
constexpr char Name[] = "mubra";

} // namespace

TSettings TSettings::Load()
{
    const QSettings Stored(QString::fromLatin1(Name), QString::fromLatin1(Name));
    TSettings Choices;
    if (Stored.status() != QSettings::NoError)
        return Choices;
    bool Whole = false;
    const int Zoom = Stored.value(ZoomKey).toInt(&Whole);
    // 0 stands for no remembered zoom: text such as "big" or a stored -2 ends there, and
    // OpeningZoom then chooses by the screen.
    Choices.Zoom = Whole && Zoom >= 1 ? Zoom : 0;
    Choices.FullScreen = Stored.value(FullScreenKey, Choices.FullScreen).toBool();
    Choices.Sound = Stored.value(SoundKey, Choices.Sound).toBool();
    return Choices;
}

bool TSettings::Save() const
{
    QSettings Stored(QString::fromLatin1(Name), QString::fromLatin1(Name));
    if (Zoom >= 1)
        Stored.setValue(ZoomKey, Zoom);
    Stored.setValue(FullScreenKey, FullScreen);
    Stored.setValue(SoundKey, Sound);
    // Written out now, so that the status below covers the write too.
    Stored.sync();
    return Stored.status() == QSettings::NoError;
}
