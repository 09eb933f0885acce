#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The best eight's file as several games share it, in one folder or across
// accounts. Games take turns on the file itself: an advisory lock on an open
// descriptor of it, which needs no write permission on its folder and ends
// with the process that holds it.

// The first Size bytes the file Name holds (fewer where it is shorter),
// read while no other game writes it; none where it is missing, cannot be
// read or is not a plain file.
std::optional<QByteArray> ReadScoreFile(const QString& Name, qint64 Size);

// Waits for any other game saving Name (a few seconds at most), reads the
// first Size bytes it holds now (none where there is no file yet) and
// writes Update(Now) there. Bytes the file holds already are not written
// again. Otherwise the file keeps its owner, group, mode and ACL, is forced
// to the disk, and a stop at any moment leaves the old table or the new one;
// a missing file is created. False where it could not be written: the file
// then holds the bytes it held, and one created for this save is removed.
bool UpdateScoreFile(const QString& Name, qint64 Size,
                     const std::function<QByteArray(const std::optional<QByteArray>& Now)>& Update);
