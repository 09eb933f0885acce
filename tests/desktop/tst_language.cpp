// The desktop's languages: the windows' texts in Slovak and English, the key L and the remembered choice.
#include <QSettings>
#include <QtTest>

#include "game/catalogue.h"
#include "desktop/settings.h"
#include "testkit.h"

namespace {

constexpr int English = 1;
const QRgb Blue = qRgb(100, 100, 255);

// The blue caption's ink in the rows the pause caption takes.
QRect CaptionInk(const QImage& Frame)
{
    return InkOf(Frame.copy(0, 85, 300, 35), Blue);
}

// The same caption drawn by the game on a black playfield.
QRect CaptionInk(const std::string& Text)
{
    TGame Reference;
    Reference->Vypis(90, 'b', Text);
    Reference->DXDraw1.Canvas().Release();
    return CaptionInk(ImageOf(Reference->DXDraw1.Surface()));
}

QString RememberedLanguage()
{
    return QSettings(QStringLiteral("mubra"), QStringLiteral("mubra")).value("language").toString();
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

    QTemporaryDir Config;

private slots:
    void initTestCase()
    {
        // Never the player's own choices.
        qputenv("XDG_CONFIG_HOME", Config.path().toLocal8Bit());
    }

    void init()
    {
        // Every case starts as a first start does.
        QFile::remove(QSettings(QStringLiteral("mubra"), QStringLiteral("mubra")).fileName());
    }

    void windowTexts_data()
    {
        QTest::addColumn<int>("Language");
        QTest::addColumn<QStringList>("Main");     // title, Label1, GroupBox1, Label14, Label3, Label4, Label5
        QTest::addColumn<QStringList>("Prompt");   // title, Label1, Label2, Button1
        QTest::addColumn<QString>("Rules");        // title
        QTest::newRow("sk") << int(TCatalogue::Slovak)
                            << QStringList{"Mubra", "Score:", "A toť tí najlepší", "L: English", "F1: Pomoc",
                                           "F2: Nová hra", "  P: Pauza"}
                            << QStringList{"Hurá, hurá, hurá", "Zapisuješ sa do análov (mubry) slávy.",
                                           "Napíš sem svoje meno:", "OK"}
                            << "Pravidlá hry";
        QTest::newRow("en") << English
                            << QStringList{"Mubra", "Score:", "Behold the best", "L: Slovensky", "F1: Help",
                                           "F2: New game", "  P: Pause"}
                            << QStringList{"Hooray, hooray, hooray", "You're in the annals of (mubra) fame.",
                                           "Type your name here:", "OK"}
                            << "Rules of the game";
    }

    // Every window's texts are the catalogue's, and fit their places at 1 x.
    void windowTexts()
    {
        QFETCH(int, Language);
        QFETCH(QStringList, Main);
        QFETCH(QStringList, Prompt);
        QFETCH(QString, Rules);
        TProgram Program;
        if (Language != TCatalogue::Slovak)
            Program.Key(Qt::Key_L);
        QCOMPARE(Program.Rules.Language(), Language);

        const TMainWindowProbe& Window = Program.Window;
        QCOMPARE((QStringList{Program->windowTitle(), Window.Label1.text(), Window.GroupBox1.title(),
                              Window.Label14.text(), Window.Label3.text(), Window.Label4.text(), Window.Label5.text()}),
                 Main);
        QCOMPARE(Main, (QStringList{TextOf(Language, TText::Form1Caption), TextOf(Language, TText::Form1Label1),
                                    TextOf(Language, TText::Form1GroupBox1), TextOf(Language, TText::Form1Label14),
                                    TextOf(Language, TText::Form1Label3), TextOf(Language, TText::Form1Label4),
                                    TextOf(Language, TText::Form1Label5)}));
        for (const QLabel* Label : {&Window.Label14, &Window.Label3, &Window.Label4, &Window.Label5})
            QVERIFY2(Label->fontMetrics().horizontalAdvance(Label->text()) <= Label->width(), qPrintable(Label->text()));
        QVERIFY(Window.GroupBox1.fontMetrics().horizontalAdvance(Window.GroupBox1.title()) <= Window.GroupBox1.width());

        TForm2& Form2 = Program.Form2;
        QCOMPARE((QStringList{Form2.windowTitle(), Form2.Label1.text(), Form2.Label2.text(), Form2.Button1.text()}),
                 Prompt);
        for (const QLabel* Label : {&Form2.Label1, &Form2.Label2})
            QVERIFY2(Label->fontMetrics().horizontalAdvance(Label->text()) <= Label->width(), qPrintable(Label->text()));

        TForm3& Form3 = Program.Form3;
        QCOMPARE(Form3.windowTitle(), Rules);
        QCOMPARE(Form3.Memo1.toPlainText(), TextOf(Language, TText::Form3Memo1));
    }

    // L switches at once, in a game and in a pause: the labels, the open
    // rules window, and the next caption drawn; the game plays on.
    void lDuringAGame()
    {
        TProgram Program;
        Program.Key(Qt::Key_F2);
        Program.Tick();
        Program.Key(Qt::Key_F1);
        QVERIFY(QTest::qWaitForWindowExposed(&Program.Form3));
        Program.Tick();
        const int32_t Score = Program.Rules.Score;

        Program.Key(Qt::Key_L);
        QCOMPARE(Program.Rules.Language(), English);
        QCOMPARE(Program.Window.Label3.text(), QStringLiteral("F1: Help"));
        QCOMPARE(Program.Form3.windowTitle(), QStringLiteral("Rules of the game"));
        QVERIFY(Program.Form3.isVisible());
        QVERIFY(Program.Rules.DXTimer1.Enabled());
        QCOMPARE(Program.Rules.Score, Score);

        Program.Key(Qt::Key_P);
        QVERIFY(!Program.Rules.DXTimer1.Enabled());
        QCOMPARE(CaptionInk(Program.Window.Playfield.Presented()), CaptionInk("Pause"));
        // Back in Slovak during the pause: the caption drawn stays, the game stays paused.
        Program.Key(Qt::Key_L);
        QCOMPARE(Program.Window.Label5.text(), QStringLiteral("  P: Pauza"));
        QCOMPARE(CaptionInk(Program.Window.Playfield.Presented()), CaptionInk("Pause"));
        QVERIFY(!Program.Rules.DXTimer1.Enabled());
        Program.Key(Qt::Key_P);
        Program.Tick();
        Program.Key(Qt::Key_P);
        QCOMPARE(CaptionInk(Program.Window.Playfield.Presented()), CaptionInk("Prestávka"));
        // Held down, L switches once.
        Program.Key(Qt::Key_L);
        Program.Key(Qt::Key_L, Qt::NoModifier, true);
        QCOMPARE(Program.Rules.Language(), English);
    }

    // The choice L made is the next start's; a first start is Slovak.
    void rememberedOverARestart()
    {
        {
            TWindowGame First;
            QCOMPARE(First.Rules.Language(), TCatalogue::Slovak);
            QCOMPARE(First.Window.Label4.text(), QStringLiteral("F2: Nová hra"));
            QTest::keyClick(First.Form.get(), Qt::Key_L);
            QCOMPARE(RememberedLanguage(), QStringLiteral("en"));
        }
        {
            TWindowGame Next;
            QCOMPARE(Next.Rules.Language(), English);
            QCOMPARE(Next.Window.Label4.text(), QStringLiteral("F2: New game"));
            // The other choices stay as they were kept.
            QTest::keyClick(Next.Form.get(), Qt::Key_M);
            QCOMPARE(RememberedLanguage(), QStringLiteral("en"));
            QTest::keyClick(Next.Form.get(), Qt::Key_L);
        }
        TWindowGame Last;
        QCOMPARE(Last.Rules.Language(), TCatalogue::Slovak);
        QCOMPARE(RememberedLanguage(), QStringLiteral("sk"));
    }

    // --language: this run's language, the remembered one left as it is.
    void givenOnTheCommandLine()
    {
        TWorkDir Dir;
        TMainWindow Form(English);
        const TMainWindowProbe Window(Form);
        QCOMPARE(Window.Form1.Language(), English);
        QCOMPARE(Window.Label14.text(), QStringLiteral("L: Slovensky"));
        QCOMPARE(RememberedLanguage(), QString());
        QCOMPARE(StartLanguage(std::nullopt), TCatalogue::Slovak);
        QCOMPARE(StartLanguage(English), English);
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
