#pragma once

#include <QString>
#include <string>
#include <vector>

// A typed name as the characters the player sees, each in UTF-8: composed
// first, so that a letter typed as base and accent is the one letter it
// looks like, then split where Qt finds the boundaries of what reads as one
// character (a letter with its accents, a surrogate pair, an emoji sequence).
std::vector<std::string> TypedCharacters(const QString& Typed);
