// The best eight's rules: the records of "score.scr" and their names, entering a finished game, the name answered later.
#include <QtTest>

#include "testkit.h"

// A slot ending in _data fills the rows for the slot of the same name, which Qt Test runs once per
// row. The first tests work on the stored records and on single entries; checkScore and
// nameAnsweredLater drive a whole TGame whose front answers the name prompt at once or leaves it
// open.
class TestScores : public QObject
{
    Q_OBJECT

private slots:
    void encodeMatchesLayout();
    void decodeKeepsEveryByte();
    void entryName_data();
    void entryName();
    void upperHalfReadsBack();
    void setEntryName_data();
    void setEntryName();
    void setNobodyKeepsLeftovers();
    void checkScore_data();
    void checkScore();
    void nameAnsweredLater();
};

// Ranks count from 1, so Table[1] to Table[8] match the eight records in order. Each entry is
// first set to nobody, so that the leftovers behind shorter names are known bytes.
void TestScores::encodeMatchesLayout()
{
    TBestEight Table;
    for (TScoreEntry& Entry : Table)
        SetNobody(Entry);
    // Five letters replace "nobod" and leave the y in the sixth byte, beyond the stored length of
    // 5.
    SetEntryName(Table[1], QStringLiteral("Ľuboš"));
    Table[1].Points = 0x1234;
    SetEntryName(Table[2], QStringLiteral("Šťastný"));
    Table[2].Points = 65535;
    Table[2].Filler = 7;
    // An empty name sets the length to 0 and leaves all six letters of "nobody" in place.
    SetEntryName(Table[8], QString());

    // The names overwrite "nobody" only as far as they reach.
    const QByteArray Expected = TableBytes({Record("\xBC" "ubo" "\x9A" "y", 0x1234, 5),
                                            Record("\x8A\x9D" "astn" "\xFD", 65535, 7, 7),
                                            Record("nobody", 0), Record("nobody", 0), Record("nobody", 0),
                                            Record("nobody", 0), Record("nobody", 0), Record("nobody", 0, 0)});
    QCOMPARE(EncodeTable(Table), Expected);
}

// The length alone ends a name: with length 2 only "Jo" is read, yet encoding has to write back
// the six bytes behind it.
void TestScores::decodeKeepsEveryByte()
{
    // Leftovers past the length, fillers and both point bytes come back as read.
    const QByteArray Bytes = TableBytes({Record("Jo\xFFzzzzz", 0xABCD, 2, '\x5A'), Record("\x01\x02", 258, 8, '\xFF')});
    const std::optional<TBestEight> Table = DecodeTable(Bytes);
    QVERIFY(Table);
    QCOMPARE(EntryNameOf((*Table)[1]), QStringLiteral("Jo"));
    QCOMPARE((*Table)[1].Points, 0xABCD);
    // 258 is 0x0102; its two bytes differ, so reading them in the wrong order would give 513.
    QCOMPARE((*Table)[2].Points, 258);
    QCOMPARE(EncodeTable(*Table), Bytes);
}

void TestScores::entryName_data()
{
    QTest::addColumn<QByteArray>("Stored");
    QTest::addColumn<QString>("Name");

    QTest::newRow("Slovak letters") << QByteArray("\xBC" "ubo" "\x9A") << QStringLiteral("Ľuboš");
    // The literal is split because a hex escape takes in every hex digit that follows: joined, the
    // 5 would become part of the escape.
    QTest::newRow("first and last of the upper half") << QByteArray("\x80" "5" "\xFF") << QStringLiteral("€5˙");
    // Each of these five bytes reads as one U+FFFD, so the name keeps its number of characters.
    QTest::newRow("bytes the code page leaves undefined") << QByteArray("\x81\x83\x88\x90\x98")
                                                          << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
    QTest::newRow("control bytes as they are") << QByteArray("a\tb") << QStringLiteral("a\tb");
}

void TestScores::entryName()
{
    QFETCH(QByteArray, Stored);
    QFETCH(QString, Name);

    TScoreEntry Entry;
    Entry.NameLength = static_cast<uint8_t>(Stored.size());
    // std::copy checks no bounds, so a Stored row may hold at most the eight bytes of Name.
    std::copy(Stored.begin(), Stored.end(), Entry.Name.begin());
    QCOMPARE(EntryNameOf(Entry), Name);
}

