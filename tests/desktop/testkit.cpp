// Test helpers for the desktop: images, modal windows, typing, working directories, window fixtures.
#include "testkit.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <QtGlobal>
#include <cstring>

// Turns the game's pixels into QImages, answers modal windows from a timer, types text as key
// events and sets up working directories and window fixtures. A modal handler has to exist before
// the window opens, because the opening call blocks the test until the window closes.
QImage ImageOf(const TPixels& Pixels)
{
    QImage Image(Pixels.Width, Pixels.Height, QImage::Format_RGB32);
    for (int Y = 0; Y < Pixels.Height; ++Y)
        for (int X = 0; X < Pixels.Width; ++X)
            Image.setPixel(X, Y, Pixels.Pixel(X, Y));
    return Image;
}

QImage ImageOf(const TSurface& Surface)
{
    QImage Image(PlayfieldWidth, PlayfieldHeight, QImage::Format_RGB32);
    // Copies whole rows, which relies on TColor having the 32-bit layout of an RGB32 pixel.
    for (int Y = 0; Y < PlayfieldHeight; ++Y)
        std::memcpy(Image.scanLine(Y), Surface.Pixels.data() + static_cast<std::ptrdiff_t>(Y) * PlayfieldWidth,
                    PlayfieldWidth * sizeof(TColor));
    return Image;
}

// Without a match the result stays a null rectangle, so isEmpty() is true.
QRect InkOf(const QImage& Image, QRgb Colour)
{
    QRect Area;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Image.pixel(X, Y) == Colour)
                Area |= QRect(X, Y, 1, 1);
    return Area;
}

TModalHandler::TModalHandler(std::function<void(QWidget*)> Action)
    : Act(std::move(Action))
{
    Poll.setInterval(10);
    QObject::connect(&Poll, &QTimer::timeout, [this] { Look(); });
    Poll.start();
}

void TModalHandler::Look()
{
    QWidget* Modal = QApplication::activeModalWidget();
    if (!Modal || !Modal->isVisible() || Busy)
        return;
    // Waiting and Act both run the event loop, where the timer fires again; Busy stops a second
    // look at the same window.
    Busy = true;
    ++Opened;
    if (QTest::qWaitForWindowActive(Modal))
        Act(Modal);
    else
        QTest::qFail("the modal window never became active", __FILE__, __LINE__);
    // Closed by force, since the blocked test would otherwise never go on.
    if (Modal->isVisible()) {
        Modal->close();
        QTest::qFail("the modal window was left open", __FILE__, __LINE__);
    }
    Busy = false;
}

void Type(QWidget* Widget, const QString& Text)
{
    for (qsizetype I = 0; I < Text.size(); ++I) {
        // A surrogate pair is sent as one key event, so a character outside the basic plane is not
        // split.
        const qsizetype Length = Text[I].isHighSurrogate() && I + 1 < Text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, Widget, Qt::Key_unknown, Text.mid(I, Length), Qt::NoModifier);
        I += Length - 1;
    }
}

TWorkDir::TWorkDir()
    : Previous(QDir::currentPath())
{
    Q_ASSERT(Dir.isValid());
    QDir::setCurrent(Dir.path());
}

TWorkDir::~TWorkDir()
{
    // Runs before the members are destroyed, so the process has left Dir by then.
    QDir::setCurrent(Previous);
}

TWindowGame::TWindowGame()
    : Form(std::make_unique<TMainWindow>())
{
    Window.Form1.FormShow();
}

TProgram::TProgram()
{
    // Form2, Form3 and the random source are bound before the window is shown.
    Window.Form2 = &Form2;
    Window.Form3 = &Form3;
    Window.RandomSource = Always(1);
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
}

void TProgram::Key(int Key, Qt::KeyboardModifiers Modifiers, bool AutoRepeat)
{
    QKeyEvent Event(QEvent::KeyPress, Key, Modifiers, QString(), AutoRepeat);
    // Delivered directly and at once, whichever widget has the focus.
    QCoreApplication::sendEvent(Form.get(), &Event);
}
