// The playfield's back surface and its canvas: clipping, the colour key, lines, the held context, the changes told.
#include <QtTest>

#include "testkit.h"

namespace {

// An untouched surface reads Paper and drawn pixels read Ink; Key is the picture colour that a
// transparent draw leaves out.
const TColor Paper = TTestPlayfield::Paper;
const TColor Ink = TTestPlayfield::Ink;
const TColor Key = TTestPlayfield::Key;

} // namespace

// Each test builds its own field or TDXDraw, so no drawing carries over between tests. Pictures
// and canvas calls change the back surface, which is read directly or through InkArea; Flip then
// carries it to the front's Presented.
class TestPlayfield : public QObject
{
    Q_OBJECT

private slots:
    // Drawn is the part of the 5 by 15 drop that lies inside the 300 by 400 surface, in surface
    // coordinates; an empty QRect means that nothing is drawn.
    void clipping_data()
    {
        QTest::addColumn<QPoint>("At");
        QTest::addColumn<QRect>("Drawn");
        QTest::newRow("inside") << QPoint(100, 100) << QRect(100, 100, 5, 15);
        QTest::newRow("wholly above") << QPoint(100, -15) << QRect();
        // The 15 rows land on y -14 to 0, so one row is left; one step higher none is.
        QTest::newRow("bottom row only") << QPoint(100, -14) << QRect(100, 0, 5, 1);
        QTest::newRow("left") << QPoint(-3, 50) << QRect(0, 50, 2, 15);
        QTest::newRow("wholly left") << QPoint(-5, 50) << QRect();
        QTest::newRow("right") << QPoint(297, 50) << QRect(297, 50, 3, 15);
        QTest::newRow("wholly right") << QPoint(300, 50) << QRect();
        QTest::newRow("bottom") << QPoint(10, 390) << QRect(10, 390, 5, 10);
        QTest::newRow("wholly below") << QPoint(10, 400) << QRect();
        QTest::newRow("corner") << QPoint(298, 396) << QRect(298, 396, 2, 4);
    }

    void clipping()
    {
        QFETCH(QPoint, At);
        QFETCH(QRect, Drawn);
        TTestPlayfield Field;
        Field.Draw.Draw(Field.List.Items[0], At.x(), At.y());
        QCOMPARE(Field.InkArea(), Drawn);
    }

    void colourKeyLeavesTheSurface()
    {
        TTestPlayfield Field;
        Field.Draw.Draw(Field.List.Items[0], 20, 30);
        // Column 2, row 7 of the drop (22 - 20, 37 - 30) has the key colour, so the paper stays;
        // row 6 above it is ink.
        QCOMPARE(Field.Draw.Surface().Pixel(22, 37), Paper);
        QCOMPARE(Field.Draw.Surface().Pixel(22, 36), Ink);

        // An opaque picture draws its key colour like any other.
        Field.List.Items[0].Transparent = false;
        Field.List.Convert();
        Field.Draw.Draw(Field.List.Items[0], 20, 30);
        QCOMPARE(Field.Draw.Surface().Pixel(22, 37), Key);
    }

    void lineExcludesItsEndPoint()
    {
        TTestPlayfield Field;
        Field.Draw.Canvas().SetPenColor(Ink);
        Field.Draw.Canvas().HorizontalLine(10, 20, 5);
        Field.Draw.Canvas().HorizontalLine(295, 310, 6);   // clipped at the edge
        Field.Draw.Canvas().Release();
        // The operator joins both lines into one bounding rectangle, x 10 to 299 and y 5 to 6.
        QCOMPARE(Field.InkArea(), QRect(10, 5, 10, 1) | QRect(295, 6, 5, 1));
    }

