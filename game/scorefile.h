#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/onebased.h"
#include "game/entry.h"

// The best eight in rank order, rank 1 the best.
using TBestEight = TOneBased<TScoreEntry, 8>;

// "score.scr": the eight entries in rank order, 12 bytes each, no header.
// A record is the name's length byte, its 8 character bytes (Windows-1250,
// those past the length are leftovers), a filler byte and the points as
// 16-bit little-endian.
struct TScoreFile
{
    static constexpr char FileName[] = "score.scr";
    static constexpr int RecordSize = 12;
    static constexpr int Size = 8 * RecordSize;

    static constexpr int LengthOffset = 0;
    static constexpr int NameOffset = 1;
    static constexpr int FillerOffset = 9;
    static constexpr int PointsOffset = 10;

    // Any bytes at all: fewer than Size give no table, more are read only up
    // to the eighth record. A name length above 8 is read as 8 and the rest
    // of the table stands; every other byte is taken as it is.
    static std::optional<TBestEight> Decode(std::span<const uint8_t> Bytes);

    // Exactly Size bytes, leftovers and fillers included.
    static std::vector<uint8_t> Encode(const TBestEight& Table);
};

// The rank a score earns: the first entry from the top with fewer points,
// in the order the table holds, so that a tie ranks below; none when no
// entry has fewer (a score of 0 or less never enters).
std::optional<std::size_t> RankFor(const TBestEight& Table, int32_t Score);

// Moves the entries from Rank down one place, whole records, from the bottom
// up; the eighth falls out. Table[Rank] still holds what it held.
void MakeRoom(TBestEight& Table, std::size_t Rank);

// The table to write when the file holds Now: Own, unless another game has
// written the file since this one saw it as Seen. Then that game's table,
// with this game's Added entries entered again in the order they were added;
// a file that has meanwhile become unreadable or short still gets Own.
TBestEight TableToSave(const TBestEight& Own, const std::optional<std::vector<uint8_t>>& Seen,
                       const std::vector<TScoreEntry>& Added, const std::optional<std::vector<uint8_t>>& Now);

// The entry's name as the player reads it, in UTF-8; a byte that
// Windows-1250 leaves undefined reads as U+FFFD.
std::string EntryName(const TScoreEntry& Entry);

// Stores the first 8 of the characters a player typed, each as the player
// sees it (UTF-8: a letter with its accents, an emoji sequence). Each becomes
// one Windows-1250 byte, "?" where the code page has no such character.
// Bytes past the new length keep what they held.
void SetEntryName(TScoreEntry& Entry, const std::vector<std::string>& Characters);

// "nobody" with 0 points; only the length, the six letters and the points
// are written, the leftovers and the filler keep what they held.
void SetNobody(TScoreEntry& Entry);

// The label line of a rank, UTF-8: "1. nobody 0".
std::string ScoreLine(int Rank, const TScoreEntry& Entry);
