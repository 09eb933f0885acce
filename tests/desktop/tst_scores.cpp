// The best eight on the desktop: "score.scr" on disk, shared by games and accounts, the typed name and the name prompt TForm2.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <future>
#include <grp.h>
#include <optional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "desktop/mainwindow.h"
#include "desktop/dialog.h"
#include "desktop/typed.h"
#include "game/scorefile.h"
#include "testkit.h"

namespace {

// Eight plain records, "Anna" 80 down to "Hugo" 10.
QByteArray PlainTable()
{
    return TableBytes({Record("Anna", 80), Record("Boris", 70), Record("Cyril", 60), Record("Dana", 50),
                       Record("Emil", 40), Record("Fero", 30), Record("Gita", 20), Record("Hugo", 10)});
}

QStringList PlainLines()
{
    return {"1. Anna 80", "2. Boris 70", "3. Cyril 60", "4. Dana 50",
            "5. Emil 40", "6. Fero 30", "7. Gita 20", "8. Hugo 10"};
}

QStringList NobodyLines()
{
    QStringList Lines;
    for (int K = 1; K <= 8; ++K)
        Lines << QStringLiteral("%1. nobody 0").arg(K);
    return Lines;
}

void WriteScoreFile(const QByteArray& Bytes)
{
    QFile File(TScoreFile::FileName);
    QVERIFY(File.open(QIODevice::WriteOnly));
    QCOMPARE(File.write(Bytes), Bytes.size());
}

QByteArray ReadScoreFile()
{
    QFile File(TScoreFile::FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// The main window and its name prompt, as the program wires them. Make it
// after the test's working directory is in place: the main window's
// creation loads "score.scr" from there.
struct TWindows
{
    TForm2 Form2;
    TMainWindow Form1;
    TMainWindowProbe Window{Form1};
    TForm1Probe Rules{Window.Form1};

    TWindows() { Window.Form2 = &Form2; }

    QStringList Lines()
    {
        QStringList Texts;
        for (QLabel* Label : {&Window.Label6, &Window.Label7, &Window.Label8, &Window.Label9, &Window.Label10,
                              &Window.Label11, &Window.Label12, &Window.Label13})
            Texts << Label->text();
        return Texts;
    }
};

// Types a name into the prompt and clicks OK.
std::function<void(QWidget*)> TypeAndConfirm(TForm2& Prompt, const QString& Name)
{
    return [&Prompt, Name](QWidget* Modal) {
        QCOMPARE(Modal, &Prompt);
        Prompt.Edit1.clear();
        Type(&Prompt.Edit1, Name);
        QTest::mouseClick(&Prompt.Button1, Qt::LeftButton);
    };
}

// A finished game of Score points, its name typed and confirmed.
void Play(TWindows& Windows, int Score, const QString& Name)
{
    Windows.Rules.Score = Score;
    TModalHandler Handler(TypeAndConfirm(Windows.Form2, Name));
    Windows.Rules.CheckScore();
    QCOMPARE(Handler.Opened, 1);
}

// The lines a game started now would show.
QStringList LinesOnDisk()
{
    TWindows Reader;
    return Reader.Lines();
}

QStringList FolderEntries()
{
    return QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

struct stat StatOf(const char* Name)
{
    struct stat Info {};
    ::stat(Name, &Info);
    return Info;
}

// Root ignores permissions but not the file size limit: under it a write
// of the table is cut short, as on a full disk.
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t Bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &Previous);
        rlimit Limited = Previous;
        Limited.rlim_cur = Bytes;
        setrlimit(RLIMIT_FSIZE, &Limited);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &Previous);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit Previous{};
};

enum TSaveTrouble { DirectoryInTheWay, WriteCutShort, FirstWriteCutShort, FolderGone, FolderAndFileReadOnly,
                    FolderReadOnlyNoFile, FileReadOnly };

enum TInPlace { FolderReadOnly, TwoLinks, OtherOwner };

// Who runs the cases that need file permissions to hold when the tests run
// as root: the unprivileged user "nobody", in a child process.
constexpr uid_t NobodyId = 65534;
constexpr char ChildMark[] = "MUBRA_TEST_UNPRIVILEGED";

// Another player's account, for files and games that are not nobody's.
constexpr uid_t OtherId = 61001;

// Starts Work in a child process that runs as User, in User's group and no
// other (as this process where that is this user); Work ends the child
// itself or returns for an exit status 0.
pid_t StartAs(uid_t User, const std::function<void()>& Work)
{
    const pid_t Child = fork();
    if (Child == 0) {
        if (User != geteuid()
            && (::setgroups(0, nullptr) != 0 || ::setresgid(User, User, User) != 0
                || ::setresuid(User, User, User) != 0))
            _exit(3);
        Work();
        _exit(0);
    }
    return Child;
}

// The exit status of a child, or 128 and the signal that ended it.
int Finished(pid_t Child)
{
    int Status = 0;
    if (Child < 0 || waitpid(Child, &Status, 0) != Child)
        return -1;
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
}

// A game that holds its turn on "score.scr" (a lock on an open descriptor of
// the file, as a game's save takes it) and ends where the test says.
class THolder
{
public:
    // Creating the file with O_CREAT where it is missing, as a first save does.
    explicit THolder(int Create = 0) : Fd(::open(TScoreFile::FileName, O_RDWR | O_CLOEXEC | Create, 0666))
    {
        Held = Fd >= 0 && ::flock(Fd, LOCK_EX) == 0;
    }
    ~THolder()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    THolder(const THolder&) = delete;
    THolder& operator=(const THolder&) = delete;

