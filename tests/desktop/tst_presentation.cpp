// The main window's layout, the captions, the intro and the picture set.
#include <QFile>
#include <QtEndian>
#include <QtTest>

#include "game/sprites.h"
#include "testkit.h"
#include "web/bmp.h"

namespace {

void Blank(TForm1Probe& Form)
{
    Form.DXDraw1.Canvas().SetPenColor(Rgb(0, 0, 0));
    for (int Y = 0; Y < 400; ++Y)
        Form.DXDraw1.Canvas().HorizontalLine(0, 300, Y);
    Form.DXDraw1.Canvas().Release();
}

// The bit depth a stored BMP declares in its header.
int StoredDepth(const TSpriteEntry& Entry)
{
    QFile File(QStringLiteral(":/sprites/") + QLatin1String(Entry.File));
    if (!File.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray Header = File.read(30);
    return qFromLittleEndian<quint16>(Header.constData() + 28);
}

QImage Picture(int Index)
{
    return ImageOf(TMainWindow::ReadPicture(SpriteSet[Index].File));
}

} // namespace

class TestPresentation : public QObject
{
    Q_OBJECT

private slots:
    void captionColours_data()
    {
        QTest::addColumn<char>("Letter");
        QTest::addColumn<QRgb>("Colour");
        QTest::newRow("r") << 'r' << qRgb(255, 100, 100);
        QTest::newRow("g") << 'g' << qRgb(100, 255, 100);
        QTest::newRow("b") << 'b' << qRgb(100, 100, 255);
        QTest::newRow("unknown letter is grey") << 'x' << qRgb(100, 100, 100);
    }

    void captionColours()
    {
        QFETCH(char, Letter);
        QFETCH(QRgb, Colour);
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
                const QRgb Pixel = Game.Pixel(X, Y);
                QVERIFY(Pixel == Colour || Pixel == qRgb(0, 0, 0));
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
        const QRect Ink = InkOf(Game->DXDraw1.Surface(), qRgb(100, 100, 255));
        QVERIFY(Ink.left() <= 1);
        QCOMPARE(Ink.right(), 299);
    }

    void captionsAreCentred()
    {
        // The ink of Vypis is the ink of the same text at x = 0, moved to
        // (300 - width) div 2, truncated toward zero.
        QFETCH(QString, Text);
        TGame Game;
        const QRgb Blue = qRgb(100, 100, 255);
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

    void layout_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QRect>("Geometry");
        QTest::addColumn<int>("Pixels");
        QTest::addColumn<bool>("Bold");
        QTest::addColumn<QString>("Caption");
        QTest::newRow("Label1") << "Label1" << QRect(304, 8, 56, 20) << 16 << true << "Score:";
        QTest::newRow("Label2") << "Label2" << QRect(368, 8, 11, 20) << 16 << true << "0";
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(304, 64, 105, 217) << 11 << false << "A toť tí najlepší";
        for (int K = 1; K <= 8; ++K)
            QTest::addRow("Label%d", K + 5) << QStringLiteral("Label%1").arg(K + 5) << QRect(9, 24 + 24 * (K - 1), 88, 20)
                                            << 13 << false << QStringLiteral("%1. nobody 0").arg(K);
        QTest::newRow("Label3") << "Label3" << QRect(304, 352, 74, 16) << 13 << true << "F1: Pomoc";
        QTest::newRow("Label4") << "Label4" << QRect(304, 368, 89, 16) << 13 << true << "F2: Nová hra";
        QTest::newRow("Label5") << "Label5" << QRect(304, 384, 70, 16) << 13 << true << "  P: Pauza";
        QTest::newRow("DXDraw1") << "DXDraw1" << QRect(0, 0, 300, 400) << 11 << false << "";
    }

