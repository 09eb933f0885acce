// The program's start: its command line, run as a player runs it, and the data folder of an installed game.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>
#include <utility>

#include "game/catalogue.h"
#include "desktop/buildinfo.h"
#include "desktop/datafolder.h"

// Starts the built program as a child process for each command line and compares its exit status
// and both output streams with the expected ones. The folder functions are called directly in this
// process instead. Qt Test runs each slot once per row of the matching _data slot. Tests that
// change this process's variables or current folder put them back before their checks, because a
// failed check returns from the slot at once and the change would leak into the next test.
class TestOptions : public QObject
{
    Q_OBJECT

private slots:
    // The program itself, without a display: an answer that needed a
    // window would end in Qt's failure to reach one, with another status.
    void commandLine_data()
    {
        // The column names and types must match the QFETCH lines of commandLine(), which look them
        // up by name.
        QTest::addColumn<QStringList>("Arguments");
        QTest::addColumn<int>("Status");
        // Lines each stream must hold; none means it must stay empty.
        QTest::addColumn<QStringList>("Out");
        QTest::addColumn<QStringList>("Err");

        // The newline belongs to the expected text, so something printed between the version and
        // the end of its line would fail.
        const QString Version = QStringLiteral("mubra %1\n").arg(QString::fromUtf8(MubraVersion));
        // Every catalogue's language, by its code.
        QStringList Known;
        for (int Language = 0; Language < TCatalogue::Count; ++Language)
            Known << QString::fromLatin1(TCatalogue::Code(Language));
        // The expected texts list the codes alphabetically, whatever order the catalogue numbers
        // its languages in. Codes en and sk would read "en|sk".
        Known.sort();
        const QString Codes = Known.join(QLatin1Char('|'));
        // Fragments rather than the whole help: each must occur somewhere in the stream, their
        // order is not checked, but the blanks inside them count.
        const QStringList Help{QStringLiteral("Usage: "), QStringLiteral("  -h, --help"), QStringLiteral("  -v, --version"),
                               QStringLiteral("F2                     a new game (\"F2: Nová hra\")"),
                               QStringLiteral("M                      sound off and on"),
                               QStringLiteral("  --language <%1>").arg(Codes),
                               QStringLiteral("L                      the game in the next language"),
                               QStringLiteral("The best eight are kept in ")};
        // The part of the help that also follows most errors, on the error stream.
        const QStringList Usage{QStringLiteral("Usage: "), QStringLiteral("  -h, --help"), QStringLiteral("  -v, --version")};
        QTest::newRow("--help") << QStringList{"--help"} << 0 << Help << QStringList{};
        QTest::newRow("-h") << QStringList{"-h"} << 0 << Help << QStringList{};
        QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringList{Version} << QStringList{};
        QTest::newRow("-v") << QStringList{"-v"} << 0 << QStringList{Version} << QStringList{};
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << QStringList{}
                                        << (QStringList{"mubra: Unknown option 'bogus'.\n"} + Usage);
        // Although --help comes first, the whole line is parsed before anything is answered, so
        // standard output stays empty.
        QTest::newRow("an error wins over --help") << QStringList{"--help", "--bogus"} << 2 << QStringList{}
                                                   << (QStringList{"mubra: Unknown option 'bogus'.\n"} + Usage);
        QTest::newRow("an argument") << QStringList{"score.scr"} << 2 << QStringList{}
                                     << (QStringList{"mubra: Unexpected argument 'score.scr'.\n"} + Usage);
        QTest::newRow("a value for --version") << QStringList{"--version=2"} << 2 << QStringList{}
                                               << (QStringList{"mubra: Unexpected value after '--version'.\n"} + Usage);
        QTest::newRow("a language there is no catalogue for")
            << QStringList{"--language", "xx"} << 2 << QStringList{}
            << (QStringList{QStringLiteral("mubra: Unknown language 'xx', not one of %1.\n").arg(Codes)} + Usage);
        // Each code must be accepted. The added --version makes the program answer and end instead
        // of opening its window.
        for (const QString& Code : Known)
            QTest::addRow("--language %s", qPrintable(Code)) << QStringList{"--language", Code, "--version"} << 0
                                                            << QStringList{Version} << QStringList{};
        QTest::newRow("--language without its code") << QStringList{"--language"} << 2 << QStringList{}
                                                     << (QStringList{"mubra: Missing value after '--language'.\n"} + Usage);
        QTest::newRow("--language with --version") << QStringList{"--language=en", "--version"} << 0
                                                   << QStringList{Version} << QStringList{};
        QTest::newRow("single-dash words") << QStringList{"-version"} << 0 << QStringList{Version} << QStringList{};
        // The single dash is again read as a long option, so the message names the whole word.
        // This row asks for the message only, not for the usage after it.
        QTest::newRow("Qt's own options are not taken") << QStringList{"-platform", "offscreen"} << 2 << QStringList{}
                                                        << QStringList{"mubra: Unknown option 'platform'.\n"};
        // The id after -session must be taken as its value, otherwise it would be reported as an
        // unexpected argument.
        QTest::newRow("but the session manager's is")
            << QStringList{"-session", "10d3a_1765", "--version"} << 0 << QStringList{Version} << QStringList{};
    }

