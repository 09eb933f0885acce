// Fuzzes how TForm1's best eight are read from "score.scr" and how a typed name is stored.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/scorefile.h"
#include "desktop/typed.h"

namespace {

// Any input yields a table exactly when it holds 96 bytes, and that table
// writes back the bytes it came from, a name length above 8 written as 8.
void CheckTable(const uint8_t* Data, std::size_t Size)
{
    const std::optional<TBestEight> Table = TScoreFile::Decode(std::span(Data, Size));
    if (Table.has_value() != (Size >= static_cast<std::size_t>(TScoreFile::Size)))
        std::abort();
    if (!Table)
        return;

    const std::vector<uint8_t> Encoded = TScoreFile::Encode(*Table);
    if (Encoded.size() != static_cast<std::size_t>(TScoreFile::Size))
        std::abort();
    for (int I = 0; I < TScoreFile::Size; ++I) {
        uint8_t Expected = Data[I];
        if (I % TScoreFile::RecordSize == TScoreFile::LengthOffset && Expected > TScoreEntry::NameCapacity)
            Expected = TScoreEntry::NameCapacity;
        if (Encoded[static_cast<std::size_t>(I)] != Expected)
            std::abort();
    }
    for (std::size_t K = 1; K <= TBestEight::Last(); ++K)
        if (EntryName((*Table)[K]).empty() != ((*Table)[K].NameLength == 0))
            std::abort();
}

// The same bytes as UTF-16, lone surrogates and all, typed as a name: it
// never takes more than 8 bytes and leaves the bytes past it alone.
void CheckTypedName(const uint8_t* Data, std::size_t Size)
{
    QString Typed(static_cast<qsizetype>(Size / sizeof(char16_t)), Qt::Uninitialized);
    std::memcpy(Typed.data(), Data, static_cast<std::size_t>(Typed.size()) * sizeof(char16_t));
    TScoreEntry Entry;
    Entry.Name.fill(0xA5);
    SetEntryName(Entry, TypedCharacters(Typed));
    if (Entry.NameLength > TScoreEntry::NameCapacity || (Typed.isEmpty() && Entry.NameLength != 0))
        std::abort();
    for (std::size_t I = Entry.NameLength; I < Entry.Name.size(); ++I)
        if (Entry.Name[I] != 0xA5)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size)
{
    CheckTable(Data, Size);
    CheckTypedName(Data, Size);
    return 0;
}
