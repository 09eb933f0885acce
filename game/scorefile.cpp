// TForm1's best eight as bytes: the records of "score.scr", ranking, the merge and the text of a name.
#include "game/scorefile.h"

#include <algorithm>

#include "game/codepage.h"

namespace {

// Turns the score file's bytes into a table and back, ranks a score in it, and merges this game's
// entries into a table that another game wrote meanwhile. Names stay single code-page bytes inside
// an entry and pass through the shared upper-half table only when they are shown or stored.
// Entering a score takes three steps in order: RankFor finds the place, MakeRoom shifts the
// entries below it, and the caller overwrites the place.
constexpr char Unknown = '?';
constexpr uint8_t NobodyLength = 6;
constexpr char Nobody[] = "nobody";
constexpr char Replacement[] = "\xEF\xBF\xBD";   // U+FFFD
constexpr uint8_t FirstUpper = 0x80;

// Read from the platform once, when the first name is read or stored.
const TUpperHalf& UpperHalf()
{
    static const TUpperHalf Half = CodePageUpperHalf();
    return Half;
}

// A byte as the player reads it, U+FFFD where the code page has nothing.
std::string CharacterOf(uint8_t Byte)
{
    if (Byte < FirstUpper)
        return std::string(1, static_cast<char>(Byte));
    const std::string& Character = UpperHalf()[Byte - FirstUpper];
    return Character.empty() ? Replacement : Character;
}

// One character as the player sees it becomes one byte, or "?" when the code
// page has no single byte that reads back as the same character.
uint8_t ByteOf(const std::string& Character)
{
    if (Character.size() == 1 && static_cast<uint8_t>(Character[0]) < FirstUpper)
        return static_cast<uint8_t>(Character[0]);
    // Caught before the search: an empty string in the table marks an undefined byte, so the
    // search would match it and store that byte.
    if (Character.empty())
        return Unknown;
    const TUpperHalf& Half = UpperHalf();
    const auto Found = std::find(Half.begin(), Half.end(), Character);
    // The position in the table is the distance from 0x80: a match at index 10 becomes byte 0x8A.
    return Found == Half.end() ? Unknown : static_cast<uint8_t>(FirstUpper + (Found - Half.begin()));
}

} // namespace

std::optional<TBestEight> TScoreFile::Decode(std::span<const uint8_t> Bytes)
{
    if (Bytes.size() < static_cast<std::size_t>(Size))
        return std::nullopt;
    TBestEight Table;
    for (std::size_t K = 1; K <= TBestEight::Last(); ++K) {
        const uint8_t* Record = Bytes.data() + (K - 1) * RecordSize;
        TScoreEntry& Entry = Table[K];
        Entry.NameLength = std::min<uint8_t>(Record[LengthOffset], TScoreEntry::NameCapacity);
        std::copy_n(Record + NameOffset, TScoreEntry::NameCapacity, Entry.Name.begin());
        Entry.Filler = Record[FillerOffset];
        // Low byte first: 0x2C followed by 0x01 gives 0x012C, 300 points.
        Entry.Points = static_cast<uint16_t>(Record[PointsOffset] | Record[PointsOffset + 1] << 8);
    }
    return Table;
}

std::vector<uint8_t> TScoreFile::Encode(const TBestEight& Table)
{
    std::vector<uint8_t> Bytes(Size, 0);
    for (std::size_t K = 1; K <= TBestEight::Last(); ++K) {
        uint8_t* Record = Bytes.data() + (K - 1) * RecordSize;
        const TScoreEntry& Entry = Table[K];
        Record[LengthOffset] = std::min<uint8_t>(Entry.NameLength, TScoreEntry::NameCapacity);
        std::copy_n(Entry.Name.begin(), TScoreEntry::NameCapacity, Record + NameOffset);
        Record[FillerOffset] = Entry.Filler;
        Record[PointsOffset] = static_cast<uint8_t>(Entry.Points & 0xFF);
        Record[PointsOffset + 1] = static_cast<uint8_t>(Entry.Points >> 8);
    }
    return Bytes;
}

std::optional<std::size_t> RankFor(const TBestEight& Table, int32_t Score)
{
    // Points are compared as unsigned values against the full signed score.
    std::size_t K = 1;
    // Stops at the eighth entry whether or not it has fewer points, so the test after the loop
    // must look at it again. With 900, 500 and 300 at the top, a score of 500 passes the first two
    // and gets rank 3.
    while (Table[K].Points >= Score && K < Table.Last())
        ++K;
    if (Table[K].Points >= Score)
        return std::nullopt;
    return K;
}

void MakeRoom(TBestEight& Table, std::size_t Rank)
{
    // Bottom up, so that each entry is copied before it is overwritten; top down would spread the
    // entry at Rank over all places below. For rank 8 nothing moves.
    for (std::size_t J = Table.Last(); J > Rank; --J)
        Table[J] = Table[J - 1];
}

TBestEight TableToSave(const TBestEight& Own, const std::optional<std::vector<uint8_t>>& Seen,
                       const std::vector<TScoreEntry>& Added, const std::optional<std::vector<uint8_t>>& Now)
{
    // Two absent files also compare equal, so a first save with no file on either occasion writes
    // Own.
    if (Now == Seen)
        return Own;
    std::optional<TBestEight> Table = Now ? TScoreFile::Decode(*Now) : std::nullopt;
    if (!Table)
        return Own;
    // Each entry is ranked by its stored points against the table as the earlier ones left it; one
    // that no longer beats any entry is dropped.
    for (const TScoreEntry& Entry : Added)
        if (const std::optional<std::size_t> Rank = RankFor(*Table, Entry.Points)) {
            MakeRoom(*Table, *Rank);
            (*Table)[*Rank] = Entry;
        }
    return *Table;
}

std::string EntryName(const TScoreEntry& Entry)
{
    const int Length = std::min<int>(Entry.NameLength, TScoreEntry::NameCapacity);
    std::string Name;
    for (int I = 0; I < Length; ++I)
        Name += CharacterOf(Entry.Name[static_cast<std::size_t>(I)]);
    return Name;
}

void SetEntryName(TScoreEntry& Entry, const std::vector<std::string>& Characters)
{
    uint8_t Length = 0;
    for (const std::string& Character : Characters) {
        if (Length == TScoreEntry::NameCapacity)
            break;
        Entry.Name[Length++] = ByteOf(Character);
    }
    Entry.NameLength = Length;
}

void SetNobody(TScoreEntry& Entry)
{
    Entry.NameLength = NobodyLength;
    // Copies the six letters without the terminating zero, since the length byte alone ends a
    // name.
    std::copy_n(Nobody, NobodyLength, Entry.Name.begin());
    Entry.Points = 0;
}

std::string ScoreLine(int Rank, const TScoreEntry& Entry)
{
    return std::to_string(Rank) + ". " + EntryName(Entry) + " " + std::to_string(Entry.Points);
}
