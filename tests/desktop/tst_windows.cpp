// The commands: the keys P, F1 and F2, the close, the rules window, the halt and the signals.
#include <QFile>
#include <QTextBlock>
#include <QtTest>
#include <csignal>

#include "desktop/dialog.h"
#include "testkit.h"
#include "desktop/pomoc.h"
#include "desktop/signals.h"

namespace {

// Drives a whole program with synthetic keys, mouse moves, signals and window closes, then checks
// timers, presented frames, widgets and the saved file. Each test builds its own TProgram, so no
// game state passes from one to the next. Effects of Program.Key are checked at once, while
// whatever depends on the running timer or the window system is awaited with qWait or the QTRY
// macros. Program.Tick advances a game without waiting for its timer.
const QRgb Blue = qRgb(100, 100, 255);

// Scans rows 90 to 114 and columns 0 to 299, so Frame must be at least 300 by 115 pixels. Only an
// exact match counts; a blended letter edge does not.
bool ShowsBlue(const QImage& Frame)
{
    for (int Y = 90; Y < 115; ++Y)
        for (int X = 0; X < 300; ++X)
            if (Frame.pixel(X, Y) == Blue)
                return true;
    return false;
}


} // namespace

class TestWindows : public QObject
{
    Q_OBJECT

private slots:
    void pauseNeedsARunningGame()
    {
        TProgram Program;
        Program.Key(Qt::Key_P);
        QVERIFY(!Program.Rules.DXTimer1.Enabled());
        QVERIFY(!ShowsBlue(Program.Window.Playfield.Presented()));

        // After a cow has died P does nothing either.
        Program.Key(Qt::Key_F2);
        // Drying one cow and running one tick reaches GameOver without playing a cow to its death.
        Program.Rules.Cows[2].Water = 0;
        Program.Tick();
        QVERIFY(Program.Rules.GameOver());
        const QImage Over = Program.Window.Playfield.Presented();
        Program.Key(Qt::Key_P);
        QVERIFY(!Program.Rules.DXTimer1.Enabled());
        // The timer alone would not reveal a P that merely drew the pause text over the finished
        // game, so the frames are compared too.
        QCOMPARE(Program.Window.Playfield.Presented(), Over);
    }

    void pauseAndResume_data()
    {
        QTest::addColumn<int>("Modifiers");
        QTest::newRow("p") << int(Qt::NoModifier);
        QTest::newRow("Shift+P") << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Alt+P") << int(Qt::ControlModifier | Qt::AltModifier);
    }

    void pauseAndResume()
    {
        QFETCH(int, Modifiers);
        TProgram Program;
        Program.Key(Qt::Key_F2);
        Program.Tick();
        Program.Key(Qt::Key_P, Qt::KeyboardModifiers(Modifiers));
        QVERIFY(!Program.Rules.DXTimer1.Enabled());
        const QImage Paused = Program.Window.Playfield.Presented();
        QVERIFY(ShowsBlue(Paused));   // "Prestávka"
        // The second P resumes and draws nothing; an auto-repeat counts as a press.
        Program.Key(Qt::Key_P, Qt::KeyboardModifiers(Modifiers), true);
        QVERIFY(Program.Rules.DXTimer1.Enabled());
        // No event loop runs between the key and this check, so an equal frame shows that resuming
        // itself leaves the pause text up.
        QCOMPARE(Program.Window.Playfield.Presented(), Paused);
        QVERIFY(!Program.Rules.DXDraw1.Canvas().Held());
    }

    void newGameWhilePaused()
    {
        TProgram Program;
        Program.Key(Qt::Key_F2);
        // A plain resume would keep these points; 0 afterwards shows that F2 began a new game.
        Program.Rules.Score = 300;
        Program.Key(Qt::Key_P);
        Program.Key(Qt::Key_F2);
        QVERIFY(Program.Rules.DXTimer1.Enabled());
        QCOMPARE(Program.Rules.Score, 0);
    }

