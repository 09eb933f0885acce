// Test helpers: scripted random draws, working directories, a game fixture.
#include "testkit.h"

#include <QDir>
#include <QtGlobal>

std::function<int(int)> Scripted(QList<int> Draws)
{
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
    QRect Area;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Image.pixel(X, Y) == Colour)
                Area |= QRect(X, Y, 1, 1);
    return Area;
}

TWorkDir::TWorkDir()
    : Previous(QDir::currentPath())
{
    Q_ASSERT(Dir.isValid());
    QDir::setCurrent(Dir.path());
}

TWorkDir::~TWorkDir()
{
    QDir::setCurrent(Previous);
}

TGame::TGame()
    : Form(std::make_unique<TForm1>())
{
    Form->DXDraw1.Initialize();
}
