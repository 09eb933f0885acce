// The best eight's file shared by several games: taking turns on the file itself, and writes that keep its access.
#include "desktop/scorestore.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <utility>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

// Another game's save takes milliseconds; a game that holds the file longer
// (stopped, or on a hung network folder) is given up on rather than this
// game's table lost: the save goes on without its turn.
constexpr std::chrono::milliseconds LockWait{5000};
constexpr std::chrono::milliseconds LockPoll{10};

// Each time the name is found to refer to another file after the wait, a
// game has replaced it meanwhile; this many in one save is no game.
constexpr int MostReopens = 100;

// The file's access ACL as the kernel stores it, copied whole.
constexpr char AclAttribute[] = "system.posix_acl_access";

// A plain file's open descriptor, closed (and so unlocked) with its scope.
// O_NONBLOCK: a pipe or a device in the file's place is never waited on.
class TDescriptor
{
public:
    TDescriptor() = default;
    TDescriptor(const QByteArray& Path, int Flags, mode_t Mode = 0)
        : Fd(::open(Path.constData(), Flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, Mode)), Error(Fd < 0 ? errno : 0)
    {
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    TDescriptor& operator=(TDescriptor&& Other) noexcept
    {
        std::swap(Fd, Other.Fd);
        std::swap(Error, Other.Error);
        return *this;
    }
    ~TDescriptor()
    {
        if (Fd >= 0)
            ::close(Fd);
    }

    int Fd = -1;
    int Error = 0;   // why it could not be opened, taken before a close can change errno
};

bool IsPlainFile(int Fd, struct stat& Info)
{
    return ::fstat(Fd, &Info) == 0 && S_ISREG(Info.st_mode);
}

// Waits for the lock (LOCK_SH or LOCK_EX) until Deadline. False without it:
// the wait ran out, or the file system keeps no such locks.
bool TakeTurn(int Fd, int Operation, TClock::time_point Deadline)
{
    for (;;) {
        if (::flock(Fd, Operation | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || TClock::now() >= Deadline)
            return false;
        std::this_thread::sleep_for(LockPoll);
    }
}

// Whether Path still names the file open as Fd: a game that replaces the
// file renames a new one over it, and the turn taken on the old one is then
// no turn on the file.
bool StillNamed(int Fd, const QByteArray& Path)
{
    struct stat Open {};
    struct stat Named {};
    return ::fstat(Fd, &Open) == 0 && ::stat(Path.constData(), &Named) == 0 && Open.st_dev == Named.st_dev
           && Open.st_ino == Named.st_ino;
}

std::optional<QByteArray> ReadFrom(int Fd, qint64 Size)
{
    QByteArray Bytes(Size, Qt::Uninitialized);
    qint64 Done = 0;
    while (Done < Size) {
        const ssize_t Read = ::pread(Fd, Bytes.data() + Done, static_cast<size_t>(Size - Done), Done);
        if (Read < 0 && errno == EINTR)
            continue;
        if (Read < 0)
            return std::nullopt;
        if (Read == 0)
            break;
        Done += Read;
    }
    Bytes.truncate(Done);
    return Bytes;
}

// Over the old bytes, never truncating first: one write of the whole table,
// then the tail of a longer file cut off, then to the disk. A stop at any
// moment leaves a file whose first records are one whole table, the old or
// the new.
bool WriteInPlace(int Fd, const QByteArray& Bytes)
{
    qint64 Done = 0;
    while (Done < Bytes.size()) {
        const ssize_t Written =
            ::pwrite(Fd, Bytes.constData() + Done, static_cast<size_t>(Bytes.size() - Done), Done);
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written <= 0)
            return false;
        Done += Written;
    }
    return ::ftruncate(Fd, Bytes.size()) == 0 && ::fsync(Fd) == 0;
}

// Gives the new file New the old one's group, ACL and mode bits (its owner
// is ours, as the old one's). False where that is not permitted, as for a
// group this user is not in.
bool KeepAccess(int Old, int New, const struct stat& Info)
{
    struct stat Made {};
    if (::fstat(New, &Made) != 0)
        return false;
    if (Made.st_gid != Info.st_gid && ::fchown(New, static_cast<uid_t>(-1), Info.st_gid) != 0)
        return false;
    // A new file may have taken the folder's default ACL; it gets the old
    // file's, or none where that had none.
    const ssize_t Length = ::fgetxattr(Old, AclAttribute, nullptr, 0);
    if (Length >= 0) {
        QByteArray Acl(Length, Qt::Uninitialized);
        const ssize_t Read = ::fgetxattr(Old, AclAttribute, Acl.data(), static_cast<size_t>(Length));
        if (Read < 0 || ::fsetxattr(New, AclAttribute, Acl.constData(), static_cast<size_t>(Read), 0) != 0)
            return false;
    } else if (errno == ENODATA) {
        if (::fremovexattr(New, AclAttribute) != 0 && errno != ENODATA && errno != ENOTSUP)
            return false;
    } else if (errno != ENOTSUP) {
        return false;
    }
    // After the ACL, whose mask stands for the group's bits: both the old ones.
    return ::fchmod(New, Info.st_mode & 07777) == 0;
}

// Replacing a file of another user would make it ours, and replacing one
// with more than one name would cut its other links: such a file is written
// where it is.
bool MustWriteInPlace(const struct stat& Info)
{
    return Info.st_uid != ::geteuid() || Info.st_nlink > 1;
}

// The file is replaced only by a complete commit, so a failed save leaves
// the previous one as it was; commit() does not report a failed flush of the
// buffered bytes, hence the explicit flush(). Where the folder takes no new
// file, or the new one cannot be given the old one's access, the file is
// written in place.
bool Replace(const QString& Name, int Fd, const struct stat& Info, const QByteArray& Bytes)
{
    QSaveFile File(Name);
    if (!File.open(QIODevice::WriteOnly))
        return WriteInPlace(Fd, Bytes);
    if (File.handle() < 0 || !KeepAccess(Fd, File.handle(), Info)) {
        File.cancelWriting();
        return WriteInPlace(Fd, Bytes);
    }
    if (File.write(Bytes) == Bytes.size() && File.flush() && File.commit())
        return true;
    File.cancelWriting();
    return false;
}

} // namespace