    // Writes Bytes into the file it holds.
    bool WriteInPlace(const QByteArray& Bytes) const
    {
        return ::pwrite(Fd, Bytes.constData(), Bytes.size(), 0) == Bytes.size();
    }

    int Fd = -1;
    bool Held = false;
};

// A file with more than one name, or not of this user, is written in place;
// a file of its own in a folder it may write, replaced.
enum TTrace { InPlace, FirstSave, Replacing };

enum TCrash { HolderKilled, OldLockFile };

} // namespace

class TestScores : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedName_data();
    void typedName();

    void loadWithoutTable_data();
    void loadWithoutTable();
    void loadTable_data();
    void loadTable();
    void loadSlovakNames();

    void saveWritesWholeTable_data();
    void saveWritesWholeTable();
    void saveFailureKeepsFile_data();
    void saveFailureKeepsFile();
    void saveInPlace_data();
    void saveInPlace();

    void mergeWithAnotherGame_data();
    void mergeWithAnotherGame();
    void mergeKeepsOwnTableOverBrokenFile_data();
    void mergeKeepsOwnTableOverBrokenFile();
    void saveWaitsForAnotherSave_data();
    void saveWaitsForAnotherSave();
    void killedSaveLeavesWholeTable_data();
    void killedSaveLeavesWholeTable();
    void saveAfterCrashedGame_data();
    void saveAfterCrashedGame();
    void savesReachTheDisk_data();
    void savesReachTheDisk();

    void firstGameWrittenAtClose();

    void promptName_data();
    void promptName();
    void closeBoxEndsPrompt();
    void fieldKeysDoNotClose_data();
    void fieldKeysDoNotClose();
    void buttonKeysClose_data();
    void buttonKeysClose();
    void promptKeepsNameAndFocus();

private:
    bool RanUnprivileged();

    std::optional<QTemporaryDir> Dir;
    std::optional<QTemporaryDir> ChildHome;
    QString Previous = QDir::currentPath();
};

void TestScores::init()
{
    Previous = QDir::currentPath();
    Dir.emplace();
    QVERIFY(Dir->isValid());
    QVERIFY(QDir::setCurrent(Dir->path()));
}

void TestScores::cleanup()
{
    QDir::setCurrent(Previous);
    QFile::setPermissions(Dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Dir.reset();
}

// Root writes past file permissions, so as root a case that needs them is
// run again by a child process as "nobody", from a copy of this program in a
// folder that user can reach, and the child's verdict is this case's.
// Returns false where the case is to run here, as an unprivileged user.
bool TestScores::RanUnprivileged()
{
    if (geteuid() != 0)
        return false;
    if (qEnvironmentVariableIsSet(ChildMark)) {
        QTest::qFail("the child meant to run without root still runs as root", __FILE__, __LINE__);
        return true;
    }
    const QString Setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (Setpriv.isEmpty()) {
        QTest::qSkip("running as root without setpriv (util-linux) to drop it: permissions cannot be tested",
                     __FILE__, __LINE__);
        return true;
    }
    if (!ChildHome) {
        ChildHome.emplace();
        const QString Home = ChildHome->filePath(QStringLiteral("home"));
        const QString Program = ChildHome->filePath(QStringLiteral("tst_scores"));
        if (!QFile::setPermissions(ChildHome->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                           | QFile::ReadOther | QFile::ExeOther)
            || !QFile::copy(QCoreApplication::applicationFilePath(), Program) || !QDir().mkdir(Home)
            || ::chown(QFile::encodeName(Home).constData(), NobodyId, NobodyId) != 0) {
            QTest::qFail("cannot prepare a folder for the unprivileged child", __FILE__, __LINE__);
            return true;
        }
    }
    const QString Home = ChildHome->filePath(QStringLiteral("home"));
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(ChildMark, QStringLiteral("1"));
    Environment.insert(QStringLiteral("HOME"), Home);
    Environment.insert(QStringLiteral("TMPDIR"), Home);
    Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Home + QStringLiteral("/config"));
    Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Home);
    QProcess Child;
    Child.setProcessEnvironment(Environment);
    Child.setWorkingDirectory(Home);
    Child.setProcessChannelMode(QProcess::MergedChannels);
    const QString Case = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char(':')
                         + QString::fromUtf8(QTest::currentDataTag());
    Child.start(Setpriv, {QStringLiteral("--reuid=%1").arg(NobodyId), QStringLiteral("--regid=%1").arg(NobodyId),
                          QStringLiteral("--clear-groups"), ChildHome->filePath(QStringLiteral("tst_scores")),
                          Case});
    const bool Ended = Child.waitForFinished(60000);
    const QByteArray Output = Child.readAll();
    if (!Ended || Child.exitStatus() != QProcess::NormalExit || Child.exitCode() != 0)
        QTest::qFail(qPrintable(QStringLiteral("as nobody: ") + QString::fromLocal8Bit(Output)), __FILE__, __LINE__);
    // A case that skipped or ran nothing there proves nothing here.
    else if (!Output.contains("Totals: 3 passed, 0 failed, 0 skipped"))
        QTest::qFail(qPrintable(QStringLiteral("as nobody it did not pass: ") + QString::fromLocal8Bit(Output)),
                     __FILE__, __LINE__);
    return true;
}

// The desktop takes a typed name as the characters the player sees: a
// letter typed as base and accent is one letter, and so is what a surrogate
// pair or an emoji sequence makes.
void TestScores::typedName_data()
{
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<QByteArray>("Stored");

    QTest::newRow("accent typed apart") << QStringLiteral("S\u030Cimon") << QByteArray("\x8A" "imon");
    QTest::newRow("flag sequence is one character") << QStringLiteral("🇸🇰SK") << QByteArray("?SK");
    QTest::newRow("lone surrogate") << (QString(QChar(0xD800)) + QStringLiteral("x")) << QByteArray("?x");
}

