// The game's languages in the core: the catalogue, what the page reads of it, and the captions and message the core shows.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtTest>

#include "game/catalogue.h"
#include "game/layout.h"
#include "testkit.h"

namespace {

// Fills the table for everyText and json: one row per language, tagged with its code, so a failure
// names the language it came from.
void EveryLanguage()
{
    QTest::addColumn<int>("Language");
    for (int Language = 0; Language < TCatalogue::Count; ++Language)
        QTest::newRow(TCatalogue::Code(Language)) << Language;
}

} // namespace

// Qt Test runs a slot ending in _data before its namesake, then repeats the namesake for each row
// added. So everyText and json run once per language, catalogue and coreTexts once.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void catalogue()
    {
        QCOMPARE(TCatalogue::Code(TCatalogue::Slovak), "sk");
        // An unknown code yields no language at all, not a fallback to Slovak.
        QCOMPARE(TCatalogue::LanguageOf("xx"), std::nullopt);
        // L goes through every language once and comes back to Slovak.
        QSet<int> Visited;
        int Language = TCatalogue::Slovak;
        // The body runs before the condition because the walk starts on the language it must end
        // on. On the way, Code and LanguageOf must undo each other.
        do {
            QCOMPARE(TCatalogue::LanguageOf(TCatalogue::Code(Language)), std::optional<int>(Language));
            Visited << Language;
            Language = TCatalogue::Next(Language);
        } while (Language != TCatalogue::Slovak && Visited.size() <= TCatalogue::Count);
        // The set counts a language once however often it is visited, so a smaller number means
        // Next came back to Slovak too soon.
        QCOMPARE(Visited.size(), TCatalogue::Count);
        QCOMPARE(TCatalogue::Text(TCatalogue::Slovak, TText::Form1PictureFailed, {"mubra", "mubra.bmp"}),
                 std::string("Nemôžem načítať obrázok \"mubra\" (mubra.bmp)."));
    }

    void everyText_data() { EveryLanguage(); }

    // Every text there; the key line names the next language in it; the
    // rules keep their 16 lines and a message its places to fill.
    void everyText()
    {
        QFETCH(int, Language);
        // Dereferencing a text gives its first character, so an empty text fails on its closing
        // zero.
        for (std::size_t Id = 0; Id < TextCount; ++Id)
            QVERIFY2(*TCatalogue::Text(Language, static_cast<TText>(Id)), TextNames[Id]);
        const int Next = TCatalogue::Next(Language);
        // The expected text is the next language's own entry, read straight from the table: for
        // this id Text must look one language ahead.
        QCOMPARE(TCatalogue::Text(Language, TText::Form1Label14), LanguageTexts[std::size_t(Next)].Texts[std::size_t(TText::Form1Label14)]);
        // split keeps empty parts, so a blank line counts, and a newline at the very end would
        // make a 17th.
        QCOMPARE(TextOf(Language, TText::Form3Memo1).split(QLatin1Char('\n')).size(), 16);
        for (TText Id : {TText::Form1PictureFailed, TText::Form1FolderFailed})
            QVERIFY2(TextOf(Language, Id).contains(QLatin1String("%1")), TextNames[std::size_t(Id)]);
        QVERIFY(TextOf(Language, TText::Form1PictureFailed).contains(QLatin1String("%2")));
    }

    void json_data() { EveryLanguage(); }

    // What the page reads: the same texts, places, keys, numbers and effects.
    void json()
    {
        QFETCH(int, Language);
        QJsonParseError Error;
        // Text that fails to parse gives an empty object, so the error is checked before any value
        // is read from it.
        const QJsonObject All =
            QJsonDocument::fromJson(QByteArray::fromStdString(TCatalogue::Json(Language)), &Error).object();
        QCOMPARE(Error.error, QJsonParseError::NoError);
        QCOMPARE(All["language"].toString(), QString::fromLatin1(TCatalogue::Code(Language)));
        QJsonArray Codes;
        for (int Other = 0; Other < TCatalogue::Count; ++Other)
            Codes << QString::fromLatin1(TCatalogue::Code(Other));
        QCOMPARE(All["languages"].toArray(), Codes);
        const QJsonObject Texts = All["texts"].toObject();
        QCOMPARE(Texts.size(), qsizetype(TextCount));
        // The size check above rules out extra names; this loop finds missing ones, which read as
        // an empty string.
        for (std::size_t Id = 0; Id < TextCount; ++Id)
            QCOMPARE(Texts[TextNames[Id]].toString(), TextOf(Language, static_cast<TText>(Id)));
        const QJsonObject Form2 = All["windows"]["Form2"].toObject();
        // Only the distance between the two windows is fixed here, not where either of them
        // stands.
        QCOMPARE(Form2["left"].toInt() - All["windows"]["Form1"]["left"].toInt(), 119);
        QCOMPARE(Form2["width"].toInt(), 242);
        const QJsonObject Button1 = Form2["controls"]["Button1"].toObject();
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QList<int>{Button1["left"].toInt(), Button1["top"].toInt(), Button1["width"].toInt(),
                             Button1["height"].toInt(), Button1["font"].toInt()}),
                 (QList<int>{80, 80, 81, 33, 16}));
        QVERIFY(Button1["bold"].toBool());
        QCOMPARE(All["windows"]["Form1"]["controls"].toObject().size(), qsizetype(std::size(TLayout::Form1Controls)));
        QCOMPARE(All["page"]["Import"]["top"].toInt(), 312);
        QCOMPARE(All["keys"].toObject(), (QJsonObject{{"P", 80}, {"F1", 112}, {"F2", 113}, {"L", 76},
                                                      {"M", 77}, {"ArrowLeft", 37}, {"ArrowRight", 39},
                                                      {"A", 65}, {"D", 68}, {"Space", 32}, {"ArrowDown", 40}, {"F10", 121}}));
        // The values are separate bits, so held keys and buttons combine by OR: Shift with Left is
        // 1 + 8 = 9.
        QCOMPARE(All["shift"].toObject(), (QJsonObject{{"Shift", 1}, {"Alt", 2}, {"Ctrl", 4}, {"Left", 8},
                                                       {"Right", 16}, {"Middle", 32}}));
        QCOMPARE(All["buttons"].toObject(), (QJsonObject{{"Left", 0}, {"Right", 1}, {"Middle", 2}}));
        QCOMPARE(All["states"].toObject(), (QJsonObject{{"Over", 0}, {"Running", 1}, {"Paused", 2}}));
        // 96 bytes are the eight records of 12 bytes each.
        QCOMPARE(All["scoreFile"].toObject(), (QJsonObject{{"name", "score.scr"}, {"size", 96}}));
        // The pad's buttons stand for codes of the key table above: A for Space (32), Start for F2
        // (113).
        const auto PadKey = [](int Key, bool Once) { return QJsonObject{{"key", Key}, {"once", Once}}; };
        QCOMPARE(All["pad"].toObject(),
                 (QJsonObject{{"keys", QJsonObject{{"A", PadKey(32, false)}, {"B", PadKey(40, false)},
                                                   {"Left", PadKey(37, false)}, {"Right", PadKey(39, false)},
                                                   {"Start", PadKey(113, true)}, {"Back", PadKey(80, true)}}},
                              {"deadZone", 20}, {"paceStep", 5}}));
        // Arrays compare in order, so moving an effect within the list fails too.
        QCOMPARE(All["effects"].toArray(),
                 (QJsonArray{"plink", "buzz", "splash", "gulp", "moo", "levelup", "gameover"}));
    }

    // The captions the core draws, and the message of a failed save, are in
    // the game's language on any front.
    void coreTexts()
    {
        const int Next = TCatalogue::Next(TCatalogue::Slovak);
        TGame Game;
        QCOMPARE(Game.Front.LanguageShown, std::nullopt);
        Game->FormKeyDown(TForm1::KeyL, {});
        QCOMPARE(Game.Front.LanguageShown, std::optional<int>(Next));
        Game->DXTimer2Timer(&Game->DXTimer2, 0);
        // A second game builds the expected frame by hand, from picture 0 and the three lines in
        // the new language, without calling the timer's handler.
        TGame Intro;
        Intro->DXDraw1.Draw(Intro->BmpList.Items[0], 0, 0);
        for (const auto& [Y, Id] : {std::pair{110, TText::Form1Intro1}, {130, TText::Form1Intro2}, {160, TText::Form1Intro3}})
            Intro->Vypis(static_cast<uint16_t>(Y), 'b', TCatalogue::Text(Next, Id));
        Intro->DXDraw1.Canvas().Release();
        QCOMPARE(FrameOf(Game->DXDraw1.Surface()), FrameOf(Intro->DXDraw1.Surface()));

        // The failed write makes SaveScore report; comparing the whole list also rules out a
        // second message.
        Game.Front.WriteFails = true;
        Game->SaveScore();
        QCOMPARE(Game.Front.Messages, QStringList{TextOf(Next, TText::Form1SaveFailed)});
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
