// The score file on the desktop: reading it, and writing it in turns with other games.
#include "platform/scorestore.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bytes of one table.
constexpr qint64 TableSize = 96;

// Another game's save takes milliseconds; a lock held longer than this is
// given up on rather than this game's table lost.
constexpr int LockWait = 5000;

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

std::optional<QByteArray> ReadScoreFile(const QString& Name)
{
    QFile File(Name);
    if (!File.open(QIODevice::ReadOnly))
        return std::nullopt;
    return File.read(TableSize);
}

bool UpdateScoreFile(const QString& Name, const std::function<QByteArray(const std::optional<QByteArray>& Now)>& Update)
{
    // Two games closing at once take turns to read, merge and write. A
    // folder that takes no lock file, or a lock held past all reason,
    // leaves the save to go on without one; a lock left by a game that
    // died is taken over.
    QLockFile Lock(Name + QStringLiteral(".lock"));
    Lock.tryLock(LockWait);
    return WriteScoreFile(Name, Update(ReadScoreFile(Name)));
}