void TestScores::typedName()
{
    QFETCH(QString, Typed);
    QFETCH(QByteArray, Stored);

    TScoreEntry Entry;
    SetEntryName(Entry, TypedCharacters(Typed));
    QCOMPARE(NameBytes(Entry), Stored);
}

void TestScores::loadWithoutTable_data()
{
    QTest::addColumn<bool>("Exists");
    QTest::addColumn<QByteArray>("Bytes");

    QTest::newRow("no file") << false << QByteArray();
    QTest::newRow("empty file") << true << QByteArray();
    QTest::newRow("50 bytes") << true << PlainTable().left(50);
    QTest::newRow("95 bytes, the last record one short") << true << PlainTable().left(95);
}

void TestScores::loadWithoutTable()
{
    QFETCH(bool, Exists);
    QFETCH(QByteArray, Bytes);
    if (Exists)
        WriteScoreFile(Bytes);

    TModalHandler Handler([](QWidget* Modal) { Modal->close(); });
    TWindows Windows;
    QCOMPARE(Handler.Opened, 0);
    QCOMPARE(Windows.Lines(), NobodyLines());
    for (const TScoreEntry& Entry : Windows.Rules.BestEight) {
        QCOMPARE(NameBytes(Entry), QByteArray("nobody"));
        QCOMPARE(Entry.Points, 0);
    }
}

void TestScores::loadTable_data()
{
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<bool>("ReadOnly");
    QTest::addColumn<QStringList>("Lines");

    QStringList LongThird = PlainLines();
    LongThird[2] = QStringLiteral("3. Cyrilxyz 60");
    QByteArray Nine = PlainTable();
    Nine.replace(24, 12, Record("Cyrilxyz", 60, 9));
    QByteArray Top = PlainTable();
    Top.replace(24, 12, Record("Cyrilxyz", 60, 255));

    QTest::newRow("exactly 96 bytes") << PlainTable() << false << PlainLines();
    QTest::newRow("200 bytes, the first 96 read") << PlainTable() + QByteArray(104, '\x07') << false << PlainLines();
    // Only a read-only open gets this table, and only without root's powers.
    QTest::newRow("read-only file") << PlainTable() << true << PlainLines();
    QTest::newRow("length byte 9 reads 8") << Nine << false << LongThird;
    QTest::newRow("length byte 255 reads 8") << Top << false << LongThird;
}

void TestScores::loadTable()
{
    QFETCH(QByteArray, Bytes);
    QFETCH(bool, ReadOnly);
    QFETCH(QStringList, Lines);
    if (ReadOnly && RanUnprivileged())
        return;
    WriteScoreFile(Bytes);
    if (ReadOnly)
        QVERIFY(QFile::setPermissions(TScoreFile::FileName, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    TWindows Windows;
    QCOMPARE(Windows.Lines(), Lines);
}

void TestScores::loadSlovakNames()
{
    // Written byte by byte as the game on Windows writes it: Windows-1250 names.
    WriteScoreFile(TableBytes({Record("\xBC" "ubo" "\x9A", 900), Record("\x8A\x9D" "astn" "\xFD", 800),
                               Record("\x8E" "ofia", 700), Record("\xCF" "ur" "\xE8" "o", 600),
                               Record("\x8D" "ah" "\xFA\xF2", 500)}));
    TWindows Windows;
    QCOMPARE(Windows.Lines(), QStringList({"1. Ľuboš 900", "2. Šťastný 800", "3. Žofia 700", "4. Ďurčo 600",
                                           "5. Ťahúň 500", "6. nobody 0", "7. nobody 0", "8. nobody 0"}));
}

void TestScores::saveWritesWholeTable_data()
{
    QTest::addColumn<bool>("Exists");
    QTest::addColumn<QByteArray>("Bytes");

    QTest::newRow("no file") << false << QByteArray();
    QTest::newRow("50 bytes") << true << PlainTable().left(50);
    QTest::newRow("200 bytes") << true << PlainTable() + QByteArray(104, '\x07');
}

void TestScores::saveWritesWholeTable()
{
    QFETCH(bool, Exists);
    QFETCH(QByteArray, Bytes);
    if (Exists)
        WriteScoreFile(Bytes);

    TWindows Windows;
    TModalHandler Handler([](QWidget* Modal) { Modal->close(); });
    Windows.Rules.SaveScore();
    QCOMPARE(Handler.Opened, 0);
    // A short file gave the default table; a long one its first 96 bytes.
    QCOMPARE(ReadScoreFile(), Bytes.size() > 96 ? Bytes.left(96) : TableBytes({}));
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"score.scr"});
}

void TestScores::saveFailureKeepsFile_data()
{
    QTest::addColumn<int>("Trouble");

    QTest::newRow("score.scr is a directory") << int(DirectoryInTheWay);
    QTest::newRow("the write is cut short") << int(WriteCutShort);
    QTest::newRow("no score.scr, the write is cut short") << int(FirstWriteCutShort);
    QTest::newRow("the folder is gone") << int(FolderGone);
    QTest::newRow("read-only score.scr in a folder without write permission") << int(FolderAndFileReadOnly);
    QTest::newRow("folder without write permission, no score.scr") << int(FolderReadOnlyNoFile);
    QTest::newRow("read-only score.scr") << int(FileReadOnly);
}

