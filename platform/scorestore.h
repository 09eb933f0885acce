#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The bytes of the score file Name as it holds them now: up to its first
// table; none when it cannot be opened. Reading needs no write access.
std::optional<QByteArray> ReadScoreFile(const QString& Name);

// Takes turns with every other game saving Name, reads what it holds now
// (none when unreadable) and writes Update(Now) there, so that a stop at any
// moment leaves the old bytes or the new; false when it could not be written.
bool UpdateScoreFile(const QString& Name, const std::function<QByteArray(const std::optional<QByteArray>& Now)>& Update);
