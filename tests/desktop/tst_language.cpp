// The desktop's languages: the windows' texts in every language, the key L, the first start, Qt's own texts and the remembered choice.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QTranslator>
#include <QSettings>
#include <QtTest>

#include "game/catalogue.h"
#include "game/layout.h"
#include "desktop/controls.h"
#include "desktop/settings.h"
#include "testkit.h"

namespace {

const QRgb Blue = qRgb(100, 100, 255);
const QRgb Red = qRgb(255, 100, 100);
const int English = TCatalogue::LanguageOf("en").value_or(-1);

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

// Frame with Text drawn over it at Y in Colour, as the game draws a caption.
QImage Captioned(QImage Frame, uint16_t Y, char Colour, const std::string& Text)
{
    TGame Reference;
    Reference->Vypis(Y, Colour, Text);
    Reference->DXDraw1.Canvas().Release();
    const QImage Ink = ImageOf(Reference->DXDraw1.Surface());
    const QRgb Colours[] = {Blue, Red};
    for (int Y = 0; Y < Ink.height(); ++Y)
        for (int X = 0; X < Ink.width(); ++X)
            if (std::find(std::begin(Colours), std::end(Colours), Ink.pixel(X, Y)) != std::end(Colours))
                Frame.setPixel(X, Y, Ink.pixel(X, Y));
    return Frame;
}

QString RememberedLanguage()
{
    return QSettings(QStringLiteral("mubra"), QStringLiteral("mubra")).value("language").toString();
}

void EveryLanguage()
{
    QTest::addColumn<int>("Language");
    for (int Language = 0; Language < TCatalogue::Count; ++Language)
        QTest::newRow(TCatalogue::Code(Language)) << Language;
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




    void windowTexts_data() { EveryLanguage(); }

    // Every window's texts are the catalogue's, and fit their places at 1 x;
    // Qt's own texts are in the same language.
    void windowTexts()
    {
        QFETCH(int, Language);
        TProgram Program;
        while (Program.Rules.Language() != Language)
            Program.Key(Qt::Key_L);
        const auto Text = [Language](TText Id) { return TextOf(Language, Id); };

        const TMainWindowProbe& Window = Program.Window;
        QCOMPARE((QStringList{Program->windowTitle(), Window.Label1.text(), Window.GroupBox1.title(),
                              Window.Label14.text(), Window.Label3.text(), Window.Label4.text(), Window.Label5.text()}),
                 (QStringList{Text(TText::Form1Caption), Text(TText::Form1Label1), Text(TText::Form1GroupBox1),
                              Text(TText::Form1Label14), Text(TText::Form1Label3), Text(TText::Form1Label4),
                              Text(TText::Form1Label5)}));
        for (const QLabel* Label : {&Window.Label1, &Window.Label14, &Window.Label3, &Window.Label4, &Window.Label5})
            QVERIFY2(Label->fontMetrics().horizontalAdvance(Label->text()) <= Label->width(), qPrintable(Label->text()));
        QVERIFY(Window.GroupBox1.fontMetrics().horizontalAdvance(Window.GroupBox1.title()) <= Window.GroupBox1.width());

        TForm2& Form2 = Program.Form2;
        QCOMPARE((QStringList{Form2.windowTitle(), Form2.Label1.text(), Form2.Label2.text(), Form2.Button1.text()}),
                 (QStringList{Text(TText::Form2Caption), Text(TText::Form2Label1), Text(TText::Form2Label2),
                              Text(TText::Form2Button1)}));
        for (const QLabel* Label : {&Form2.Label1, &Form2.Label2})
            QVERIFY2(Label->fontMetrics().horizontalAdvance(Label->text()) <= Label->width(), qPrintable(Label->text()));

        TForm3& Form3 = Program.Form3;
        QCOMPARE(Form3.windowTitle(), Text(TText::Form3Caption));
        QCOMPARE(Form3.Memo1.toPlainText(), Text(TText::Form3Memo1));
        // Each stored line of the rules on one line of the box, all of them in it.
        Program.Key(Qt::Key_F1);
        QVERIFY(QTest::qWaitForWindowExposed(&Form3));
        const qreal Lines = Form3.Memo1.document()->documentLayout()->documentSize().height();
        QCOMPARE(Lines, qreal(16));
        QVERIFY(Lines * Form3.Memo1.fontMetrics().lineSpacing() <= Form3.Memo1.viewport()->height());

        // Qt's own, from the translation Debian ships for the language.
        QTranslator Expected;
        if (Expected.load(QLocale(QString::fromLatin1(TCatalogue::Code(Language))), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            const QString Undo = Expected.translate("QLineEdit", "&Undo");
            QVERIFY(Language == English || !Undo.isEmpty());
            if (!Undo.isEmpty())
                QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), Undo);
        } else {
            QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
        }
    }