// Storing a name is reading one backwards: every byte that reads as a
// character is stored again as itself.
void TestScores::upperHalfReadsBack()
{
    int Defined = 0;
    for (int Byte = 0x80; Byte <= 0xFF; ++Byte) {
        TScoreEntry Read;
        Read.NameLength = 1;
        Read.Name[0] = static_cast<uint8_t>(Byte);
        const std::string Character = EntryName(Read);
        // These three bytes are U+FFFD in UTF-8. A byte that reads so has no character of its own
        // to store again, so it is left out.
        if (Character == "\xEF\xBF\xBD")
            continue;
        ++Defined;
        TScoreEntry Stored;
        SetEntryName(Stored, std::vector<std::string>{Character});
        QCOMPARE(Stored.Name[0], static_cast<uint8_t>(Byte));
    }
    // The range holds 128 bytes; without the five undefined ones listed in entryName_data, 123
    // remain.
    QCOMPARE(Defined, 123);
}

void TestScores::setEntryName_data()
{
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<QByteArray>("Stored");

    QTest::newRow("Slovak letters") << QStringLiteral("Ľuboš") << QByteArray("\xBC" "ubo" "\x9A");
    QTest::newRow("euro sign, in the code page") << QStringLiteral("€5") << QByteArray("\x80" "5");
    QTest::newRow("nine characters keep eight") << QStringLiteral("Abcdefghi") << QByteArray("Abcdefgh");
    QTest::newRow("empty") << QString() << QByteArray();
    // A letter without a byte in the code page becomes a question mark; ř has one, 0xF8, and is
    // kept.
    QTest::newRow("letters the code page lacks") << QStringLiteral("ñ漢ř") << QByteArray("??\xF8");
    QTest::newRow("surrogate pair is one character") << QStringLiteral("😀ab") << QByteArray("?ab");
    // Nine emoji are 18 UTF-16 units, yet eight question marks are stored: the limit counts whole
    // characters, not units.
    QTest::newRow("nine emoji keep eight") << QStringLiteral("😀😀😀😀😀😀😀😀😀") << QByteArray("????????");
}

void TestScores::setEntryName()
{
    QFETCH(QString, Typed);
    QFETCH(QByteArray, Stored);

    TScoreEntry Entry;
    // A known fill makes a write beyond the new name visible.
    Entry.Name.fill('#');
    SetEntryName(Entry, Typed);
    QCOMPARE(NameBytes(Entry), Stored);
    // The bytes past the new name are left as they were.
    for (std::size_t I = Entry.NameLength; I < Entry.Name.size(); ++I)
        QCOMPARE(Entry.Name[I], '#');
}

void TestScores::setNobodyKeepsLeftovers()
{
    TScoreEntry Entry;
    SetEntryName(Entry, QStringLiteral("Kristína"));
    Entry.Filler = 9;
    Entry.Points = 99;
    SetNobody(Entry);
    QCOMPARE(QString::fromStdString(ScoreLine(1, Entry)), QStringLiteral("1. nobody 0"));
    // "Kristína" takes all eight bytes; the six of "nobody" cover its start and leave "na".
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(Entry.Name.data()), 8), QByteArray("nobodyna"));
    QCOMPARE(Entry.Filler, 9);
}

// The entries are named A to H beforehand, and * marks the new one in NamesAfter. A score enters
// at the first rank that holds fewer points, the entries from there on move down one and the
// eighth drops out; if no rank holds fewer, no name is asked for and the table stays as it was.
void TestScores::checkScore_data()
{
    QTest::addColumn<QList<int>>("Points");
    QTest::addColumn<int>("Score");
    QTest::addColumn<bool>("Prompt");
    QTest::addColumn<QList<int>>("PointsAfter");
    QTest::addColumn<QString>("NamesAfter");

    const QList<int> Zero{0, 0, 0, 0, 0, 0, 0, 0};
    const QList<int> Falling{90, 80, 70, 60, 50, 40, 30, 20};
    const QString Same = QStringLiteral("ABCDEFGH");

    QTest::newRow("empty table, 37 points") << Zero << 37 << true << QList<int>{37, 0, 0, 0, 0, 0, 0, 0}
                                            << QStringLiteral("*ABCDEFG");
    // 70 does not beat the 70 at rank 3; the first lower value is the 60 at rank 4.
    QTest::newRow("tie with rank 3 enters at 4")
        << Falling << 70 << true << QList<int>{90, 80, 70, 70, 60, 50, 40, 30} << QStringLiteral("ABC*DEFG");
    QTest::newRow("just above rank 8") << Falling << 21 << true << QList<int>{90, 80, 70, 60, 50, 40, 30, 21}
                                       << QStringLiteral("ABCDEFG*");
    QTest::newRow("tie with rank 8") << Falling << 20 << false << Falling << Same;
    QTest::newRow("below rank 8") << Falling << 5 << false << Falling << Same;
    QTest::newRow("zero on an empty table") << Zero << 0 << false << Zero << Same;
    // The comparison has to be signed: -10 taken as an unsigned number would be huge and beat the
    // zeros.
    QTest::newRow("negative on an empty table") << Zero << -10 << false << Zero << Same;
    QTest::newRow("unsorted: the first lower from the top")
        << QList<int>{10, 90, 80, 70, 60, 50, 40, 30} << 20 << true << QList<int>{20, 10, 90, 80, 70, 60, 50, 40}
        << QStringLiteral("*ABCDEFG");
    // The full score is compared before it is limited to 16 bits. Limited first, it would only tie
    // with rank 1 and enter at 2, as 65535 does in the last row.
    QTest::newRow("70000 beats 65535, stored as 65535")
        << QList<int>{65535, 0, 0, 0, 0, 0, 0, 0} << 70000 << true << QList<int>{65535, 65535, 0, 0, 0, 0, 0, 0}
        << QStringLiteral("*ABCDEFG");
    QTest::newRow("65536 + 500 stored as 65535, not 500")
        << Falling << 66036 << true << QList<int>{65535, 90, 80, 70, 60, 50, 40, 30} << QStringLiteral("*ABCDEFG");
    QTest::newRow("65535 ties 65535") << QList<int>{65535, 0, 0, 0, 0, 0, 0, 0} << 65535 << true
                                      << QList<int>{65535, 65535, 0, 0, 0, 0, 0, 0} << QStringLiteral("A*BCDEFG");
}