    // While the canvas holds the context, Draw and Flip do nothing. The first Flip puts a paper
    // frame on the front, so that the later refused Flip, with ink on the surface, can be told
    // from one that presents.
    void heldCanvasBlocksPicturesAndPresent()
    {
        TTestPlayfield Field;
        Field.Draw.Flip();
        Field.Draw.Canvas().TextWidth("x");   // takes the context
        Field.Draw.Draw(Field.List.Items[0], 20, 30);
        QCOMPARE(Field.InkArea(), QRect());
        Field.Paint(Ink);
        Field.Draw.Canvas().TextWidth("x");
        Field.Draw.Flip();
        QCOMPARE(Field.Front.Presented.Pixel(0, 0), Paper);
        Field.Draw.Canvas().Release();
        Field.Draw.Canvas().Release();   // releasing twice does nothing
        Field.Draw.Flip();
        QCOMPARE(Field.Front.Presented, FrameOf(Field.Draw.Surface()));
    }

    // Before initialisation the calls have no effect: TextWidth gives 0 and takes no context, the
    // surface reads as a black frame and the front gets no present.
    void nothingBeforeInitialisation()
    {
        TTestFront Front;
        TDXImageList List;
        List.Items.push_back(TTestPlayfield::Drop());
        TDXDraw Draw(List, Front);
        Draw.Draw(List.Items[0], 0, 0);
        Draw.Canvas().SetPenColor(Ink);
        Draw.Canvas().HorizontalLine(0, 300, 0);
        Draw.Canvas().TextOut(0, 0, "Mubra");
        QCOMPARE(Draw.Canvas().TextWidth("Mubra"), 0);
        QVERIFY(!Draw.Canvas().Held());
        Draw.Flip();
        QCOMPARE(FrameOf(Draw.Surface()), Filled(Rgb(0, 0, 0)));
        QCOMPARE(Front.Presents, 0);
        QVERIFY(!Draw.Initialized());
    }

    void backgroundAgainRestoresWhatWasDrawnOverIt()
    {
        // Each present tells of every pixel it changed, and the background
        // drawn again is whole again, also after another one.
        TTestPlayfield Field;
        Field.Front.CheckChanges = true;
        TCanvas& Canvas = Field.Draw.Canvas();
        // The order covers a first draw, a repeat, a change to the other background, the way back
        // and another repeat.
        for (const int Back : {1, 1, 2, 1, 1}) {
            const TPictureCollectionItem& Background = Field.List.Items[static_cast<std::size_t>(Back)];
            Field.Draw.Draw(Background, 0, 0);
            QCOMPARE(FrameOf(Field.Draw.Surface()), FrameOf(Background.Picture));
            Field.Draw.Flip();
            // Each clipped at one edge or another.
            const int Other = Back - 1;
            // Over background 1 the drop goes to (297, -7), cut at the right and top; over
            // background 2 to (-3, 383), cut at the left.
            Field.Draw.Draw(Field.List.Items[0], 297 - Other * 300, -7 + Other * 390);
            Canvas.SetPenColor(Ink);
            Canvas.HorizontalLine(-5, 13 + Other, 399 - Other);
            Canvas.TextOut(-4 + Other * 270, 385 - Other * 380, "Mubra");   // on its white brush
            Canvas.Release();
            Field.Draw.Flip();
            QCOMPARE(Field.Front.Presented, FrameOf(Field.Draw.Surface()));
        }
        QCOMPARE(Field.Front.UntoldChanges, 0);
        // With only a drop drawn over it, only the drop's blocks are told of.
        Field.Draw.Draw(Field.List.Items[1], 0, 0);
        // This present clears away what the loop drew last, so that the next one differs from it
        // by the drop alone.
        Field.Draw.Flip();
        Field.Draw.Draw(Field.List.Items[1], 0, 0);
        Field.Draw.Draw(Field.List.Items[0], 150, 200);
        Field.Draw.Flip();
        TChanges DropBlocks;
        // The drop covers x 150 to 154 and y 200 to 214. Marking as far as 160 still gives the
        // same rows, since changes are kept by block and not by pixel.
        DropBlocks.Mark(150, 200, 160, 215);
        QCOMPARE(Field.Front.Changed.Rows, DropBlocks.Rows);
    }
};

QTEST_GUILESS_MAIN(TestPlayfield)
#include "tst_playfield.moc"
