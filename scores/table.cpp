// TForm1's best eight: loading and saving "score.scr", entering a finished game and showing the table.
#include "presentation/main.h"
#include "scores/dialog.h"
#include "scores/scorefile.h"

#include <QFile>
#include <QLockFile>
#include <QMessageBox>
#include <QSaveFile>
#include <algorithm>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int32_t MostPoints = std::numeric_limits<uint16_t>::max();

// Another game's save takes milliseconds; a lock held longer than this is
// given up on rather than this game's table lost.
constexpr int LockWait = 5000;

QString ScoreFileName()
{
    return QString::fromLatin1(TScoreFile::FileName);
}

// The bytes a table is read from, as the file holds them now; none when it
// cannot be opened. Reading needs no write access.
std::optional<QByteArray> ReadScoreBytes()
{
    QFile File(ScoreFileName());
    if (!File.open(QIODevice::ReadOnly))
        return std::nullopt;
    return File.read(TScoreFile::Size);
}

// The table to write: this game's own, unless another game has written the
// file since this one read it. Then its table, with this game's entries
// entered again in the order they were added; a file that has meanwhile
// become unreadable or short still gets this game's own table.
TBestEight TableToSave(const TBestEight& Own, const std::optional<QByteArray>& Seen,
                       const std::vector<TScoreEntry>& Added)
{
    const std::optional<QByteArray> Now = ReadScoreBytes();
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

// Replacing a file another user owns would make it ours, and replacing one
// with more than one name would cut its other links: such a file is written
// where it is, so that owner, group, mode and links stay.
bool MustWriteInPlace(const QString& Name)
{
    struct stat Info {};
    if (::stat(QFile::encodeName(Name).constData(), &Info) != 0)
        return false;
    return Info.st_uid != ::geteuid() || Info.st_nlink > 1;
}

// Over the old bytes, never truncating first: one write of the whole table,
// then the tail of a longer file cut off. A stop at any moment leaves a file
// whose first records are one whole table, the old or the new.
bool WriteInPlace(const QString& Name, const QByteArray& Bytes)
{
    QFile File(Name);
    return File.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)
           && File.write(Bytes) == Bytes.size() && File.resize(Bytes.size());
}

// The file is replaced only by a complete commit, so a failed save leaves
// the previous one as it was; commit() does not report a failed flush of the
// buffered bytes, hence the explicit flush(). Where the folder takes no new
// file but the file itself is writable, it is written in place.
bool WriteScoreFile(const QString& Name, const QByteArray& Bytes)
{
    if (MustWriteInPlace(Name))
        return WriteInPlace(Name, Bytes);
    QSaveFile File(Name);
    if (File.open(QIODevice::WriteOnly)) {
        if (File.write(Bytes) == Bytes.size() && File.flush() && File.commit())
            return true;
        File.cancelWriting();
        return false;
    }
    return QFile::exists(Name) && WriteInPlace(Name, Bytes);
}

} // namespace

void TForm1::LoadScore()
{
    ScoreFileSeen = ReadScoreBytes();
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
    // Two games closing at once take turns to read, merge and write. A
    // folder that takes no lock file, or a lock held past all reason,
    // leaves the save to go on without one; a lock left by a game that
    // died is taken over.
    const QString Name = ScoreFileName();
    QLockFile Lock(Name + QStringLiteral(".lock"));
    Lock.tryLock(LockWait);

    const TBestEight Table = TableToSave(BestEight, ScoreFileSeen, EntriesAdded);
    const QByteArray Bytes = TScoreFile::Encode(Table);
    if (WriteScoreFile(Name, Bytes)) {
        BestEight = Table;
        ScoreFileSeen = Bytes;
        EntriesAdded.clear();
        ShowBestEight();
        return;
    }
    Lock.unlock();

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