    void otherKeysDoNothing()
    {
        TProgram Program;
        Program.Key(Qt::Key_F2);
        for (int Key : {Qt::Key_Space, Qt::Key_Escape, Qt::Key_F3, Qt::Key_O, Qt::Key_Return})
            Program.Key(Key);
        QVERIFY(Program.Rules.DXTimer1.Enabled());
        QVERIFY(!Program.Form3.isVisible());
    }

    void rulesWindow()
    {
        TProgram Program;
        TForm3& Rules = Program.Form3;
        QVERIFY(!Rules.isVisible());
        Program.Key(Qt::Key_F1);
        QVERIFY(QTest::qWaitForWindowExposed(&Rules));
        QCOMPARE(Rules.windowTitle(), QStringLiteral("Pravidlá hry"));
        QCOMPARE(Rules.size(), QSize(423, 276));
        // Equal limits fix the window's size, so the text fit checked below cannot be undone by
        // resizing.
        QCOMPARE(Rules.minimumSize(), Rules.maximumSize());
        QCOMPARE(Rules.Memo1.geometry(), QRect(0, 0, 420, 217));
        QVERIFY(Rules.Memo1.isReadOnly());
        QVERIFY(Rules.Memo1.textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QCOMPARE(Rules.Memo1.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(Rules.Memo1.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(Rules.Memo1.lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QTRY_COMPARE(QApplication::focusWidget(), &Rules.Memo1);

        const QStringList Lines = Rules.Memo1.toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(Lines.size(), 16);
        QCOMPARE(Lines[0], QStringLiteral("Princíp hry:"));
        // The blank at the end of this line and of Lines[4] belongs to the text; trimming it would
        // fail here.
        QVERIFY(Lines[2].endsWith(QStringLiteral("napojenosti ")));
        QVERIFY(Lines[4].endsWith(QStringLiteral("voda ")));
        QCOMPARE(Lines[10], QStringLiteral("Ľavé tlačítko myši = keď ste pri mubre, mubra pije"));
        QCOMPARE(Lines[15], QString(107, QLatin1Char(' ')) + QStringLiteral("Takže veľa šťastia"));
        for (int Empty : {1, 6, 8, 12, 14})
            QVERIFY(Lines[Empty].isEmpty());
        // Without scroll bars all of it must fit, the last line included.
        QTextCursor End(Rules.Memo1.document());
        End.movePosition(QTextCursor::End);
        // cursorRect is in viewport coordinates, so a bottom edge less than the viewport's height
        // means the last line is not cut off.
        QVERIFY(Rules.Memo1.cursorRect(End).bottom() < Rules.Memo1.viewport()->height());
        // Wrapping is on, so a line too wide would be split in two. One layout line per block
        // rules that out, even for Lines[15] with its 107 leading spaces.
        for (QTextBlock Block = Rules.Memo1.document()->begin(); Block.isValid(); Block = Block.next())
            QCOMPARE(Block.layout()->lineCount(), 1);

        // Typing in the rules does not change them, and the game's keys stay there.
        QTest::keyClicks(&Rules.Memo1, QStringLiteral("abc"));
        QTest::keyClick(&Rules.Memo1, Qt::Key_F2);
        // No game was started in this test, so a running timer would mean that the memo's F2 had
        // reached the game.
        QVERIFY(!Program.Rules.DXTimer1.Enabled());
        QCOMPARE(Rules.Memo1.toPlainText().split(QLatin1Char('\n')), Lines);

        // Escape does not close it, neither from the memo nor from the window.
        QTest::keyClick(&Rules.Memo1, Qt::Key_Escape);
        QTest::keyClick(&Rules, Qt::Key_Escape);
        // Gives a close that was only queued time to happen; without the wait the next check could
        // pass too early.
        QTest::qWait(50);
        QVERIFY(Rules.isVisible());

        // Closing only hides it; F1 shows it again.
        Rules.windowHandle()->close();
        QVERIFY(!Rules.isVisible());
        Program.Key(Qt::Key_F1);
        QVERIFY(Rules.isVisible());
    }

    void rulesAlreadyVisibleStayBehind()
    {
        TProgram Program;
        Program.Key(Qt::Key_F1);
        QVERIFY(QTest::qWaitForWindowExposed(&Program.Form3));
        Program->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Program.Form.get());
        Program.Key(Qt::Key_F1);
        // An activation caused by F1 could arrive late, so the main window must still be active
        // after events have run.
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), Program.Form.get());
    }

    void gameGoesOnWithTheRulesInFront()
    {
        TProgram Program;
        Program.Key(Qt::Key_F2);
        Program.Key(Qt::Key_F1);
        QVERIFY(QTest::qWaitForWindowExposed(&Program.Form3));
        QTRY_VERIFY_WITH_TIMEOUT(Program.Rules.Cows[2].Water < 636, 3000);
        // The mouse still moves the farmer.
        QMouseEvent Move(QEvent::MouseMove, QPointF(200, 300), QPointF(200, 300), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // Sent straight to the playfield, whichever window is in front. A pointer at x = 200 puts
        // FarmerX at 180, 20 less.
        QCoreApplication::sendEvent(&Program.Window.Playfield, &Move);
        QCOMPARE(Program.Rules.FarmerX, 180);
    }

    void haltWhileInactive()
    {
        TProgram Program;
        Program.Key(Qt::Key_F2);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        const uint16_t Water = Program.Rules.Cows[2].Water;
        // qWait goes on processing events, so a game that was not halted would lose water during
        // these 400 ms.
        QTest::qWait(400);
        QCOMPARE(Program.Rules.Cows[2].Water, Water);
        // Unlike the pause with P, the halt leaves DXTimer1 enabled, and the game goes on without
        // a key once the application is active.
        QVERIFY(Program.Rules.DXTimer1.Enabled());
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QTRY_VERIFY_WITH_TIMEOUT(Program.Rules.Cows[2].Water < Water, 2000);
    }

    void closeSavesTheTableUnchangedByTheGame()
    {
        TProgram Program;
        Program.Key(Qt::Key_F2);
        for (int Tick = 0; Tick < 50; ++Tick)
            Program.Tick();
        // No name is entered for these points, so they must not appear in the saved table.
        Program.Rules.AddScore(400);
        Program->close();
        QFile Saved(QStringLiteral("score.scr"));
        QVERIFY(Saved.open(QIODevice::ReadOnly));
        const QByteArray Bytes = Saved.readAll();
        QCOMPARE(Bytes.size(), 96);
        for (int Rank = 0; Rank < 8; ++Rank) {
            // The leading byte 6 is the length of "nobody"; the escape ends at the n, which is no
            // hex digit. Records take 12 bytes, so Rank 1 compares bytes 12 to 18 and expects
            // zeros in 22 and 23.
            QCOMPARE(Bytes.mid(Rank * 12, 7), QByteArray("\x06nobody"));
            QCOMPARE(Bytes.mid(Rank * 12 + 10, 2), QByteArray(2, '\0'));
        }
        QCOMPARE(Program.Rules.ScoreLabels[1], 0);   // released
    }

    void terminateSignalClosesAndSaves()
    {
        TProgram Program;
        // Has to precede the raise, since the default action of SIGTERM would end the test
        // program.
        CloseOnTermination(*Program);
        Program.Key(Qt::Key_F2);
        // Without this check a file left from earlier could pass for the one the close must write.
        QVERIFY(!QFile::exists(QStringLiteral("score.scr")));
        std::raise(SIGTERM);
        QTRY_VERIFY(!Program->isVisible());
        QVERIFY(QFile::exists(QStringLiteral("score.scr")));
    }
};

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
