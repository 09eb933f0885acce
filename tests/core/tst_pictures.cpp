// The playfield's captions and the picture set: colours, centring, clipping, the 21 pictures and their relations.
#include <QSize>
#include <QtEndian>
#include <QtTest>
#include <span>
#include <stdexcept>

#include "game/sprites.h"
#include "testkit.h"
#include "web/bmp.h"

namespace {

// The bit depth a stored BMP declares in its header.
int StoredDepth(const QByteArray& Bytes)
{
    return Bytes.size() < 30 ? 0 : qFromLittleEndian<quint16>(Bytes.constData() + 28);
}

TFrame Picture(int Index)
{
    return FrameOf(AssetPicture(SpriteSet[static_cast<std::size_t>(Index)].File));
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void captionColours_data()
    {
        QTest::addColumn<char>("Letter");
        QTest::addColumn<TColor>("Colour");
        QTest::newRow("r") << 'r' << Rgb(255, 100, 100);
        QTest::newRow("g") << 'g' << Rgb(100, 255, 100);
        QTest::newRow("b") << 'b' << Rgb(100, 100, 255);
        QTest::newRow("unknown letter is grey") << 'x' << Rgb(100, 100, 100);
    }

    void captionColours()
    {
        QFETCH(char, Letter);
        QFETCH(TColor, Colour);
        TGame Game;
        Blank(*Game);
        Game->Vypis(90, Letter, "Mubra zdochla");
        Game->DXDraw1.Canvas().Release();
        const QRect Ink = InkOf(Game->DXDraw1.Surface(), Colour);
        QVERIFY(!Ink.isEmpty());
        QVERIFY(Ink.top() >= 90 && Ink.bottom() < 90 + 25);
        // No background box, and no blended edge pixels: only ink and black.
        for (int Y = 80; Y < 120; ++Y)
            for (int X = 0; X < 300; ++X) {
                const TColor Pixel = Game.Pixel(X, Y);
                QVERIFY(Pixel == Colour || Pixel == Rgb(0, 0, 0));
            }
    }

    void captionsAreCentred_data()
    {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<bool>("OddWidth");   // (300 - width) div 2 truncates
        QTest::newRow("Prestávka") << QStringLiteral("Prestávka") << false;
        QTest::newRow("hru") << QStringLiteral("hru") << true;
        QTest::newRow("M U B R A") << QStringLiteral("M U B R A") << true;
        QTest::newRow("i") << QStringLiteral("i") << true;
    }

    void wideCaptionIsClippedOnBothSides()
    {
        TGame Game;
        Blank(*Game);
        const QString Text = QStringLiteral("Práve ste spustili hru M U B R A, hurá");
        Game->Vypis(100, 'b', Text.toStdString());
        QVERIFY(Game->DXDraw1.Canvas().TextWidth(Text.toStdString()) > 300);
        Game->DXDraw1.Canvas().Release();
        const QRect Ink = InkOf(Game->DXDraw1.Surface(), Rgb(100, 100, 255));
        QVERIFY(Ink.left() <= 1);
        QCOMPARE(Ink.right(), 299);
    }

    void captionsAreCentred()
    {
        // The ink of Vypis is the ink of the same text at x = 0, moved to
        // (300 - width) div 2, truncated toward zero.
        QFETCH(QString, Text);
        TGame Game;
        const TColor Blue = Rgb(100, 100, 255);
        Blank(*Game);
        Game->Vypis(100, 'b', Text.toStdString());
        const int Width = Game->DXDraw1.Canvas().TextWidth(Text.toStdString());
        QTEST(Width % 2 == 1, "OddWidth");
        Game->DXDraw1.Canvas().Release();
        const QRect Centred = InkOf(Game->DXDraw1.Surface(), Blue);

        TGame Left;
        Blank(*Left);
        TCanvas& Canvas = Left->DXDraw1.Canvas();
        Canvas.SetFontColor(Blue);
        Canvas.SetBrushClear();
        Canvas.SetFontSize(14);
        Canvas.SetFontBold(true);
        Canvas.TextOut(0, 100, Text.toStdString());
        Canvas.Release();
        const QRect Reference = InkOf(Left->DXDraw1.Surface(), Blue).translated((300 - Width) / 2, 0) & QRect(0, 0, 300, 400);
        QCOMPARE(Centred, Reference);
    }

    void spriteSet_data()
    {
        // The game's pictures in the order it indexes them.
        QTest::addColumn<int>("Index");
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QSize>("Size");
        QTest::addColumn<int>("Depth");
        QTest::addColumn<TColor>("Key");   // 0: drawn opaque
        const TColor Fuchsia = Rgb(255, 0, 255);
        const TColor White = Rgb(255, 255, 255);
        const QSize Background(300, 400), Farmer(40, 60), Bucket(40, 32), Drop(5, 15), Cow(40, 80), Bubble(40, 30);
        const std::tuple<const char*, QSize, int, TColor> Pictures[] = {
            {"pozadie", Background, 8, 0},     {"pozadie2", Background, 8, 0}, {"pozadie3", Background, 8, 0},
            {"pozadie4", Background, 8, 0},    {"manik1", Farmer, 4, Fuchsia}, {"manik2", Farmer, 4, Fuchsia},
            {"manik3", Farmer, 4, Fuchsia},    {"vedro", Bucket, 4, Fuchsia},  {"lebka", Bucket, 4, Fuchsia},
            {"kvapka", Drop, 4, White},        {"kvapka blba", Drop, 4, White}, {"mubra", Cow, 4, Fuchsia},
            {"mubrapije", Cow, 4, Fuchsia},    {"mubrabuci", Cow, 4, Fuchsia}, {"buuu", Bubble, 4, Fuchsia},
            {"mubradead", Cow, 4, Fuchsia},    {"mubra2", Cow, 4, Fuchsia},    {"mubra2pije", Cow, 4, Fuchsia},
            {"mubra2buci", Cow, 4, Fuchsia},   {"buuu2", Bubble, 4, Fuchsia},  {"mubra2dead", Cow, 4, Fuchsia},
        };
        int Index = 0;
        for (const auto& [Name, Size, Depth, Key] : Pictures) {
            QTest::addRow("%d %s", Index, Name) << Index << QString::fromLatin1(Name) << Size << Depth << Key;
            ++Index;
        }
    }

    void spriteSet()
    {
        QFETCH(int, Index);
        QFETCH(QSize, Size);
        QFETCH(TColor, Key);
        TGame Game;
        QCOMPARE(Game->BmpList.Items.size(), std::size_t(21));
        const TPictureCollectionItem& Item = Game->BmpList.Items[static_cast<std::size_t>(Index)];
        QTEST(QString::fromStdString(Item.Name), "Name");
        // The backgrounds of levels 2 to 4 are read when they are first drawn.
        QCOMPARE(Item.Picture.Indices.empty(), Index >= 1 && Index <= 3);
        Game->DrawSprite(Index, 0, 0);
        QCOMPARE(QSize(Item.Picture.Width, Item.Picture.Height), Size);
        // Its headers alone tell its size, as the page reads them.
        const QByteArray Bytes = AssetBytes(SpriteSet[static_cast<std::size_t>(Index)].File);
        const std::span FileBytes(reinterpret_cast<const uint8_t*>(Bytes.constData()), static_cast<std::size_t>(Bytes.size()));
        const TPictureSize Header = BmpSize(FileBytes);
        QCOMPARE(QSize(Header.Width, Header.Height), Size);
        QTEST(StoredDepth(Bytes), "Depth");
        QCOMPARE(Item.Transparent, Key != 0);
        if (!Key)
            return;
        QCOMPARE(Item.TransparentColor, Key);
        // A transparent picture has both key and drawn pixels.
        int Keyed = 0;
        for (int Y = 0; Y < Size.height(); ++Y)
            for (int X = 0; X < Size.width(); ++X)
                Keyed += Item.Keyed(X, Y);
        QVERIFY(Keyed > 0 && Keyed < Size.width() * Size.height());
    }

    void backgroundKeepsItsColoursWhenDrawnAgain()
    {
        // A background drawn once, as the intro draws it, is read through
        // its palette; drawn again, as each tick of a level draws it, it
        // keeps its colours. The frame is the same either way.
        TGame Game;
        const auto& Items = Game->BmpList.Items;
        const std::pair<int, QString> Draws[] = {{0, "----"}, {0, "0---"}, {1, "0---"}, {0, "0---"}, {1, "01--"}};
        for (const auto& [Level, Kept] : Draws) {
            Game->DrawSprite(Level, 0, 0);
            QCOMPARE(FrameOf(Game->DXDraw1.Surface()), FrameOf(Items[static_cast<std::size_t>(Level)].Picture));
            QString Expanded;
            for (int Other = 0; Other < 4; ++Other)
                Expanded += Items[static_cast<std::size_t>(Other)].Expanded() ? QString::number(Other) : QStringLiteral("-");
            QCOMPARE(Expanded, Kept);
        }
    }

    void unfitPictureIsNotTaken()
    {
        // A picture that is missing or not of its size is not taken: the
        // game does not start, and says which picture it lacks; a later
        // level's background too, though it is read only at its level.
        const std::pair<const char*, TPixels> Unfit[] = {
            {"kvapka.bmp", TPixels{}},
            {"kvapka.bmp", TPixels{15, 5, std::vector<uint8_t>(75)}},
            {"pozadie3.bmp", TPixels{300, 399, std::vector<uint8_t>(300 * 399)}},
        };
        for (const auto& [Unfitting, Instead] : Unfit) {
            TTestFront Front;
            Front.PictureSource = [&](const char* File) {
                return QByteArray(File) == Unfitting ? Instead : AssetPicture(File);
            };
            TForm1 Form(Front);
            try {
                Form.FormCreate();
                QFAIL("a game started without its picture");
            } catch (const std::runtime_error& Error) {
                QVERIFY(QByteArray(Error.what()).contains(Unfitting));
            }
        }
    }

    void spriteRelations()
    {
        // The bucket is the farmer's own: rows 19..50 of the first walking frame.
        QCOMPARE(Picture(7), Picture(4).Copy({0, 19, 40, 32}));
        // The walking frames differ only in the feet, below the bucket.
        QCOMPARE(Picture(4).Copy({0, 0, 40, 51}), Picture(5).Copy({0, 0, 40, 51}));
        QVERIFY(Picture(4) != Picture(5));
        // The left cow mirrors the right one.
        for (auto [Right, Left] : {std::pair{11, 16}, {12, 17}, {13, 18}, {15, 20}})
            QCOMPARE(Picture(Left), Picture(Right).Mirrored());
        // The bubbles are not mirrors: the letters read the same way in both.
        QVERIFY(Picture(19) != Picture(14).Mirrored());
        QVERIFY(Picture(19) != Picture(14));
    }
};

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
