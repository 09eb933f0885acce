#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "game/onebased.h"
#include "scores/entry.h"

// The best eight in rank order, rank 1 the best.
using TBestEight = TOneBased<TScoreEntry, 8>;

// "score.scr": the eight entries in rank order, 12 bytes each, no header.
// A record is the name's length byte, its 8 character bytes (Windows-1250,
// those past the length are leftovers), a filler byte and the points as
// 16-bit little-endian. Needs QtCore only.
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
    static std::optional<TBestEight> Decode(QByteArrayView Bytes);

    // Exactly Size bytes, leftovers and fillers included.
    static QByteArray Encode(const TBestEight& Table);
};

// The rank a score earns: the first entry from the top with fewer points,
// in the order the table holds, so that a tie ranks below; none when no
// entry has fewer (a score of 0 or less never enters).
std::optional<std::size_t> RankFor(const TBestEight& Table, int32_t Score);

// Moves the entries from Rank down one place, whole records, from the bottom
// up; the eighth falls out. Table[Rank] still holds what it held.
void MakeRoom(TBestEight& Table, std::size_t Rank);

// The entry's name as the player reads it.
QString EntryName(const TScoreEntry& Entry);

// Stores the first 8 characters of a typed name, counted as the player sees
// them (a letter with its accents, a surrogate pair or an emoji sequence is one
// character). Each becomes one Windows-1250 byte, "?" where the code page has
// no such character. Bytes past the new length keep what they held.
void SetEntryName(TScoreEntry& Entry, const QString& Typed);

// "nobody" with 0 points; only the length, the six letters and the points
// are written, the leftovers and the filler keep what they held.
void SetNobody(TScoreEntry& Entry);

// The label line of a rank: "1. nobody 0".
QString ScoreLine(int Rank, const TScoreEntry& Entry);