void TestScores::saveFailureKeepsFile()
{
    QFETCH(int, Trouble);
    const bool Permissions = Trouble == FolderAndFileReadOnly || Trouble == FolderReadOnlyNoFile
                             || Trouble == FileReadOnly;
    if (Permissions && RanUnprivileged())
        return;

    const QByteArray Old = PlainTable();
    if (Trouble == DirectoryInTheWay)
        QVERIFY(QDir().mkdir(TScoreFile::FileName));
    else if (Trouble != FolderReadOnlyNoFile && Trouble != FirstWriteCutShort)
        WriteScoreFile(Old);
    if (Trouble == FolderGone) {
        QVERIFY(QDir().mkdir("gone"));
        QVERIFY(QDir::setCurrent("gone"));
    }

    TWindows Windows;
    Windows.Rules.BestEight[1].Points = 999;   // a save that went through would show

    if (Trouble == FolderGone)
        QVERIFY(QDir(Dir->path()).rmdir("gone"));
    if (Trouble == FileReadOnly || Trouble == FolderAndFileReadOnly)
        QVERIFY(QFile::setPermissions(TScoreFile::FileName, QFile::ReadOwner));
    if (Trouble == FolderAndFileReadOnly || Trouble == FolderReadOnlyNoFile)
        QVERIFY(QFile::setPermissions(Dir->path(), QFile::ReadOwner | QFile::ExeOwner));

    QString Text;
    QString Caption;
    QMessageBox::StandardButtons Buttons;
    TModalHandler Handler([&](QWidget* Modal) {
        auto* Box = qobject_cast<QMessageBox*>(Modal);
        QVERIFY(Box);
        Text = Box->text();
        Caption = Box->windowTitle();
        Buttons = Box->standardButtons();
        QTest::mouseClick(Box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    {
        std::optional<TFileSizeLimit> Limit;
        if (Trouble == WriteCutShort || Trouble == FirstWriteCutShort)
            Limit.emplace(50);
        Windows.Rules.SaveScore();
    }

    QCOMPARE(Handler.Opened, 1);
    QCOMPARE(Text, QStringLiteral("Nemôžem uložiť score osem najlepších !!!"));
    QCOMPARE(Caption, QStringLiteral("Mubra"));
    QCOMPARE(Buttons, QMessageBox::Ok);

    QDir::setCurrent(Dir->path());
    QFile::setPermissions(Dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (Trouble == FolderReadOnlyNoFile || Trouble == FirstWriteCutShort) {
        QCOMPARE(FolderEntries(), QStringList());
        return;
    }
    if (Trouble == DirectoryInTheWay) {
        QVERIFY(QFileInfo(TScoreFile::FileName).isDir());
        QVERIFY(QDir(TScoreFile::FileName).isEmpty());
    } else {
        QCOMPARE(ReadScoreFile(), Old);
    }
    // No half-written temporary file nor a lock is left beside it.
    QCOMPARE(FolderEntries(), QStringList{"score.scr"});
}

void TestScores::saveInPlace_data()
{
    QTest::addColumn<int>("Case");

    QTest::newRow("folder without write permission, writable score.scr") << int(FolderReadOnly);
    QTest::newRow("score.scr with a second name") << int(TwoLinks);
    QTest::newRow("score.scr of another user") << int(OtherOwner);
}

void TestScores::saveInPlace()
{
    // Where replacing the file is impossible, or would change its owner,
    // mode or links, the new table is written into the file itself.
    QFETCH(int, Case);
    if (Case == FolderReadOnly && RanUnprivileged())
        return;
    if (Case == OtherOwner && geteuid() != 0)
        QSKIP("only root can give a file to another user");

    WriteScoreFile(PlainTable().left(50));
    if (Case == TwoLinks)
        QCOMPARE(::link(TScoreFile::FileName, "other.scr"), 0);
    if (Case == OtherOwner)
        QCOMPARE(::chown(TScoreFile::FileName, NobodyId, NobodyId), 0);
    QVERIFY(QFile::setPermissions(TScoreFile::FileName, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                            | QFile::WriteGroup | QFile::ReadOther));
    const struct stat Before = StatOf(TScoreFile::FileName);
    const QStringList Entries = FolderEntries();

    TWindows Windows;
    Play(Windows, 37, QStringLiteral("Jano"));
    if (Case == FolderReadOnly)
        QVERIFY(QFile::setPermissions(Dir->path(), QFile::ReadOwner | QFile::ExeOwner));
    TModalHandler Handler([](QWidget* Modal) { Modal->close(); });
    Windows.Rules.SaveScore();
    QCOMPARE(Handler.Opened, 0);
    QFile::setPermissions(Dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(LinesOnDisk().first(), QStringLiteral("1. Jano 37"));
    QCOMPARE(ReadScoreFile().size(), 96);
    const struct stat After = StatOf(TScoreFile::FileName);
    QCOMPARE(After.st_ino, Before.st_ino);
    QCOMPARE(After.st_uid, Before.st_uid);
    QCOMPARE(After.st_gid, Before.st_gid);
    QCOMPARE(After.st_mode, Before.st_mode);
    QCOMPARE(After.st_nlink, Before.st_nlink);
    QCOMPARE(FolderEntries(), Entries);
}

void TestScores::mergeWithAnotherGame_data()
{
    // Both games read the plain table at start; the other one closes first
    // with its games, then this one with its own.
    QTest::addColumn<QList<int>>("Others");
    QTest::addColumn<QList<int>>("Ours");
    QTest::addColumn<QStringList>("Lines");

    QTest::newRow("this game played nothing")
        << QList<int>{65} << QList<int>{}
        << QStringList{"1. Anna 80", "2. Boris 70", "3. Bea1 65", "4. Cyril 60", "5. Dana 50", "6. Emil 40",
                       "7. Fero 30", "8. Gita 20"};
    QTest::newRow("both played, an entry that no longer qualifies falls out")
        << QList<int>{65, 35} << QList<int>{75, 25}
        << QStringList{"1. Anna 80", "2. Adam1 75", "3. Boris 70", "4. Bea1 65", "5. Cyril 60", "6. Dana 50",
                       "7. Emil 40", "8. Bea2 35"};
    QTest::newRow("ties rank below, in the order played")
        << QList<int>{50} << QList<int>{50, 50}
        << QStringList{"1. Anna 80", "2. Boris 70", "3. Cyril 60", "4. Dana 50", "5. Bea1 50", "6. Adam1 50",
                       "7. Adam2 50", "8. Emil 40"};
}

void TestScores::mergeWithAnotherGame()
{
    QFETCH(QList<int>, Others);
    QFETCH(QList<int>, Ours);
    QFETCH(QStringList, Lines);
    WriteScoreFile(PlainTable());

    TWindows Ours1;
    {
        TWindows Other;
        for (int I = 0; I < Others.size(); ++I)
            Play(Other, Others[I], QStringLiteral("Bea%1").arg(I + 1));
        Other.Rules.SaveScore();
    }
    const QByteArray OtherBytes = ReadScoreFile();
    for (int I = 0; I < Ours.size(); ++I)
        Play(Ours1, Ours[I], QStringLiteral("Adam%1").arg(I + 1));
    TModalHandler Handler([](QWidget* Modal) { Modal->close(); });
    Ours1.Rules.SaveScore();
    QCOMPARE(Handler.Opened, 0);

    QCOMPARE(LinesOnDisk(), Lines);
    QCOMPARE(Ours1.Lines(), Lines);
    if (Ours.isEmpty())
        QCOMPARE(ReadScoreFile(), OtherBytes);
    QCOMPARE(FolderEntries(), QStringList{"score.scr"});
}

void TestScores::mergeKeepsOwnTableOverBrokenFile_data()
{
    QTest::addColumn<QByteArray>("Meanwhile");
    QTest::addColumn<bool>("Removed");

    QTest::newRow("now 50 bytes") << PlainTable().left(50) << false;
    QTest::newRow("now empty") << QByteArray() << false;
    QTest::newRow("removed") << QByteArray() << true;
}

void TestScores::mergeKeepsOwnTableOverBrokenFile()
{
    QFETCH(QByteArray, Meanwhile);
    QFETCH(bool, Removed);
    WriteScoreFile(PlainTable());

    TWindows Windows;
    Play(Windows, 45, QStringLiteral("Jano"));
    const QByteArray Own = EncodeTable(Windows.Rules.BestEight);
    if (Removed)
        QVERIFY(QFile::remove(TScoreFile::FileName));
    else
        WriteScoreFile(Meanwhile);
    Windows.Rules.SaveScore();
    QCOMPARE(ReadScoreFile(), Own);
}

void TestScores::saveWaitsForAnotherSave_data()
{
    QTest::addColumn<bool>("Replaces");
    QTest::addColumn<bool>("FolderReadOnly");
    QTest::addColumn<bool>("FirstSave");

    QTest::newRow("the other game writes the file in place") << false << false << false;
    QTest::newRow("the other game replaces the file") << true << false << false;
    QTest::newRow("folder without write permission") << false << true << false;
    QTest::newRow("no score.scr, the other game creates it") << false << false << true;
}

void TestScores::saveWaitsForAnotherSave()
{
    // Another game holds its turn while it reads, merges and writes: this
    // save waits for it and then merges its table, instead of reading the
    // file before the other game wrote it. One that replaced the file holds
    // the old one; the turn is then taken again on the new one. Where there
    // was no file, the other game's first save created it.
    QFETCH(bool, Replaces);
    QFETCH(bool, FolderReadOnly);
    QFETCH(bool, FirstSave);
    if (FolderReadOnly && RanUnprivileged())
        return;
    if (!FirstSave)
        WriteScoreFile(PlainTable());
    TWindows Windows;
    Play(Windows, 75, QStringLiteral("Adam"));

    const QByteArray Others = TableBytes({Record("Bea", 90), Record("Anna", 80)});
    std::promise<bool> Locked;
    std::thread Other([&] {
        THolder Holder(FirstSave ? O_CREAT : 0);
        Locked.set_value(Holder.Held);
        if (!Holder.Held)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (!Replaces) {
            Holder.WriteInPlace(Others);
            return;
        }
        QFile New(QStringLiteral("new.scr"));
        if (New.open(QIODevice::WriteOnly) && New.write(Others) == Others.size()) {
            New.close();
            ::rename("new.scr", TScoreFile::FileName);
        }
    });
    const bool Holding = Locked.get_future().get();
    if (Holding) {
        if (FolderReadOnly)
            QFile::setPermissions(Dir->path(), QFile::ReadOwner | QFile::ExeOwner);
        Windows.Rules.SaveScore();
    }
    Other.join();
    QFile::setPermissions(Dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(Holding);

    QCOMPARE(LinesOnDisk().mid(0, 4), QStringList({"1. Bea 90", "2. Anna 80", "3. Adam 75", "4. nobody 0"}));
    QCOMPARE(FolderEntries(), QStringList{"score.scr"});
}

void TestScores::killedSaveLeavesWholeTable_data()
{
    QTest::addColumn<bool>("InPlace");

    QTest::newRow("replacing the file") << false;
    QTest::newRow("in place, score.scr with a second name") << true;
}

void TestScores::killedSaveLeavesWholeTable()
{
    // A child saves two tables by turns without a pause and is killed after
    // a delay that sweeps the length of a few saves, as long as they take on
    // this machine; after each kill the file holds one whole table, the old
    // one or a new one.
    QFETCH(bool, InPlace);
    constexpr int Kills = 200;
    const QByteArray Old = PlainTable();
    WriteScoreFile(Old);
    if (InPlace)
        QCOMPARE(::link(TScoreFile::FileName, "other.scr"), 0);

    TWindows Windows;
    TBestEight Tables[2] = {Windows.Rules.BestEight, Windows.Rules.BestEight};
    Tables[0][1].Points = 111;
    Tables[1][1].Points = 222;
    const QSet<QByteArray> Whole{Old, EncodeTable(Tables[0]), EncodeTable(Tables[1])};

    QElapsedTimer Clock;
    Clock.start();
    for (const TBestEight& Table : Tables) {
        Windows.Rules.BestEight = Table;
        Windows.Rules.SaveScore();
    }
    qint64 SweepMicroseconds = std::max<qint64>(Clock.nsecsElapsed() / 1000 * 2, 500);
    WriteScoreFile(Old);

    QSet<QByteArray> Found;
    for (int I = 0; I < Kills; ++I) {
        // A child may take longer than this process to get going (under the
        // sanitizers it does): while no kill has found a new table, the
        // sweep grows.
        if (I > 0 && I % 40 == 0 && Found.size() < Whole.size())
            SweepMicroseconds *= 4;
        // The child saves when it is told to go; a kill sent at once then
        // lands before or at the start of its first save, under the
        // sanitizers as well, where a save outruns the parent's wake-up.
        int Go[2];
        QCOMPARE(::pipe(Go), 0);
        const pid_t Child = fork();
        if (Child == 0) {
            ::close(Go[1]);
            char Byte = 0;
            [[maybe_unused]] const auto Read = ::read(Go[0], &Byte, 1);
            for (int N = 0; N < 1000000; ++N) {
                Windows.Rules.BestEight = Tables[N % 2];
                Windows.Rules.SaveScore();
            }
            _exit(0);
        }
        ::close(Go[0]);
        [[maybe_unused]] const auto Written = ::write(Go[1], "!", 1);
        ::close(Go[1]);
        // Every fourth kill comes at once, into the first save's few
        // microseconds before its write: most of a save is the wait for the
        // disk, after it.
        if (I % 4 != 0)
            std::this_thread::sleep_for(std::chrono::microseconds(I * 97 * 41 % SweepMicroseconds));
        ::kill(Child, SIGKILL);
        QCOMPARE(waitpid(Child, nullptr, 0), Child);

        const QByteArray Now = ReadScoreFile();
        QVERIFY2(Whole.contains(Now), qPrintable(QStringLiteral("after kill %1: %2 bytes, not a whole table")
                                                     .arg(I).arg(Now.size())));
        Found.insert(Now);
        // Whatever else a killed save may leave beside the file is cleared,
        // so that each child starts from the same folder.
        for (const QString& Entry : FolderEntries())
            if (Entry != QLatin1String("score.scr") && Entry != QLatin1String("other.scr"))
                QVERIFY(QFile::remove(Entry));
    }
    // The kills landed before the first save was through and after each table.
    QCOMPARE(Found, Whole);
}

void TestScores::saveAfterCrashedGame_data()
{
    QTest::addColumn<int>("Crash");
    QTest::addColumn<bool>("OtherAccount");

    QTest::newRow("a game killed while saving") << int(HolderKilled) << false;
    QTest::newRow("another account's game killed while saving") << int(HolderKilled) << true;
    QTest::newRow("an older version's lock file left behind") << int(OldLockFile) << false;
    QTest::newRow("an older version's lock file of another account, sticky folder") << int(OldLockFile) << true;
}

void TestScores::saveAfterCrashedGame()
{
    // What a game that died while saving leaves keeps no other game waiting:
    // its turn went with it, and a lock file of an older version of the game
    // is neither waited for nor touched. Another account's leftovers are met
    // as "nobody", whom root's powers do not let past a sticky folder.
    QFETCH(int, Crash);
    QFETCH(bool, OtherAccount);
    if (OtherAccount && geteuid() != 0)
        QSKIP("only root can act as two other accounts");
    constexpr int LockFileWait = 5000;   // how long the older versions waited for their lock file

    WriteScoreFile(PlainTable());
    const QByteArray LockName("score.scr.lock");
    if (OtherAccount) {
        QCOMPARE(::chmod(Dir->path().toLocal8Bit().constData(), 01777), 0);
        QCOMPARE(::chmod(TScoreFile::FileName, 0666), 0);
        QCOMPARE(::chown(TScoreFile::FileName, NobodyId, NobodyId), 0);
    }
    const uid_t Crashed = OtherAccount ? OtherId : geteuid();
    if (Crash == HolderKilled) {
        int Ready[2];
        QCOMPARE(::pipe(Ready), 0);
        const pid_t Holder = StartAs(Crashed, [&] {
            const THolder Turn;
            [[maybe_unused]] const auto Written = ::write(Ready[1], Turn.Held ? "!" : "-", 1);
            ::pause();
        });
        ::close(Ready[1]);
        char Byte = 0;
        [[maybe_unused]] const auto Read = ::read(Ready[0], &Byte, 1);
        ::close(Ready[0]);
        ::kill(Holder, SIGKILL);
        QCOMPARE(Finished(Holder), 128 + SIGKILL);
        QCOMPARE(Byte, '!');
    } else {
        const pid_t Old = StartAs(Crashed, [&] {
            QLockFile Lock(QString::fromLatin1(LockName));
            _exit(Lock.tryLock(0) ? 0 : 1);
        });
        QCOMPARE(Finished(Old), 0);
    }
    QFile Left(LockName);
    const QByteArray LeftBytes = Left.open(QIODevice::ReadOnly) ? Left.readAll() : QByteArray();

    TWindows Windows;
    Play(Windows, 75, QStringLiteral("Adam"));
    QElapsedTimer Clock;
    Clock.start();
    if (OtherAccount) {
        const pid_t Saver = StartAs(NobodyId, [&] {
            TModalHandler Handler([](QWidget* Modal) { Modal->close(); });
            Windows.Rules.SaveScore();
            _exit(Handler.Opened == 0 ? 0 : 1);
        });
        QCOMPARE(Finished(Saver), 0);
    } else {
        Windows.Rules.SaveScore();
    }
    const qint64 Took = Clock.elapsed();
    QVERIFY2(Took < LockFileWait / 2, qPrintable(QStringLiteral("the save waited %1 ms").arg(Took)));

    QCOMPARE(LinesOnDisk().mid(0, 3), QStringList({"1. Anna 80", "2. Adam 75", "3. Boris 70"}));
    if (Crash == OldLockFile) {
        QCOMPARE(FolderEntries(), QStringList({"score.scr", "score.scr.lock"}));
        QFile After(LockName);
        QVERIFY(After.open(QIODevice::ReadOnly));
        QCOMPARE(After.readAll(), LeftBytes);
    } else {
        QCOMPARE(FolderEntries(), QStringList{"score.scr"});
    }
}

void TestScores::savesReachTheDisk_data()
{
    QTest::addColumn<int>("Case");

    QTest::newRow("in place, score.scr with a second name") << int(InPlace);
    QTest::newRow("the first save creates score.scr") << int(FirstSave);
    QTest::newRow("replacing score.scr") << int(Replacing);
}

void TestScores::savesReachTheDisk()
{
    // A save is on the disk before the game goes: every file the save writes
    // is synced after its last write, before it is closed. The save runs in
    // a child under strace, which shows each call with the file its
    // descriptor refers to, in this case's folder.
    QFETCH(int, Case);
    constexpr char TracedMark[] = "MUBRA_TEST_TRACED_IN";
    if (qEnvironmentVariableIsSet(TracedMark)) {
        QVERIFY(QDir::setCurrent(qEnvironmentVariable(TracedMark)));
        TWindows Windows;
        Play(Windows, 75, QStringLiteral("Adam"));
        Windows.Rules.SaveScore();
        return;
    }
    const QString Strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (Strace.isEmpty())
        QSKIP("strace is missing (./test.sh installs it)");
    if (Case != FirstSave)
        WriteScoreFile(PlainTable());
    if (Case == InPlace)
        QCOMPARE(::link(TScoreFile::FileName, "other.scr"), 0);

    QTemporaryDir Logs;
    QVERIFY(Logs.isValid());
    const QString Log = Logs.filePath(QStringLiteral("strace.log"));
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(TracedMark, Dir->path());
    // LeakSanitizer cannot work in a traced process and fails it at exit.
    const QString Sanitizer = Environment.value(QStringLiteral("ASAN_OPTIONS"));
    Environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       Sanitizer + (Sanitizer.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
    QProcess Child;
    Child.setProcessEnvironment(Environment);
    Child.setProcessChannelMode(QProcess::MergedChannels);
    const QString Which = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char(':')
                          + QString::fromUtf8(QTest::currentDataTag());
    Child.start(Strace, {QStringLiteral("-qq"), QStringLiteral("-y"), QStringLiteral("-o"), Log,
                         QStringLiteral("-e"),
                         QStringLiteral("trace=write,pwrite64,writev,pwritev,pwritev2,fsync,fdatasync,close"),
                         QCoreApplication::applicationFilePath(), Which});
    QVERIFY(Child.waitForFinished(60000));
    const QByteArray Output = Child.readAll();
    QVERIFY2(Child.exitStatus() == QProcess::NormalExit && Child.exitCode() == 0
                 && Output.contains("Totals: 3 passed, 0 failed, 0 skipped"),
             Output.constData());
    QCOMPARE(LinesOnDisk().at(Case == FirstSave ? 0 : 1),
             Case == FirstSave ? QStringLiteral("1. Adam 75") : QStringLiteral("2. Adam 75"));

    // Descriptors of files in the folder, written and not synced since.
    QFile Trace(Log);
    QVERIFY(Trace.open(QIODevice::ReadOnly | QIODevice::Text));
    const QRegularExpression Call(QStringLiteral("^(\\w+)\\((\\d+)<([^>]*)>.*\\) += (-?\\d+)"));
    const QString Folder = QDir(Dir->path()).canonicalPath() + QLatin1Char('/');
    QMap<int, QString> Unsynced;
    int Writes = 0;
    while (!Trace.atEnd()) {
        const QRegularExpressionMatch Match = Call.match(QString::fromUtf8(Trace.readLine()));
        if (!Match.hasMatch() || !Match.captured(3).startsWith(Folder) || Match.captured(4).toInt() < 0)
            continue;
        const QString Name = Match.captured(1);
        const int Fd = Match.captured(2).toInt();
        if (Name == QLatin1String("fsync") || Name == QLatin1String("fdatasync")) {
            Unsynced.remove(Fd);
        } else if (Name == QLatin1String("close")) {
            QVERIFY2(!Unsynced.contains(Fd),
                     qPrintable(Unsynced.value(Fd) + QStringLiteral(" was closed before it was synced")));
        } else {
            Unsynced[Fd] = Match.captured(3);
            ++Writes;
        }
    }
    QVERIFY2(Writes > 0, "the save wrote no file in the folder");
    QVERIFY2(Unsynced.isEmpty(), qPrintable(QStringList(Unsynced.values()).join(", ") + QStringLiteral(" never synced")));
}

void TestScores::firstGameWrittenAtClose()
{
    TWindows Windows;
    Windows.Rules.Score = 37;
    TModalHandler Handler(TypeAndConfirm(Windows.Form2, QStringLiteral("Nový")));
    Windows.Rules.CheckScore();
    QCOMPARE(Handler.Opened, 1);
    QVERIFY(!QFile::exists(TScoreFile::FileName));   // only closing writes

    Windows.Rules.SaveScore();
    // "Nový" is four bytes over the "nobody" that rank 1 held.
    QCOMPARE(ReadScoreFile(), TableBytes({Record("Nov\xFD" "dy", 37, 4)}));
}

void TestScores::promptName_data()
{
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<QString>("Line");

    QTest::newRow("a name") << QStringLiteral("Jano") << QStringLiteral("1. Jano 37");
    QTest::newRow("ten characters keep eight") << QStringLiteral("Maximilián") << QStringLiteral("1. Maximili 37");
    QTest::newRow("empty: two spaces") << QString() << QStringLiteral("1.  37");
    QTest::newRow("markup and a placeholder as typed") << QStringLiteral("<hr>%1") << QStringLiteral("1. <hr>%1 37");
    QTest::newRow("beyond the code page") << QStringLiteral("Ťažký😀漢") << QStringLiteral("1. Ťažký?? 37");
}

void TestScores::promptName()
{
    QFETCH(QString, Typed);
    QFETCH(QString, Line);

    TWindows Windows;
    Windows.Rules.Score = 37;
    TModalHandler Handler([&](QWidget* Modal) {
        QCOMPARE(Modal, &Windows.Form2);
        QCOMPARE(QApplication::focusWidget(), &Windows.Form2.Edit1);   // first in the tab order
        Type(&Windows.Form2.Edit1, Typed);
        QCOMPARE(Windows.Form2.Edit1.text(), Typed);                   // the field takes it all
        QTest::mouseClick(&Windows.Form2.Button1, Qt::LeftButton);
    });
    Windows.Rules.CheckScore();
    QCOMPARE(Handler.Opened, 1);
    QCOMPARE(Windows.Lines().first(), Line);
    QCOMPARE(Windows.Window.Label6.textFormat(), Qt::PlainText);
}

void TestScores::closeBoxEndsPrompt()
{
    TWindows Windows;
    Windows.Rules.Score = 37;
    TModalHandler Handler([](QWidget* Modal) { Modal->windowHandle()->close(); });
    Windows.Rules.CheckScore();
    QCOMPARE(Handler.Opened, 1);
    QVERIFY(!Windows.Form2.isVisible());
    QCOMPARE(Windows.Lines().first(), QStringLiteral("1.  37"));
}

void TestScores::fieldKeysDoNotClose_data()
{
    QTest::addColumn<int>("Key");
    QTest::addColumn<Qt::KeyboardModifiers>("Modifiers");

    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
}

void TestScores::fieldKeysDoNotClose()
{
    QFETCH(int, Key);
    QFETCH(Qt::KeyboardModifiers, Modifiers);

    TWindows Windows;
    Windows.Rules.Score = 37;
    TModalHandler Handler([&](QWidget*) {
        Type(&Windows.Form2.Edit1, QStringLiteral("Jano"));
        QTest::keyClick(&Windows.Form2.Edit1, Qt::Key(Key), Modifiers);
        QVERIFY(Windows.Form2.isVisible());
        QCOMPARE(Windows.Form2.Edit1.text(), QStringLiteral("Jano"));
        Windows.Form2.close();
    });
    Windows.Rules.CheckScore();
    QCOMPARE(Handler.Opened, 1);
    QCOMPARE(Windows.Lines().first(), QStringLiteral("1. Jano 37"));
}

void TestScores::buttonKeysClose_data()
{
    QTest::addColumn<int>("Key");
    QTest::addColumn<Qt::KeyboardModifiers>("Modifiers");

    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestScores::buttonKeysClose()
{
    QFETCH(int, Key);
    QFETCH(Qt::KeyboardModifiers, Modifiers);

    TWindows Windows;
    Windows.Rules.Score = 37;
    TModalHandler Handler([&](QWidget*) {
        Type(&Windows.Form2.Edit1, QStringLiteral("Jano"));
        QTest::keyClick(&Windows.Form2.Edit1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &Windows.Form2.Button1);
        QTest::keyClick(&Windows.Form2.Button1, Qt::Key(Key), Modifiers);
        QVERIFY(!Windows.Form2.isVisible());
    });
    Windows.Rules.CheckScore();
    QCOMPARE(Handler.Opened, 1);
    QCOMPARE(Windows.Lines().first(), QStringLiteral("1. Jano 37"));
}

void TestScores::promptKeepsNameAndFocus()
{
    TWindows Windows;
    Windows.Rules.Score = 37;
    {
        TModalHandler Handler(TypeAndConfirm(Windows.Form2, QStringLiteral("Jano")));
        Windows.Rules.CheckScore();
        QCOMPARE(Handler.Opened, 1);
    }

    // The next prompt offers the last name, with the focus on OK where the
    // click left it; closing it at once enters that name again.
    Windows.Rules.Score = 50;
    TModalHandler Handler([&](QWidget* Modal) {
        QCOMPARE(Windows.Form2.Edit1.text(), QStringLiteral("Jano"));
        QCOMPARE(QApplication::focusWidget(), &Windows.Form2.Button1);
        Modal->windowHandle()->close();
    });
    Windows.Rules.CheckScore();
    QCOMPARE(Handler.Opened, 1);
    QCOMPARE(Windows.Lines().mid(0, 3), QStringList({"1. Jano 50", "2. Jano 37", "3. nobody 0"}));
}

QTEST_MAIN(TestScores)
#include "tst_scores.moc"
