// TForm1's best eight: loading and saving "score.scr", entering a finished game and showing the table.
#include "platform/scorestore.h"
#include "presentation/main.h"
#include "scores/dialog.h"
#include "scores/scorefile.h"

#include <QMessageBox>
#include <algorithm>
#include <limits>

namespace {

constexpr int32_t MostPoints = std::numeric_limits<uint16_t>::max();

QString ScoreFileName()
{
    return QString::fromLatin1(TScoreFile::FileName);
}

// The table to write: this game's own, unless another game has written the
// file since this one read it (it holds Now). Then its table, with this
// game's entries entered again in the order they were added; a file that has
// meanwhile become unreadable or short still gets this game's own table.
TBestEight TableToSave(const TBestEight& Own, const std::optional<QByteArray>& Seen,
                       const std::optional<QByteArray>& Now, const std::vector<TScoreEntry>& Added)
{
    if (Now == Seen)
        return Own;
    std::optional<TBestEight> Table = Now ? TScoreFile::Decode(*Now) : std::nullopt;
    if (!Table)
        return Own;
    for (const TScoreEntry& Entry : Added)
        if (const std::optional<std::size_t> Rank = RankFor(*Table, Entry.Points)) {
            MakeRoom(*Table, *Rank);
            (*Table)[*Rank] = Entry;
        }
    return *Table;
}

} // namespace

void TForm1::LoadScore()
{
    ScoreFileSeen = ReadScoreFile(ScoreFileName(), TScoreFile::Size);
    std::optional<TBestEight> Table = ScoreFileSeen ? TScoreFile::Decode(*ScoreFileSeen) : std::nullopt;
    if (!Table) {
        // Silently the default table; the labels keep their designed lines.
        for (TScoreEntry& Entry : BestEight)
            SetNobody(Entry);
        return;
    }
    BestEight = *Table;
    ShowBestEight();
}

void TForm1::SaveScore()
{
    // Two games closing at once take turns to read, merge and write.
    TBestEight Table = BestEight;
    QByteArray Bytes;
    if (UpdateScoreFile(ScoreFileName(), TScoreFile::Size, [&](const std::optional<QByteArray>& Now) {
            Table = TableToSave(BestEight, ScoreFileSeen, Now, EntriesAdded);
            Bytes = TScoreFile::Encode(Table);
            return Bytes;
        })) {
        BestEight = Table;
        ScoreFileSeen = Bytes;
        EntriesAdded.clear();
        ShowBestEight();
        return;
    }

    // The application's title is the main window's.
    QMessageBox Box(QMessageBox::Warning, windowTitle(),
                    QStringLiteral("Nemôžem uložiť score osem najlepších !!!"), QMessageBox::Ok, this);
    Box.setTextFormat(Qt::PlainText);
    Box.exec();
}

void TForm1::CheckScore()
{
    const std::optional<std::size_t> Rank = RankFor(BestEight, Score);
    if (!Rank)
        return;

    if (Form2) {
        PlaceOverGame(*Form2, TForm2::FormPlace);
        Form2->exec();
    }

    const std::size_t K = *Rank;
    MakeRoom(BestEight, K);
    SetEntryName(BestEight[K], Form2 ? Form2->Edit1.text() : QString());
    // A score past what the record holds keeps the rank it earned and is
    // stored as the most the record holds, not wrapped to its low 16 bits.
    BestEight[K].Points = static_cast<uint16_t>(std::min(Score, MostPoints));
    EntriesAdded.push_back(BestEight[K]);
    ShowBestEight();
}

void TForm1::ShowBestEight()
{
    // After FormClose has released the labels there is nothing to show.
    for (std::size_t K = 1; K <= BestEight.Last(); ++K)
        if (QLabel* Label = ScoreLabels[K])
            Label->setText(ScoreLine(static_cast<int>(K), BestEight[K]));
}
