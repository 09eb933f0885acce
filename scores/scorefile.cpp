// TForm1's best eight as bytes: the records of "score.scr", ranking, the merge and the text of a name.
#include "scores/scorefile.h"

#include <algorithm>
#include <iconv.h>

namespace {

// Converts the eight entries to and from 12-byte records, finds and opens the place of a new
// score, and translates names between single code page bytes and UTF-8. RankFor comes before
// MakeRoom, which leaves the opened place for the caller to fill; TableToSave runs that pair for
// the added entries. Text goes through TConverter, which answers an inexact conversion with no
// value, so that the caller chooses the substitute: "?" when storing, U+FFFD when reading.
constexpr char CodePage[] = "WINDOWS-1250";
constexpr char Unicode[] = "UTF-8";
constexpr char Unknown = '?';
constexpr uint8_t NobodyLength = 6;
constexpr char Nobody[] = "nobody";
constexpr char Replacement[] = "\xEF\xBF\xBD";   // U+FFFD

// One conversion descriptor, closed when done.
class TConverter
{
public:
    TConverter(const char* To, const char* From) : Handle(iconv_open(To, From)) {}
    ~TConverter()
    {
        if (Valid())
            iconv_close(Handle);
    }
    // A copy would close the same descriptor a second time.
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;

    bool Valid() const { return Handle != reinterpret_cast<iconv_t>(-1); }

    // The whole of Input converted; none when any of it has no exact
    // counterpart (a C library that substitutes one counts it as inexact).
    std::optional<std::string> Convert(const std::string& Input)
    {
        if (!Valid())
            return std::nullopt;
        // Returns the descriptor to its initial state, so that a conversion that failed midway
        // leaves nothing behind for this one.
        iconv(Handle, nullptr, nullptr, nullptr, nullptr);
        std::string Output(Input.size() * 4 + 8, '\0');
        char* In = const_cast<char*>(Input.data());
        std::size_t InLeft = Input.size();
        char* Out = Output.data();
        std::size_t OutLeft = Output.size();
        const std::size_t Inexact = iconv(Handle, &In, &InLeft, &Out, &OutLeft);
        // iconv returns the number of inexact conversions, or -1 on an error, which as an unsigned
        // value is not 0 either.
        if (Inexact != 0 || InLeft != 0)
            return std::nullopt;
        Output.resize(Output.size() - OutLeft);
        return Output;
    }

private:
    iconv_t Handle;
};

// One character as the player sees it becomes one byte, or "?" when the code
// page has no single byte that reads back as the same character.
char CharacterByte(TConverter& Encoder, TConverter& Decoder, const std::string& Character)
{
    const std::optional<std::string> Byte = Encoder.Convert(Character);
    // The way back catches a substitute the library did not count: its byte would decode to
    // another character than the one typed.
    if (!Byte || Byte->size() != 1 || Decoder.Convert(*Byte) != Character)
        return Unknown;
    return (*Byte)[0];
}

} // namespace

std::optional<TBestEight> TScoreFile::Decode(std::span<const uint8_t> Bytes)
{
    if (Bytes.size() < static_cast<std::size_t>(Size))
        return std::nullopt;
    TBestEight Table;
    for (std::size_t K = 1; K <= TBestEight::Last(); ++K) {
        // Ranks count from 1 and records from 0: rank 8 starts at byte 84.
        const uint8_t* Record = Bytes.data() + (K - 1) * RecordSize;
        TScoreEntry& Entry = Table[K];
        Entry.NameLength = std::min<uint8_t>(Record[LengthOffset], TScoreEntry::NameCapacity);
        std::copy_n(Record + NameOffset, TScoreEntry::NameCapacity, Entry.Name.begin());
        Entry.Filler = Record[FillerOffset];
        // Low byte first: 0x2C and 0x01 give 0x2C + 256 = 300.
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
    // The loop stops at the last entry whether or not the score beats it, so the test after it
    // decides. With 50, 30, 30, 10 at the top, a score of 30 passes three entries and gets rank 4.
    while (Table[K].Points >= Score && K < Table.Last())
        ++K;
    if (Table[K].Points >= Score)
        return std::nullopt;
    return K;
}

void MakeRoom(TBestEight& Table, std::size_t Rank)
{
    // From the bottom up, so that an entry is copied before it is overwritten: for rank 6, 7 goes
    // to 8, then 6 to 7. The other way round, entry 6 would fill both places.
    for (std::size_t J = Table.Last(); J > Rank; --J)
        Table[J] = Table[J - 1];
}

TBestEight TableToSave(const TBestEight& Own, const std::optional<std::vector<uint8_t>>& Seen,
                       const std::vector<TScoreEntry>& Added, const std::optional<std::vector<uint8_t>>& Now)
{
    // Two empty values are equal as well: a file that was missing then and is missing now gets
    // Own.
    if (Now == Seen)
        return Own;
    std::optional<TBestEight> Table = Now ? TScoreFile::Decode(*Now) : std::nullopt;
    if (!Table)
        return Own;
    // Each rank is sought in the table as the earlier insertions left it; an entry that beats none
    // of the eight any more is left out.
    for (const TScoreEntry& Entry : Added)
        if (const std::optional<std::size_t> Rank = RankFor(*Table, Entry.Points)) {
            MakeRoom(*Table, *Rank);
            (*Table)[*Rank] = Entry;
        }
    return *Table;
}

std::string EntryName(const TScoreEntry& Entry)
{
    TConverter Decoder(Unicode, CodePage);
    const int Length = std::min<int>(Entry.NameLength, TScoreEntry::NameCapacity);
    std::string Name;
    for (int I = 0; I < Length; ++I) {
        const auto Byte = static_cast<char>(Entry.Name[static_cast<std::size_t>(I)]);
        // Below 0x80 both encodings agree, so these letters are readable even when the converter
        // could not be opened.
        if (static_cast<uint8_t>(Byte) < 0x80) {
            Name += Byte;
            continue;
        }
        // Converted byte by byte, so that one without a counterpart costs only its own place in
        // the name.
        const std::optional<std::string> Character = Decoder.Convert(std::string(1, Byte));
        Name += Character ? *Character : Replacement;
    }
    return Name;
}

void SetEntryName(TScoreEntry& Entry, const std::vector<std::string>& Characters)
{
    // When either converter cannot be opened, every stored character becomes "?".
    TConverter Encoder(CodePage, Unicode);
    TConverter Decoder(Unicode, CodePage);
    uint8_t Length = 0;
    for (const std::string& Character : Characters) {
        if (Length == TScoreEntry::NameCapacity)
            break;
        Entry.Name[Length++] = static_cast<uint8_t>(CharacterByte(Encoder, Decoder, Character));
    }
    Entry.NameLength = Length;
}

void SetNobody(TScoreEntry& Entry)
{
    Entry.NameLength = NobodyLength;
    // Without the terminating zero, which would overwrite the seventh name byte.
    std::copy_n(Nobody, NobodyLength, Entry.Name.begin());
    Entry.Points = 0;
}

std::string ScoreLine(int Rank, const TScoreEntry& Entry)
{
    return std::to_string(Rank) + ". " + EntryName(Entry) + " " + std::to_string(Entry.Points);
}