    // What the build's fit check measures (assets/texts/fit.py) is what Qt
    // measures in the windows, within a pixel: neither laxer nor stricter.
    void fitCheckMeasuresAsQt()
    {
        SubstituteFonts();
        const QString Texts = QStringLiteral(MUBRA_SOURCE "/assets/texts");
        const QString Fonts = QStringLiteral("/usr/share/fonts/truetype/liberation/");
        QStringList Arguments{Texts + "/fit.py", "--widths", MUBRA_LAYOUT, MUBRA_SOURCE "/game/glyphs.cpp",
                              Fonts + "LiberationSans-Regular.ttf", Fonts + "LiberationSans-Bold.ttf"};
        for (const QString& Name : QDir(Texts).entryList({"*.po"}))
            Arguments << Texts + '/' + Name;
        QProcess Fit;
        Fit.start(QStringLiteral(MUBRA_PYTHON), Arguments);
        QVERIFY(Fit.waitForFinished(60000));
        QCOMPARE(Fit.exitCode(), 0);
        const QJsonObject Widths = QJsonDocument::fromJson(Fit.readAllStandardOutput()).object();
        QCOMPARE(Widths.size(), qsizetype(TCatalogue::Count));

        const auto PlaceOf = [](const QString& Name) -> const TControlPlace* {
            const QString Window = Name.section('.', 0, 0), Control = Name.section('.', 1);
            for (const TWindowPlace& Each : TLayout::Windows)
                for (const TControlPlace& Place : Window == QLatin1String("Page") ? std::span(TLayout::PageControls) : Each.Controls)
                    if ((Window == QLatin1String("Page") || Window == QLatin1String(Each.Name.data(), Each.Name.size()))
                        && Control == QLatin1String(Place.Name.data(), Place.Name.size()))
                        return &Place;
            return nullptr;
        };
        int Compared = 0;
        for (int Language = 0; Language < TCatalogue::Count; ++Language) {
            const QJsonObject Own = Widths[TCatalogue::Code(Language)].toObject();
            for (std::size_t Id = 0; Id < TextCount; ++Id) {
                const TControlPlace* Place = PlaceOf(QString::fromLatin1(TextNames[Id]));
                if (!Place || !Own.contains(TextNames[Id]))
                    continue;
                const QString Text = QString::fromUtf8(LanguageTexts[std::size_t(Language)].Texts[Id]);
                const qreal Measured = QFontMetricsF(WindowFont(Place->FontPixels, Place->Bold)).horizontalAdvance(Text);
                const double Checked = Own[TextNames[Id]].toDouble();
                QVERIFY2(qAbs(Measured - Checked) <= 1.0,
                         qPrintable(QStringLiteral("%1 %2 \"%3\": Qt %4, the check %5").arg(TCatalogue::Code(Language),
                             TextNames[Id], Text).arg(Measured).arg(Checked)));
                ++Compared;
            }
        }
        QVERIFY(Compared >= 10 * TCatalogue::Count);
    }

