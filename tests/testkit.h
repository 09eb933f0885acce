#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "presentation/main.h"
#include "scores/dialog.h"
#include "windows/pomoc.h"

// Random(n) answers from a script, in order; a draw outside 0..n-1 or a
// draw after the script ran dry stops the test program loudly.
std::function<int(int)> Scripted(QList<int> Draws);
// Random(n) always answers Value (taken modulo n).
std::function<int(int)> Always(int Value);

// The smallest rectangle around the pixels of Colour.
QRect InkOf(const QImage& Image, QRgb Colour);

// Acts on every modal window that opens while it lives. The action must
// close the window; one it leaves open is closed for it and fails the test,
// so that a broken action never hangs the test program.
class TModalHandler
{
public:
    explicit TModalHandler(std::function<void(QWidget*)> Action);

    int Opened = 0;

private:
    void Look();

    std::function<void(QWidget*)> Act;
    QTimer Poll;
    bool Busy = false;
};

// Types Text as a keyboard layout would deliver it, one character (a
// surrogate pair together) per key; QTest::keyClicks takes ASCII only.
void Type(QWidget* Widget, const QString& Text);

// A fresh working directory for one test, so that "score.scr" is its own.
class TWorkDir
{
public:
    TWorkDir();
    ~TWorkDir();
    QString Path() const { return Dir.path(); }
    QString File(const QString& Name) const { return Dir.filePath(Name); }

private:
    QTemporaryDir Dir;
    QString Previous;
};

// A main window in its own working directory with an initialised playfield.
struct TGame
{
    TGame();
    TWorkDir Dir;
    std::unique_ptr<TForm1> Form;

    TForm1& operator*() { return *Form; }
    TForm1* operator->() { return Form.get(); }

    void Tick() { Form->DXTimer1Timer(&Form->DXTimer1, 0); }
    // The pixel of the back surface at (X, Y).
    QRgb Pixel(int X, int Y) const { return Form->DXDraw1.Surface().pixel(X, Y); }
    // Whether picture Index lies on the back surface with its top-left corner
    // at (X, Y): every pixel it draws within Part (in the picture's own
    // pixels; all of it unless given) that falls on the surface is there,
    // and there is at least one.
    bool Drawn(int Index, int X, int Y, QRect Part = {}) const;
};

// The whole program as it starts: three windows, the main one shown.
struct TProgram : TGame
{
    TForm2 Form2;
    TForm3 Form3;
    TProgram();
    // A key pressed while the main window is active.
    void Key(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier, bool AutoRepeat = false);
};
