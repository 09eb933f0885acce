// TForm1's best eight on disk: the bytes of "score.scr" and the text of a name.
#include "scores/scorefile.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

constexpr char CodePage[] = "windows-1250";
constexpr char Unknown = '?';
constexpr uint8_t NobodyLength = 6;
constexpr char Nobody[] = "nobody";

// Without a Windows-1250 codec only ASCII, which it shares, gets through.
constexpr uint8_t FirstNonAscii = 0x80;

QString DecodeName(QByteArrayView Bytes)
{
    QStringDecoder Decoder(CodePage, QStringConverter::Flag::Stateless);
    if (Decoder.isValid())
        return Decoder.decode(Bytes);
    QString Text;
    for (const char Byte : Bytes)
        Text += static_cast<uint8_t>(Byte) < FirstNonAscii ? QChar(QLatin1Char(Byte)) : QChar(QChar::ReplacementCharacter);
    return Text;
}

// One character as the player sees it becomes one byte, or "?" when the code
// page has no single byte that reads back as the same character (ICU marks
// some of those with 0x1A, and lone surrogates encode to nothing).
char CharacterByte(QStringView Character)
{
    QStringEncoder Encoder(CodePage, QStringConverter::Flag::Stateless);
    if (!Encoder.isValid())
        return Character.size() == 1 && Character[0].unicode() < FirstNonAscii ? Character[0].toLatin1() : Unknown;
    const QByteArray Byte = Encoder.encode(Character);
    if (Encoder.hasError() || Byte.size() != 1 || DecodeName(Byte) != Character)
        return Unknown;
    return Byte[0];
}

} // namespace

std::optional<TBestEight> TScoreFile::Decode(QByteArrayView Bytes)
{
    if (Bytes.size() < Size)
        return std::nullopt;
    TBestEight Table;
    for (std::size_t K = 1; K <= TBestEight::Last(); ++K) {
        const auto* Record = reinterpret_cast<const uint8_t*>(Bytes.data()) + (K - 1) * RecordSize;
        TScoreEntry& Entry = Table[K];
        Entry.NameLength = std::min<uint8_t>(Record[LengthOffset], TScoreEntry::NameCapacity);
        std::copy_n(Record + NameOffset, TScoreEntry::NameCapacity, Entry.Name.begin());
        Entry.Filler = Record[FillerOffset];
        Entry.Points = static_cast<uint16_t>(Record[PointsOffset] | Record[PointsOffset + 1] << 8);
    }
    return Table;
}

QByteArray TScoreFile::Encode(const TBestEight& Table)
{
    QByteArray Bytes(Size, '\0');
    for (std::size_t K = 1; K <= TBestEight::Last(); ++K) {
        auto* Record = reinterpret_cast<uint8_t*>(Bytes.data()) + (K - 1) * RecordSize;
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
    while (Table[K].Points >= Score && K < Table.Last())
        ++K;
    if (Table[K].Points >= Score)
        return std::nullopt;
    return K;
}

void MakeRoom(TBestEight& Table, std::size_t Rank)
{
    for (std::size_t J = Table.Last(); J > Rank; --J)
        Table[J] = Table[J - 1];
}

QString EntryName(const TScoreEntry& Entry)
{
    const int Length = std::min<int>(Entry.NameLength, TScoreEntry::NameCapacity);
    return DecodeName(QByteArrayView(reinterpret_cast<const char*>(Entry.Name.data()), Length));
}

void SetEntryName(TScoreEntry& Entry, const QString& Typed)
{
    // Composed first, so that a letter typed as base and accent is the one
    // code-page letter it looks like.
    const QString Text = Typed.normalized(QString::NormalizationForm_C);
    QTextBoundaryFinder Characters(QTextBoundaryFinder::Grapheme, Text);
    uint8_t Length = 0;
    qsizetype Start = 0;
    for (qsizetype End = Characters.toNextBoundary(); End != -1 && Length < TScoreEntry::NameCapacity;
         Start = End, End = Characters.toNextBoundary())
        Entry.Name[Length++] = static_cast<uint8_t>(CharacterByte(QStringView(Text).sliced(Start, End - Start)));
    Entry.NameLength = Length;
}

void SetNobody(TScoreEntry& Entry)
{
    Entry.NameLength = NobodyLength;
    std::copy_n(Nobody, NobodyLength, Entry.Name.begin());
    Entry.Points = 0;
}

QString ScoreLine(int Rank, const TScoreEntry& Entry)
{
    // Concatenated, not formatted with arg(): a name may hold "%1".
    return QString::number(Rank) + QStringLiteral(". ") + EntryName(Entry) + QLatin1Char(' ')
           + QString::number(Entry.Points);
}
