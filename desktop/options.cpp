// The program's start: its command line, with the options, the game's keys and the version.
#include "desktop/options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "game/catalogue.h"
#include "desktop/buildinfo.h"

namespace {

// The status for an unreadable option, a stray argument or an unknown language; main hands it on
// as the exit status, distinct from the 1 it returns for a caught exception.
constexpr int UsageError = 2;

// The controls, told as the manual page tells them.
constexpr char Keys[] = R"(
Controls:
  mouse over the field   the farmer walks with the pointer
  left button            by a cow: she drinks from the bucket while it is held
  right button           pour the bucket out
  Left, Right (A, D)     held: the farmer walks, faster the longer it is held
  Space                  held by a cow: she drinks, as with the left button
  Down                   pour the bucket out, as with the right button
  F1                     the rules ("F1: Pomoc")
  F2                     a new game ("F2: Nová hra")
  P                      pause, and go on ("P: Pauza")
  L                      the game in the next language (its key line names it)
  Ctrl+Plus, Ctrl+Minus  zoom in, zoom out by one whole step
  Ctrl+0                 back to 1x
  F11                    full screen and back; Escape leaves it too
  F10                    in full screen, whole pixels only, or fill the screen
                         where whole pixels leave much of it unused (the default)
  M                      sound off and on

A gamepad plays too, plugged in at any time:
  left stick             the farmer walks, as fast as it is tilted
  d-pad left, right      as Left and Right
  A (the bottom button)  held: as Space
  B (the right button)   as Down
  Start                  as F2
  Back (Select)          as P
)";

QString ScoresPlace()
{
    // Settled at compile time, so one build names one place. The variable and the tilde are
    // printed as written, not expanded.
    if constexpr (MubraKeepsScoresInDataFolder) {
        return QStringLiteral("$XDG_DATA_HOME/mubra/score.scr (~/.local/share/mubra/score.scr)");
    } else {
        return QStringLiteral("score.scr in the folder the game is started from");
    }
}

void Print(std::FILE* Stream, const QString& Text)
{
    // The converted bytes are a temporary that lives until fputs returns. Since fputs reads no
    // format, a percent sign in a quoted argument is printed as typed.
    std::fputs(Text.toLocal8Bit().constData(), Stream);
}

// The catalogue's codes: "en|sk".
QString LanguageCodes()
{
    QStringList Codes;
    for (int Language = 0; Language < TCatalogue::Count; ++Language)
        Codes << QString::fromLatin1(TCatalogue::Code(Language));
    // Sorting makes the list independent of the catalogue's numbering, so a place in it is not a
    // language number; LanguageOf finds that from the code.
    Codes.sort();
    return Codes.join(QLatin1Char('|'));
}

} // namespace

// The checks run in a fixed order: parse errors, help, language, version. So an unknown language
// together with --help still gives 0, but together with --version gives 2.
std::optional<int> HandleCommandLine(int argc, char* argv[], std::optional<int>& Language)
{
    // Without arguments there is nothing to read, and no application object
    // need be made before the game's own.
    if (argc <= 1) {
        return std::nullopt;
    }
    // The parser names the program as it was called; that needs an
    // application object, which needs no display.
    const QCoreApplication Application(argc, argv);
    // The application object above ends with this function, before main makes its QApplication: Qt
    // allows only one at a time.
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Mubra: catch the raindrops and bring the water to a thirsty cow."));
    const QCommandLineOption Help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and leave."));
    const QCommandLineOption Version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and leave."));
    // The codes given last are the value's name: they make the option require a value and show in
    // the help as its placeholder.
    const QCommandLineOption LanguageOption(
        QStringLiteral("language"),
        QStringLiteral("The game's texts in this language for this run: %1. Without it the game speaks the "
                       "language L last switched to, at first the player's own where the game has it, "
                       "else Slovak.").arg(LanguageCodes()),
        LanguageCodes());
    // A desktop's session manager restarts the game it saved with Qt's own
    // "-session ID", which the application object reads later; words after
    // a single dash are options, as Qt's are.
    QCommandLineOption Session(QStringLiteral("session"), QString(), QStringLiteral("id"));
    // Nothing here reads the value. Declaring the option with one keeps the ID from being counted
    // as a stray argument.
    Session.setFlags(QCommandLineOption::HiddenFromHelp);
    // Must come before parse: by default -session would be read as a run of one-letter options,
    // starting with -s.
    Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    Parser.addOption(Help);
    Parser.addOption(Version);
    Parser.addOption(LanguageOption);
    Parser.addOption(Session);

    // Unlike process, parse neither prints nor exits on an error, so the message and the status
    // stay with this function.
    const bool Parsed = Parser.parse(QCoreApplication::arguments());
    const QStringList Stray = Parser.positionalArguments();
    if (!Parsed || !Stray.isEmpty()) {
        // When parsing succeeded, this branch is reached only with a stray argument, so constFirst
        // has one to take; of several, the first is named.
        const QString Error = Parsed ? QStringLiteral("Unexpected argument '%1'.").arg(Stray.constFirst())
                                     : Parser.errorText();
        Print(stderr, QStringLiteral("mubra: %1\n").arg(Error) + Parser.helpText());
        return UsageError;
    }
    if (Parser.isSet(Help)) {
        Print(stdout, Parser.helpText() + QString::fromUtf8(Keys) +
                          QStringLiteral("\nThe best eight are kept in %1.\n").arg(ScoresPlace()));
        return 0;
    }
    if (Parser.isSet(LanguageOption)) {
        // Given twice, the option's last value counts. Without the option, Language stays as the
        // caller passed it.
        Language = TCatalogue::LanguageOf(Parser.value(LanguageOption).toStdString());
        if (!Language) {
            // Both values go into one arg call, so a %2 typed as the language is not itself
            // replaced.
            Print(stderr, QStringLiteral("mubra: Unknown language '%1', not one of %2.\n")
                              .arg(Parser.value(LanguageOption), LanguageCodes()) + Parser.helpText());
            return UsageError;
        }
    }
    if (Parser.isSet(Version)) {
        Print(stdout, QStringLiteral("mubra %1\n").arg(QString::fromUtf8(MubraVersion)));
        return 0;
    }
    return std::nullopt;
}
