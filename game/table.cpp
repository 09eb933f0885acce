// TForm1's best eight: loading and saving "score.scr", entering a finished game and showing the table.
#include <algorithm>
#include <limits>

#include "game/form1.h"
#include "game/scorefile.h"

namespace {

constexpr int32_t MostPoints = std::numeric_limits<uint16_t>::max();

} // namespace

void TForm1::LoadScore()
{
    ScoreFileSeen = Front.ReadScoreFile();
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
    // The front takes turns with other games closing at once; this game's
    // entries go into whatever table the file holds by then.
    TBestEight Table;
    TBytes Written;
    const bool Saved = Front.UpdateScoreFile([&](const std::optional<TBytes>& Now) {
        Table = TableToSave(BestEight, ScoreFileSeen, EntriesAdded, Now);
        Written = TScoreFile::Encode(Table);
        return Written;
    });
    if (Saved) {
        BestEight = Table;
        ScoreFileSeen = Written;
        EntriesAdded.clear();
        ShowBestEight();
        return;
    }
    Front.ShowMessage(Text(TText::Form1SaveFailed));
}

void TForm1::CheckScore()
{
    NameRank = RankFor(BestEight, Score);
    if (!NameRank)
        return;
    NameScore = Score;
    Front.AskName();
}

void TForm1::NameEntered(const std::vector<std::string>& Characters)
{
    if (!NameRank)
        return;
    const std::size_t K = *NameRank;
    NameRank.reset();
    MakeRoom(BestEight, K);
    SetEntryName(BestEight[K], Characters);
    // A score past what the record holds keeps the rank it earned and is
    // stored as the most the record holds, not wrapped to its low 16 bits.
    BestEight[K].Points = static_cast<uint16_t>(std::min(NameScore, MostPoints));
    EntriesAdded.push_back(BestEight[K]);
    ShowBestEight();
}

TBytes TForm1::BestEightBytes() const
{
    return TScoreFile::Encode(BestEight);
}

void TForm1::ShowBestEight()
{
    // After FormClose has released the labels there is nothing to show.
    if (ScoreLabels[1] == 0)
        return;
    std::array<std::string, 8> Lines;
    for (std::size_t K = 1; K <= BestEight.Last(); ++K)
        Lines[K - 1] = ScoreLine(static_cast<int>(K), BestEight[K]);
    Front.BestEightChanged(Lines);
}