    void commandLine()
    {
        QFETCH(QStringList, Arguments);
        QFETCH(int, Status);
        QFETCH(QStringList, Out);
        QFETCH(QStringList, Err);

        // Working folder, home and settings all lie in here, so that a file the program writes to
        // any of them shows in the last check.
        QTemporaryDir Work;
        QVERIFY(Work.isValid());
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        // With QT_QPA_PLATFORM inherited, say as offscreen, a program that wrongly opened a window
        // could still succeed.
        for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            Environment.remove(QString::fromLatin1(Name));
        // These three folders are only named, not created: even an empty one appearing means that
        // the program made it.
        Environment.insert(QStringLiteral("HOME"), Work.filePath(QStringLiteral("home")));
        Environment.insert(QStringLiteral("XDG_DATA_HOME"), Work.filePath(QStringLiteral("data")));
        Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Work.filePath(QStringLiteral("config")));

        QProcess Program;
        Program.setProcessEnvironment(Environment);
        Program.setWorkingDirectory(Work.path());
        // The path of the program comes from the environment of the test run, so MUBRA_PROGRAM
        // must be set.
        Program.start(qEnvironmentVariable("MUBRA_PROGRAM"), Arguments);
        // Also false when the program could not be started at all, not only after ten seconds.
        QVERIFY2(Program.waitForFinished(10000), "the program did not end");
        const QString Output = QString::fromUtf8(Program.readAllStandardOutput());
        const QString Errors = QString::fromUtf8(Program.readAllStandardError());
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(Program.exitCode() == Status, qPrintable(QStringLiteral("status %1, output:\n%2%3")
                                                              .arg(Program.exitCode()).arg(Output, Errors)));
        // Both streams go through the same two checks, each paired with its own expected lines.
        for (const auto& [Stream, Wanted] : {std::pair{Output, Out}, std::pair{Errors, Err}}) {
            if (Wanted.isEmpty())
                QVERIFY2(Stream.isEmpty(), qPrintable(Stream));
            for (const QString& Line : Wanted)
                QVERIFY2(Stream.contains(Line), qPrintable(QStringLiteral("no \"%1\" in:\n%2").arg(Line, Stream)));
        }
        // Nothing was written: no settings, no best eight, no data folder.
        QCOMPARE(QDir(Work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
    }

    void dataFolder_data()
    {
        QTest::addColumn<QByteArray>("XdgDataHome");
        QTest::addColumn<QString>("Folder");
        // The slash at the end of the variable must not be doubled in the result.
        QTest::newRow("XDG_DATA_HOME") << QByteArray("/srv/data/") << QStringLiteral("/srv/data/mubra");
        // QByteArray() is null and stands for an unset variable, while QByteArray("") in the next
        // row is empty but not null and stands for one set to nothing. dataFolder() tells them
        // apart with isNull().
        QTest::newRow("no XDG_DATA_HOME") << QByteArray() << QStringLiteral("/home/player/.local/share/mubra");
        QTest::newRow("an empty one") << QByteArray("") << QStringLiteral("/home/player/.local/share/mubra");
        QTest::newRow("a relative one is ignored") << QByteArray("data") << QStringLiteral("/home/player/.local/share/mubra");
    }

    // Sets both variables in this process, asks for the folder once, restores them and only then
    // compares.
    void dataFolder()
    {
        QFETCH(QByteArray, XdgDataHome);
        QFETCH(QString, Folder);
        // A variable that was not set is unset again, one that was keeps its value.
        const auto Set = [](const char* Name, const std::optional<QByteArray>& Value) {
            Value ? qputenv(Name, *Value) : qunsetenv(Name);
        };
        const auto Now = [](const char* Name) {
            // The value alone would not do, since an unset variable and an empty one both read as
            // empty.
            return qEnvironmentVariableIsSet(Name) ? std::optional(qgetenv(Name)) : std::nullopt;
        };
        const std::optional<QByteArray> Home = Now("HOME");
        const std::optional<QByteArray> Data = Now("XDG_DATA_HOME");
        // A fixed home makes the fallback rows come out the same under any account.
        Set("HOME", QByteArray("/home/player"));
        Set("XDG_DATA_HOME", XdgDataHome.isNull() ? std::nullopt : std::optional(XdgDataHome));
        const QString Found = DataFolder();
        Set("HOME", Home);
        Set("XDG_DATA_HOME", Data);
        QCOMPARE(Found, Folder);
    }

    // None of the four levels below the temporary folder exists yet, so entering the last one
    // requires creating them all.
    void enterFolderMakesItsParents()
    {
        QTemporaryDir Work;
        const QString Previous = QDir::currentPath();
        const QString Folder = Work.filePath(QStringLiteral("home/.local/share/mubra"));
        const bool Entered = EnterFolder(Folder);
        const QString Current = QDir::currentPath();
        // Goes back before the checks, and before Work is destroyed and removes the folder that
        // would still be the current one.
        QDir::setCurrent(Previous);
        QVERIFY(Entered);
        QCOMPARE(Current, Folder);
    }

    // Two ways to fail: a file where a parent folder is needed, and a file where the folder itself
    // should be.
    void enterFolderFailsWithAFileInTheWay()
    {
        QTemporaryDir Work;
        QFile InTheWay(Work.filePath(QStringLiteral("share")));
        QVERIFY(InTheWay.open(QIODevice::WriteOnly));
        // Opening for writing has created the file; closing leaves it there, empty, and fileName()
        // still gives its path.
        InTheWay.close();
        const QString Previous = QDir::currentPath();
        QVERIFY(!EnterFolder(Work.filePath(QStringLiteral("share/mubra"))));
        QVERIFY(!EnterFolder(InTheWay.fileName()));
        // A failed attempt must leave the current folder as it was, not stop halfway down the
        // path.
        QCOMPARE(QDir::currentPath(), Previous);
    }
};

// No GUI application is created, so these tests themselves run without a display.
QTEST_GUILESS_MAIN(TestOptions)
#include "tst_options.moc"