std::optional<QByteArray> ReadScoreFile(const QString& Name, qint64 Size)
{
    const TDescriptor File(QFile::encodeName(Name), O_RDONLY);
    struct stat Info {};
    if (File.Fd < 0 || !IsPlainFile(File.Fd, Info))
        return std::nullopt;
    // Past the wait the bytes are read all the same: the start of a game is
    // not held up by one that does not let go.
    TakeTurn(File.Fd, LOCK_SH, TClock::now() + LockWait);
    return ReadFrom(File.Fd, Size);
}

bool UpdateScoreFile(const QString& Name, qint64 Size,
                     const std::function<QByteArray(const std::optional<QByteArray>& Now)>& Update)
{
    const QByteArray Path = QFile::encodeName(Name);
    const TClock::time_point Deadline = TClock::now() + LockWait;
    TDescriptor File;
    bool Created = false;
    for (int Opened = 0;; ++Opened) {
        if (Opened == MostReopens)
            return false;
        // For writing: a file this user may not write cannot be saved in any way.
        File = TDescriptor(Path, O_RDWR);
        Created = false;
        if (File.Error == ENOENT) {
            // Of two first saves one creates the file, the other opens it.
            File = TDescriptor(Path, O_RDWR | O_CREAT | O_EXCL, 0666);
            Created = File.Fd >= 0;
            if (File.Error == EEXIST)
                continue;
        }
        if (File.Fd < 0)
            return false;
        TakeTurn(File.Fd, LOCK_EX, Deadline);
        if (StillNamed(File.Fd, Path))
            break;
    }

    struct stat Info {};
    if (!IsPlainFile(File.Fd, Info))
        return false;
    const std::optional<QByteArray> Held = ReadFrom(File.Fd, Size);
    if (!Held)
        return false;
    // A file this save created, and that no other game has written since,
    // held no table: it is written in place, ours as the replacement would be.
    const bool Fresh = Created && Held->isEmpty();
    const QByteArray Bytes = Update(Fresh ? std::nullopt : Held);
    if (!Fresh && Bytes == *Held && Info.st_size == Bytes.size())
        return true;

    const bool Written = Fresh || MustWriteInPlace(Info) ? WriteInPlace(File.Fd, Bytes)
                                                         : Replace(Name, File.Fd, Info, Bytes);
    if (!Written && Fresh)
        ::unlink(Path.constData());
    return Written;
}
