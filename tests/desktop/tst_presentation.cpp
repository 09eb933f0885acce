// The main window's layout, its intro, and the pictures as the desktop reads them.
#include <QFile>
#include <QtTest>

#include "game/sprites.h"
#include "testkit.h"
#include "web/bmp.h"

// Compares the main window with fixed expectations: place, font and caption of its controls, the
// window's own properties, the intro picture and the sprite pictures. The probes from the test kit
// give access to the controls and the rules behind the window. Expected pictures are made apart
// from the window, by drawing in a second game or by reading the files with Qt, and compared pixel
// by pixel.
class TestPresentation : public QObject
{
    Q_OBJECT

private slots:
    void layout_data()
    {
        // Name selects the control in layout(), so it must be one of the names listed there.
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QRect>("Geometry");
        QTest::addColumn<int>("Pixels");
        QTest::addColumn<bool>("Bold");
        QTest::addColumn<QString>("Caption");
        QTest::newRow("Label1") << "Label1" << QRect(304, 8, 56, 20) << 16 << true << "Score:";
        QTest::newRow("Label2") << "Label2" << QRect(368, 8, 11, 20) << 16 << true << "0";
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(304, 64, 105, 217) << 11 << false << "A toť tí najlepší";
        // Rank K stands in the label numbered K + 5, 24 pixels below the one before: rank 1 in
        // Label6 at y 24, rank 8 in Label13 at y 24 + 24 * 7 = 192.
        for (int K = 1; K <= 8; ++K)
            QTest::addRow("Label%d", K + 5) << QStringLiteral("Label%1").arg(K + 5) << QRect(9, 24 + 24 * (K - 1), 88, 20)
                                            << 13 << false << QStringLiteral("%1. nobody 0").arg(K);
        QTest::newRow("Label3") << "Label3" << QRect(304, 352, 74, 16) << 13 << true << "F1: Pomoc";
        QTest::newRow("Label4") << "Label4" << QRect(304, 368, 89, 16) << 13 << true << "F2: Nová hra";
        QTest::newRow("Label5") << "Label5" << QRect(304, 384, 70, 16) << 13 << true << "  P: Pauza";
        // The playfield has no caption; the empty one is not compared, its cursor is checked
        // instead.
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
        const TMainWindowProbe& Window = Game.Window;
        // Same order as Names below, since the position of a name there is the index here. A
        // control added to one list must be added to the other at the same place.
        QWidget* Controls[] = {&Window.Label1, &Window.Label2, &Window.Label3, &Window.Label4, &Window.Label5,
                               &Window.Label6, &Window.Label7, &Window.Label8, &Window.Label9, &Window.Label10,
                               &Window.Label11, &Window.Label12, &Window.Label13, &Window.GroupBox1, &Window.Playfield};
        const QStringList Names{"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8",
                                "Label9", "Label10", "Label11", "Label12", "Label13", "GroupBox1", "DXDraw1"};
        // An unknown name would give the index -1, outside the array.
        QWidget* Control = Controls[Names.indexOf(Name)];
        // Relative to the parent widget, so moving a control into another parent changes the
        // expected numbers.
        QCOMPARE(Control->geometry(), Geometry);
        QCOMPARE(Control->font().pixelSize(), Pixels);
        QCOMPARE(Control->font().bold(), Bold);
        // This is the family asked for, not the face that is found for it; window() looks at the
        // latter.
        QCOMPARE(Control->font().family(), QStringLiteral("MS Sans Serif"));
        // No control may take the focus, or key presses would go to it first instead of the
        // window.
        QCOMPARE(Control->focusPolicy(), Qt::NoFocus);
        if (auto* Label = qobject_cast<QLabel*>(Control)) {
            QCOMPARE(Label->text(), Caption);
            // Plain text keeps a typed name with markup in it from being rendered as such.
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
        // Equal limits mean that the player cannot resize the window.
        QCOMPARE(Game->minimumSize(), Game->maximumSize());
        QVERIFY(!(Game->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(Game->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(Game->font().pixelSize(), 11);
        QVERIFY(QFontInfo(Game->font()).family() != QStringLiteral("MS Sans Serif"));   // a real face stands in
        QCOMPARE(Game.Rules.DXTimer1.Interval(), 75);
        QCOMPARE(Game.Rules.DXTimer2.Interval(), 1000);
        // Both timers must halt while the application is in the background.
        QVERIFY(Game.Rules.DXTimer1.ActiveOnly() && Game.Rules.DXTimer2.ActiveOnly());
    }

    void scoreLabelSizesItself()
    {
        TWindowGame Game;
        Game.Rules.ResetGame();
        // A negative score of five characters needs far more room than the 11 pixels that layout()
        // expects for "0".
        Game.Rules.AddScore(-1234);
        QCOMPARE(Game.Window.Label2.text(), QStringLiteral("-1234"));
        // Measured with the label's own font, so the check holds whichever face stands in.
        QVERIFY(Game.Window.Label2.width() >= Game.Window.Label2.fontMetrics().horizontalAdvance(QStringLiteral("-1234")));
    }

    void introIsShownOnce()
    {
        // Made before the window, which reads "score.scr" from the current folder when it is
        // created.
        TWorkDir Dir;
        TMainWindow Form;
        TMainWindowProbe Window(Form);
        TForm1Probe Rules(Window.Form1);
        QVERIFY(Rules.DXTimer2.Enabled());
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        // What the playfield shows until DXTimer2 fires, a second after it was enabled.
        QImage Black(300, 400, QImage::Format_RGB32);
        Black.fill(Qt::black);
        QCOMPARE(Window.Playfield.Presented(), Black);

        // The timer switching itself off is the sign that the intro has been drawn.
        QTRY_VERIFY_WITH_TIMEOUT(!Rules.DXTimer2.Enabled(), 3000);
        // The level 1 background with the three captions in blue.
        TGame Intro;
        // The same background and texts drawn in a second game give the expected picture, so no
        // stored image is needed.
        Intro->DXDraw1.Draw(Intro->BmpList.Items[0], 0, 0);
        Intro->Vypis(110, 'b', "Práve ste spustili");
        Intro->Vypis(130, 'b', "hru");
        Intro->Vypis(160, 'b', "M U B R A");
        Intro->DXDraw1.Canvas().Release();
        QCOMPARE(Window.Playfield.Presented(), ImageOf(Intro->DXDraw1.Surface()));

        // Wipes the intro and shows the empty frame, so that a second intro would be visible.
        Blank(Rules);
        Rules.DXDraw1.Flip();
        // Longer than the timer's interval of 1000 ms: an intro that came again would have been
        // drawn by now.
        QTest::qWait(1300);
        QCOMPARE(Window.Playfield.Presented(), Black);
    }

    void picturesReadAsTheirFiles()
    {
        // Indices and palette give the colours of the file, on the desktop
        // and in the page's own reader alike.
        for (const TSpriteEntry& Entry : SpriteSet) {
            QFile File(QStringLiteral(":/sprites/") + QLatin1String(Entry.File));
            QVERIFY(File.open(QIODevice::ReadOnly));
            const QByteArray Bytes = File.readAll();
            // Qt's own BMP reader is the reference. The conversion drops the palette, so that
            // colours are compared and not indices.
            const QImage Colours = QImage::fromData(Bytes, "bmp").convertToFormat(QImage::Format_RGB32);
            QCOMPARE(ImageOf(TMainWindow::ReadPicture(Entry.File)), Colours);
            // Only a view of the bytes: Bytes must stay alive and unchanged while it is used.
            const std::span FileBytes(reinterpret_cast<const uint8_t*>(Bytes.constData()), static_cast<std::size_t>(Bytes.size()));
            QCOMPARE(ImageOf(DecodeBmp(FileBytes)), Colours);
        }
        // A name without a picture gives one of width 0, which callers can test for.
        QCOMPARE(TMainWindow::ReadPicture("nic.bmp").Width, 0);
    }
};

// Widgets need a full QApplication, which this main function creates.
QTEST_MAIN(TestPresentation)
#include "tst_presentation.moc"