    // L switches at once, in a game and in a pause: the labels, the open
    // rules window and the caption on the field; the game plays on.
    void lDuringAGame()
    {
        const int Next = TCatalogue::Next(TCatalogue::Slovak);
        TProgram Program;
        Program.Key(Qt::Key_F2);
        Program.Tick();
        Program.Key(Qt::Key_F1);
        QVERIFY(QTest::qWaitForWindowExposed(&Program.Form3));
        Program.Tick();
        const int32_t Score = Program.Rules.Score;

        Program.Key(Qt::Key_L);
        QCOMPARE(Program.Rules.Language(), Next);
        QCOMPARE(Program.Window.Label3.text(), TextOf(Next, TText::Form1Label3));
        QCOMPARE(Program.Form3.windowTitle(), TextOf(Next, TText::Form3Caption));
        QVERIFY(Program.Form3.isVisible());
        QVERIFY(Program.Rules.DXTimer1.Enabled());
        QCOMPARE(Program.Rules.Score, Score);

        Program.Key(Qt::Key_P);
        QVERIFY(!Program.Rules.DXTimer1.Enabled());
        QCOMPARE(CaptionInk(Program.Window.Playfield.Presented()), CaptionInk(TCatalogue::Text(Next, TText::Form1Pause)));
        // On through every language during the pause, back to Slovak: the
        // caption with them, the game still paused.
        for (int Language = TCatalogue::Next(Next); Language != TCatalogue::Next(TCatalogue::Slovak);
             Language = TCatalogue::Next(Language)) {
            Program.Key(Qt::Key_L);
            QCOMPARE(Program.Window.Label5.text(), TextOf(Language, TText::Form1Label5));
            QCOMPARE(CaptionInk(Program.Window.Playfield.Presented()), CaptionInk(TCatalogue::Text(Language, TText::Form1Pause)));
        }
        QCOMPARE(Program.Rules.Language(), TCatalogue::Slovak);
        QVERIFY(!Program.Rules.DXTimer1.Enabled());
        // Held down, L switches once.
        Program.Key(Qt::Key_L);
        Program.Key(Qt::Key_L, Qt::NoModifier, true);
        QCOMPARE(Program.Rules.Language(), Next);
    }

    // The caption on the field when L is pressed is drawn again in the new
    // language over the frame it covered: the intro's, the pause's, the
    // game over's; a second pause before the next tick too.
    void lRedrawsTheCaption()
    {
        const int Next = TCatalogue::Next(TCatalogue::Slovak);
        const auto Shown = [](TGame& Game) { return ImageOf(Game->DXDraw1.Surface()); };
        const auto Presented = [](TGame& Game) {
            const TFrame& Frame = Game.Front.Presented;
            return QImage(reinterpret_cast<const uchar*>(Frame.Pixels.data()), Frame.Width, Frame.Height,
                          QImage::Format_RGB32).copy();
        };
        {
            TGame Game, Reference;
            Game->DXTimer2Timer(&Game->DXTimer2, 0);
            Game->FormKeyDown(TForm1::KeyL, {});
            Reference.Form->SetLanguage(Next);
            Reference->DXTimer2Timer(&Reference->DXTimer2, 0);
            QCOMPARE(Shown(Game), Shown(Reference));
            QCOMPARE(Presented(Game), Shown(Reference));
        }
        {
            TGame Game;
            Game->FormKeyDown(TForm1::KeyF2, {});
            Game.Tick();
            Game.Tick();
            const QImage Before = Shown(Game);
            Game->FormKeyDown(TForm1::KeyP, {});
            Game->FormKeyDown(TForm1::KeyP, {});
            Game->FormKeyDown(TForm1::KeyP, {});
            Game->FormKeyDown(TForm1::KeyL, {});
            QCOMPARE(Presented(Game), Captioned(Before, 90, 'b', TCatalogue::Text(Next, TText::Form1Pause)));
            // The next tick draws the field again: L then leaves it as it is.
            Game->FormKeyDown(TForm1::KeyP, {});
            Game.Tick();
            const QImage Playing = Shown(Game);
            Game->FormKeyDown(TForm1::KeyL, {});
            QCOMPARE(Shown(Game), Playing);
        }
        {
            TGame Game;
            Game->FormKeyDown(TForm1::KeyF2, {});
            Game.Tick();
            Game->Cows[2].Water = 0;
            Game.Tick();
            QVERIFY(Game->GameOver());
            const QImage Over = Shown(Game);
            Game->FormKeyDown(TForm1::KeyL, {});
            QVERIFY(Presented(Game) != Over);
            // Back in Slovak, the caption is drawn over the frame it covered.
            while (Game->Language() != TCatalogue::Slovak)
                Game->FormKeyDown(TForm1::KeyL, {});
            QCOMPARE(Presented(Game), Over);
        }
    }