void TestScores::checkScore()
{
    QFETCH(QList<int>, Points);
    QFETCH(int, Score);
    QFETCH(bool, Prompt);
    QFETCH(QList<int>, PointsAfter);
    QFETCH(QString, NamesAfter);

    TGame Game;
    for (int K = 1; K <= 8; ++K) {
        TScoreEntry& Entry = Game->BestEight[K];
        SetEntryName(Entry, QString(QChar(u'A' + K - 1)));
        Entry.Points = static_cast<uint16_t>(Points[K - 1]);
    }
    // Showing the table first gives the front lines to keep: when the score does not enter, they
    // have to be the same afterwards.
    Game->ShowBestEight();
    const QStringList LinesBefore = Game.Front.Lines;

    Game->Score = Score;
    Game.Front.NameToType = QStringLiteral("Nový");
    Game->CheckScore();
    QCOMPARE(Game.Front.NamesAsked, Prompt ? 1 : 0);

    QStringList Lines;
    for (int K = 1; K <= 8; ++K) {
        const TScoreEntry& Entry = Game->BestEight[K];
        const QString Name = NamesAfter[K - 1] == u'*' ? QStringLiteral("Nový") : QString(NamesAfter[K - 1]);
        QCOMPARE(EntryNameOf(Entry), Name);
        QCOMPARE(int(Entry.Points), PointsAfter[K - 1]);
        Lines << QStringLiteral("%1. %2 %3").arg(K).arg(Name).arg(PointsAfter[K - 1]);
    }
    QCOMPARE(Game.Front.Lines, Prompt ? Lines : LinesBefore);
}

// A front may answer the prompt long after it was asked, as a web page
// does: the table waits for the name, and the entry is the finished game's
// even when a new game has started meanwhile.
void TestScores::nameAnsweredLater()
{
    TGame Game;
    // With no name to type, the front leaves the prompt open, and CheckScore returns with the
    // table still unchanged.
    Game.Front.NameToType.reset();
    Game->Score = 37;
    Game->CheckScore();
    QCOMPARE(Game.Front.NamesAsked, 1);
    QCOMPARE(Game.Front.Lines[0], QStringLiteral("1. nobody 0"));
    Game->ResetGame();
    // These points belong to the new game and must not replace the 37 kept for the waiting entry.
    Game->AddScore(5);
    // The name comes as one UTF-8 string per character, so the two bytes of á count as one letter.
    Game->NameEntered({"J", "\u00e1", "n"});
    QCOMPARE(Game.Front.Lines[0], QStringLiteral("1. Ján 37"));
    QCOMPARE(Game.Front.Lines[1], QStringLiteral("2. nobody 0"));
    // An answer nobody asked for changes nothing.
    Game->NameEntered({"X"});
    QCOMPARE(Game.Front.Lines[0], QStringLiteral("1. Ján 37"));
    QCOMPARE(Game.Front.Lines[1], QStringLiteral("2. nobody 0"));
}

QTEST_GUILESS_MAIN(TestScores)
#include "tst_scores.moc"
