// TForm1's best eight: loading and saving "score.scr", entering a finished game and showing the table.
#include "presentation/main.h"
#include "scores/dialog.h"
#include "scores/scorefile.h"

#include <QFile>
#include <QMessageBox>
#include <QSaveFile>
#include <algorithm>
#include <limits>

namespace {

constexpr int32_t MostPoints = std::numeric_limits<uint16_t>::max();

QString ScoreFileName()
{
    return QString::fromLatin1(TScoreFile::FileName);
}

} // namespace

void TForm1::LoadScore()
{
    // Reading needs no write access: a read-only file still shows its table.
    QFile File(ScoreFileName());
    std::optional<TBestEight> Table;
    if (File.open(QIODevice::ReadOnly))
        Table = TScoreFile::Decode(File.read(TScoreFile::Size));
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
    // The file is replaced only by a complete commit, so a failed save leaves
    // the previous one as it was. commit() does not report a failed flush of
    // the buffered bytes, hence the explicit flush().
    QSaveFile File(ScoreFileName());
    const QByteArray Bytes = TScoreFile::Encode(BestEight);
    if (File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size() && File.flush() && File.commit())
        return;
    File.cancelWriting();

    // The application's title is the main window's.
    QMessageBox Box(QMessageBox::Warning, windowTitle(),
                    QStringLiteral("Nemôžem uložiť score osem najlepších !!!"), QMessageBox::Ok, this);
    Box.setTextFormat(Qt::PlainText);
    Box.exec();
}

void TForm1::CheckScore()
{
    // The first entry from the top with fewer points than the score, in the
    // order the table holds; a tie ranks below, and 0 or less never enters.
    std::size_t K = 1;
    while (BestEight[K].Points >= Score && K < BestEight.Last())
        ++K;
    if (BestEight[K].Points >= Score)
        return;

    if (Form2)
        Form2->exec();

    for (std::size_t J = BestEight.Last(); J > K; --J)
        BestEight[J] = BestEight[J - 1];
    SetEntryName(BestEight[K], Form2 ? Form2->Edit1.text() : QString());
    // A score past what the record holds keeps the rank it earned and is
    // stored as the most the record holds, not wrapped to its low 16 bits.
    BestEight[K].Points = static_cast<uint16_t>(std::min(Score, MostPoints));
    ShowBestEight();
}

void TForm1::ShowBestEight()
{
    // After FormClose has released the labels there is nothing to show.
    for (std::size_t K = 1; K <= BestEight.Last(); ++K)
        if (QLabel* Label = ScoreLabels[K])
            Label->setText(ScoreLine(static_cast<int>(K), BestEight[K]));
}
