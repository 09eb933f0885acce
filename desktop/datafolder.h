#pragma once

#include <QString>

// The folder where an installed game keeps "score.scr": "mubra" in
// $XDG_DATA_HOME where that is an absolute path, else in ~/.local/share.
QString DataFolder();

// Makes Folder with its parents where they are missing and makes it the
// working folder; false when either cannot be done.
bool EnterFolder(const QString& Folder);

// In a build made for installing, enters DataFolder() before the main
// window reads "score.scr", and throws std::runtime_error naming the folder
// (in Language, TCatalogue's) when it cannot. Any other build stays in the folder it was started from.
void EnterDataFolder(int Language);
