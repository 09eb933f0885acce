// The program's start: the data folder where an installed game keeps its best eight.
#include "desktop/datafolder.h"

#include <QDir>
#include <stdexcept>

#include "game/catalogue.h"
#include "desktop/buildinfo.h"

QString DataFolder()
{
    // The XDG base directories: a relative XDG_DATA_HOME is invalid and
    // ignored, and ~/.local/share is its default.
    const QString Home = qEnvironmentVariable("XDG_DATA_HOME");
    const QString Base = QDir::isAbsolutePath(Home) ? Home : QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(Base + QStringLiteral("/mubra"));
}

bool EnterFolder(const QString& Folder)
{
    return QDir().mkpath(Folder) && QDir::setCurrent(Folder);
}

void EnterDataFolder(int Language)
{
    if constexpr (MubraKeepsScoresInDataFolder) {
        const QString Folder = DataFolder();
        if (!EnterFolder(Folder)) {
            throw std::runtime_error(TCatalogue::Text(Language, TText::Form1FolderFailed, {Folder.toStdString()}));
        }
    }
}