    // The choice L made is the next start's; a first start is Slovak here
    // (the tests run in a neutral locale).
    void rememberedOverARestart()
    {
        const int Next = TCatalogue::Next(TCatalogue::Slovak);
        {
            TWindowGame First;
            QCOMPARE(First.Rules.Language(), TCatalogue::Slovak);
            QCOMPARE(First.Window.Label4.text(), QStringLiteral("F2: Nová hra"));
            QTest::keyClick(First.Form.get(), Qt::Key_L);
            QCOMPARE(RememberedLanguage(), QString::fromLatin1(TCatalogue::Code(Next)));
        }
        {
            TWindowGame Again;
            QCOMPARE(Again.Rules.Language(), Next);
            QCOMPARE(Again.Window.Label4.text(), TextOf(Next, TText::Form1Label4));
            // The other choices stay as they were kept.
            QTest::keyClick(Again.Form.get(), Qt::Key_M);
            QCOMPARE(RememberedLanguage(), QString::fromLatin1(TCatalogue::Code(Next)));
            // A remembered choice comes before the player's language.
            QCOMPARE(StartLanguage(std::nullopt, {QStringLiteral("sk-SK")}), Next);
            while (Again.Rules.Language() != TCatalogue::Slovak)
                QTest::keyClick(Again.Form.get(), Qt::Key_L);
        }
        TWindowGame Last;
        QCOMPARE(Last.Rules.Language(), TCatalogue::Slovak);
        QCOMPARE(RememberedLanguage(), QStringLiteral("sk"));
    }

    void firstStart_data()
    {
        QTest::addColumn<QStringList>("Spoken");
        QTest::addColumn<int>("Language");
        for (int Language = 0; Language < TCatalogue::Count; ++Language) {
            const QString Code = QString::fromLatin1(TCatalogue::Code(Language));
            QTest::addRow("%s", TCatalogue::Code(Language)) << QStringList{Code} << Language;
            QTest::addRow("%s with its country", TCatalogue::Code(Language))
                << QLocale(Code).uiLanguages() << Language;
            // The first the game has, after one it lacks.
            QTest::addRow("Japanese, then %s", TCatalogue::Code(Language)) << QStringList{"ja-JP", "ja", Code} << Language;
        }
        QTest::newRow("none the game has") << QStringList{"ja-JP", "ja"} << int(TCatalogue::Slovak);
        QTest::newRow("the C locale") << QStringList{"C"} << int(TCatalogue::Slovak);
        QTest::newRow("nothing") << QStringList{} << int(TCatalogue::Slovak);
    }

    // A first start follows the player's language where the game has it.
    void firstStart()
    {
        QFETCH(QStringList, Spoken);
        QFETCH(int, Language);
        QCOMPARE(StartLanguage(std::nullopt, Spoken), Language);
    }

    // --language: this run's language, the remembered one left as it is.
    void givenOnTheCommandLine()
    {
        const int Next = TCatalogue::Next(TCatalogue::Slovak);
        TWorkDir Dir;
        TMainWindow Main(Next);
        const TMainWindowProbe Window(Main);
        QCOMPARE(Window.Form1.Language(), Next);
        QCOMPARE(Window.Label14.text(), TextOf(Next, TText::Form1Label14));
        QCOMPARE(RememberedLanguage(), QString());
        QCOMPARE(StartLanguage(std::nullopt, {}), TCatalogue::Slovak);
        QCOMPARE(StartLanguage(Next, {QStringLiteral("sk")}), Next);
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
