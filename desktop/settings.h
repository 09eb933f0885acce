#pragma once

#include <QLocale>
#include <QStringList>
#include <optional>
#include <string>

// The player's choices beyond the original game, remembered between runs in
// the desktop's per-user settings (~/.config/mubra/mubra.conf). A file that
// cannot be read gives the defaults, one that cannot be written only loses
// the remembering: the game plays on either way.
struct TSettings
{
    int Zoom = 0;             // whole zoom factor; 0 until the player has chosen one
    bool FullScreen = false;
    bool Fill = true;         // sharp scaling fills a full screen where whole pixels leave much of it unused
    bool Sound = true;
    std::string Language;     // the catalogue's code ("en"); none until the player has switched

    static TSettings Load();
    // Writes every choice; false when they could not be kept.
    bool Save() const;
};

// The language a run starts in (TCatalogue's): Given, else the one last
// switched to, else the first of Spoken (BCP 47 names, "cs-CZ", the
// player's first) that the game has, else Slovak.
int StartLanguage(std::optional<int> Given, const QStringList& Spoken = QLocale::system().uiLanguages());
