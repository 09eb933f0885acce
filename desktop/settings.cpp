// TForm1's remembered choices: zoom, full screen, fill, sound and language.
#include "desktop/settings.h"

#include <QSettings>

#include "game/catalogue.h"

namespace {

constexpr char ZoomKey[] = "zoom";
constexpr char FullScreenKey[] = "fullScreen";
constexpr char FillKey[] = "fill";
constexpr char SoundKey[] = "sound";
constexpr char LanguageKey[] = "language";

// Organisation and application "mubra": ~/.config/mubra/mubra.conf.
constexpr char Name[] = "mubra";

} // namespace

TSettings TSettings::Load()
{
    const QSettings Stored(QString::fromLatin1(Name), QString::fromLatin1(Name));
    TSettings Choices;
    // An unreadable store returns the member defaults untouched, so none of its values are half
    // applied.
    if (Stored.status() != QSettings::NoError)
        return Choices;
    bool Whole = false;
    const int Zoom = Stored.value(ZoomKey).toInt(&Whole);
    // A missing, non-numeric or below-one entry becomes 0, the mark for no choice yet: "3" gives
    // 3, while "-2" and "abc" give 0. No upper limit is applied here.
    Choices.Zoom = Whole && Zoom >= 1 ? Zoom : 0;
    // Each fallback is the member's own initial value, so the defaults live only in the struct.
    Choices.FullScreen = Stored.value(FullScreenKey, Choices.FullScreen).toBool();
    Choices.Fill = Stored.value(FillKey, Choices.Fill).toBool();
    Choices.Sound = Stored.value(SoundKey, Choices.Sound).toBool();
    Choices.Language = Stored.value(LanguageKey).toString().toStdString();
    return Choices;
}

bool TSettings::Save() const
{
    QSettings Stored(QString::fromLatin1(Name), QString::fromLatin1(Name));
    // An unset zoom is skipped, which leaves any zoom stored earlier in place.
    if (Zoom >= 1)
        Stored.setValue(ZoomKey, Zoom);
    Stored.setValue(FullScreenKey, FullScreen);
    Stored.setValue(FillKey, Fill);
    Stored.setValue(SoundKey, Sound);
    if (!Language.empty())
        Stored.setValue(LanguageKey, QString::fromStdString(Language));
    // setValue only changes memory; syncing now lets status() report a failed write.
    Stored.sync();
    return Stored.status() == QSettings::NoError;
}

int StartLanguage(std::optional<int> Given, const QStringList& Spoken)
{
    if (Given)
        return *Given;
    if (const std::optional<int> Chosen = TCatalogue::LanguageOf(TSettings::Load().Language))
        return *Chosen;
    // Only the part before the first hyphen counts, in lower case: "cs-CZ" is looked up as "cs".
    for (const QString& Name : Spoken)
        if (const std::optional<int> Known = TCatalogue::LanguageOf(Name.section(QLatin1Char('-'), 0, 0).toLower().toStdString()))
            return *Known;
    return TCatalogue::Slovak;
}