    void layout()
    {
        QFETCH(QString, Name);
        QFETCH(QRect, Geometry);
        QFETCH(int, Pixels);
        QFETCH(bool, Bold);
        QFETCH(QString, Caption);
        TWindowGame Game;
        QWidget* Controls[] = {&Game->Label1, &Game->Label2, &Game->Label3, &Game->Label4, &Game->Label5,
                               &Game->Label6, &Game->Label7, &Game->Label8, &Game->Label9, &Game->Label10,
                               &Game->Label11, &Game->Label12, &Game->Label13, &Game->GroupBox1, &Game->Playfield};
        const QStringList Names{"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8",
                                "Label9", "Label10", "Label11", "Label12", "Label13", "GroupBox1", "DXDraw1"};
        QWidget* Control = Controls[Names.indexOf(Name)];
        QCOMPARE(Control->geometry(), Geometry);
        QCOMPARE(Control->font().pixelSize(), Pixels);
        QCOMPARE(Control->font().bold(), Bold);
        QCOMPARE(Control->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(Control->focusPolicy(), Qt::NoFocus);
        if (auto* Label = qobject_cast<QLabel*>(Control)) {
            QCOMPARE(Label->text(), Caption);
            QCOMPARE(Label->textFormat(), Qt::PlainText);
        } else if (auto* Group = qobject_cast<QGroupBox*>(Control)) {
            QCOMPARE(Group->title(), Caption);
        } else {
            QCOMPARE(Control->cursor().shape(), Qt::CrossCursor);
        }
    }

    void window()
    {
        TWindowGame Game;
        QCOMPARE(Game->windowTitle(), QStringLiteral("Mubra"));
        QCOMPARE(Game->size(), QSize(412, 401));
        QCOMPARE(Game->minimumSize(), Game->maximumSize());
        QVERIFY(!(Game->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(Game->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(Game->font().pixelSize(), 11);
        QVERIFY(QFontInfo(Game->font()).family() != QStringLiteral("MS Sans Serif"));   // a real face stands in
        QCOMPARE(Game.Rules.DXTimer1.Interval(), 75);
        QCOMPARE(Game.Rules.DXTimer2.Interval(), 1000);
        QVERIFY(Game.Rules.DXTimer1.ActiveOnly() && Game.Rules.DXTimer2.ActiveOnly());
    }

    void scoreLabelSizesItself()
    {
        TWindowGame Game;
        Game.Rules.ResetGame();
        Game.Rules.AddScore(-1234);
        QCOMPARE(Game->Label2.text(), QStringLiteral("-1234"));
        QVERIFY(Game->Label2.width() >= Game->Label2.fontMetrics().horizontalAdvance(QStringLiteral("-1234")));
    }

    void introIsShownOnce()
    {
        TWorkDir Dir;
        TMainWindow Form;
        TForm1Probe Rules(Form.Form1);
        QVERIFY(Rules.DXTimer2.Enabled());
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        QImage Black(300, 400, QImage::Format_RGB32);
        Black.fill(Qt::black);
        QCOMPARE(Form.Playfield.Presented(), Black);

        QTRY_VERIFY_WITH_TIMEOUT(!Rules.DXTimer2.Enabled(), 3000);
        // The level 1 background with the three captions in blue.
        TGame Intro;
        Intro->DXDraw1.Draw(Intro->BmpList.Items[0], 0, 0);
        Intro->Vypis(110, 'b', "Práve ste spustili");
        Intro->Vypis(130, 'b', "hru");
        Intro->Vypis(160, 'b', "M U B R A");
        Intro->DXDraw1.Canvas().Release();
        QCOMPARE(Form.Playfield.Presented(), ImageOf(Intro->DXDraw1.Surface()));

        Blank(Rules);
        Rules.DXDraw1.Flip();
        QTest::qWait(1300);
        QCOMPARE(Form.Playfield.Presented(), Black);
    }

    void spriteSet_data()
    {
        // The game's pictures in the order it indexes them.
        QTest::addColumn<int>("Index");
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QSize>("Size");
        QTest::addColumn<int>("Depth");
        QTest::addColumn<QRgb>("Key");   // 0: drawn opaque
        const QRgb Fuchsia = qRgb(255, 0, 255);
        const QRgb White = qRgb(255, 255, 255);
        const QSize Background(300, 400), Farmer(40, 60), Bucket(40, 32), Drop(5, 15), Cow(40, 80), Bubble(40, 30);
        const std::tuple<const char*, QSize, int, QRgb> Pictures[] = {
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
        QFETCH(QRgb, Key);
        TGame Game;
        QCOMPARE(Game->BmpList.Items.size(), std::size_t(21));
        const TPictureCollectionItem& Item = Game->BmpList.Items[static_cast<std::size_t>(Index)];
        QTEST(QString::fromStdString(Item.Name), "Name");
        // The backgrounds of levels 2 to 4 are read when they are first drawn.
        QCOMPARE(Item.Picture.Indices.empty(), Index >= 1 && Index <= 3);
        Game->DrawSprite(Index, 0, 0);
        QCOMPARE(QSize(Item.Picture.Width, Item.Picture.Height), Size);
        // Indices and palette give the colours of the file, on the desktop
        // and in the page's own reader alike.
        QFile File(QStringLiteral(":/sprites/") + QLatin1String(SpriteSet[static_cast<std::size_t>(Index)].File));
        QVERIFY(File.open(QIODevice::ReadOnly));
        const QByteArray Bytes = File.readAll();
        const QImage Colours = QImage::fromData(Bytes, "bmp").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(ImageOf(Item.Picture), Colours);
        const std::span FileBytes(reinterpret_cast<const uint8_t*>(Bytes.constData()), static_cast<std::size_t>(Bytes.size()));
        QCOMPARE(ImageOf(DecodeBmp(FileBytes)), Colours);
        const TPictureSize Header = BmpSize(FileBytes);
        QCOMPARE(QSize(Header.Width, Header.Height), Size);
        QTEST(StoredDepth(SpriteSet[static_cast<std::size_t>(Index)]), "Depth");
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
            QCOMPARE(ImageOf(Game->DXDraw1.Surface()), ImageOf(Items[static_cast<std::size_t>(Level)].Picture));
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
        QCOMPARE(TMainWindow::ReadPicture("nic.bmp").Width, 0);
        const std::pair<const char*, TPixels> Unfit[] = {
            {"kvapka.bmp", TPixels{}},
            {"kvapka.bmp", TPixels{15, 5, std::vector<uint8_t>(75)}},
            {"pozadie3.bmp", TPixels{300, 399, std::vector<uint8_t>(300 * 399)}},
        };
        for (const auto& [Unfitting, Instead] : Unfit) {
            TTestFront Front;
            Front.PictureSource = [&](const char* File) {
                return QByteArray(File) == Unfitting ? Instead : TMainWindow::ReadPicture(File);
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
        QCOMPARE(Picture(7), Picture(4).copy(0, 19, 40, 32));
        // The walking frames differ only in the feet, below the bucket.
        QCOMPARE(Picture(4).copy(0, 0, 40, 51), Picture(5).copy(0, 0, 40, 51));
        QVERIFY(Picture(4) != Picture(5));
        // The left cow mirrors the right one.
        for (auto [Right, Left] : {std::pair{11, 16}, {12, 17}, {13, 18}, {15, 20}})
            QCOMPARE(Picture(Left), Picture(Right).mirrored(true, false));
        // The bubbles are not mirrors: the letters read the same way in both.
        QVERIFY(Picture(19) != Picture(14).mirrored(true, false));
        QVERIFY(Picture(19) != Picture(14));
    }
};

QTEST_MAIN(TestPresentation)
#include "tst_presentation.moc"
