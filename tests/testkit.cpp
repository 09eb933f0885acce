// Test helpers: scripted random draws, modal windows, typing, working directories, a game fixture.
#include "testkit.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <QtGlobal>

// Gives tests predictable random draws, pixel searches, typed text and answered modal windows, and
// the games they run on. TGame enters its fresh working directory before the form is built,
// because Dir is declared before Form; TProgram then links and shows the windows. Key events are
// handled synchronously, whereas TModalHandler polls with a timer and needs a running event loop.
std::function<int(int)> Scripted(QList<int> Draws)
{
    // Shared because copying a std::function copies its callable: all copies then use up one
    // script. Scripted({0, 2}) gives 0, then 2, then stops the program.
    auto Left = std::make_shared<QList<int>>(std::move(Draws));
    return [Left](int N) {
        if (Left->isEmpty())
            qFatal("Random(%d) was drawn after the scripted draws ran dry", N);
        const int Value = Left->takeFirst();
        if (Value < 0 || Value >= N)
            qFatal("the scripted draw %d is outside Random(%d)", Value, N);
        return Value;
    };
}

std::function<int(int)> Always(int Value)
{
    return [Value](int N) { return Value % N; };
}

QRect InkOf(const QImage& Image, QRgb Colour)
{
    // Starts null and grows by union, so a colour that is absent yields a null rectangle.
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
    // Poll keeps firing while the wait and Act process events; Busy stops those calls from
    // handling the same window twice.
    Busy = true;
    ++Opened;
    if (QTest::qWaitForWindowActive(Modal))
        Act(Modal);
    else
        QTest::qFail("the modal window never became active", __FILE__, __LINE__);
    // Modal is still used here, so Act may close the window but must not delete it.
    if (Modal->isVisible()) {
        Modal->close();
        QTest::qFail("the modal window was left open", __FILE__, __LINE__);
    }
    Busy = false;
}

void Type(QWidget* Widget, const QString& Text)
{
    for (qsizetype I = 0; I < Text.size(); ++I) {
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
    // Leaves the directory before Dir's destructor removes it, as some platforms refuse to delete
    // the current one.
    QDir::setCurrent(Previous);
}

TGame::TGame()
    : Form(std::make_unique<TForm1>())
{
    Form->DXDraw1.Initialize();
}

bool TGame::Drawn(int Index, int X, int Y, QRect Part) const
{
    const TPictureCollectionItem& Item = Form->BmpList.Items[static_cast<std::size_t>(Index)];
    const QImage& Picture = Item.Converted;
    const QImage& Surface = Form->DXDraw1.Surface();
    if (Part.isNull())
        Part = Picture.rect();
    int Seen = 0;
    for (int PY = Part.top(); PY <= Part.bottom(); ++PY)
        for (int PX = Part.left(); PX <= Part.right(); ++PX) {
            const QRgb Colour = Picture.pixel(PX, PY);
            if (Item.Transparent && Colour == Item.ConvertedKey)
                continue;
            // Pixels off the surface are not compared: at X = -5, columns 0 to 4 are skipped.
            if (!Surface.rect().contains(X + PX, Y + PY))
                continue;
            if (Surface.pixel(X + PX, Y + PY) != Colour)
                return false;
            ++Seen;
        }
    // Zero means nothing was compared, so a picture wholly off the surface does not count as
    // drawn.
    return Seen > 0;
}

TProgram::TProgram()
{
    Form->Form2 = &Form2;
    Form->Form3 = &Form3;
    Form->RandomSource = Always(1);
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
}

void TProgram::Key(int Key, Qt::KeyboardModifiers Modifiers, bool AutoRepeat)
{
    QKeyEvent Event(QEvent::KeyPress, Key, Modifiers, QString(), AutoRepeat);
    QCoreApplication::sendEvent(Form.get(), &Event);
}
