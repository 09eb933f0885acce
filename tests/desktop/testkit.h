#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "desktop/dialog.h"
#include "desktop/mainwindow.h"
#include "desktop/pomoc.h"
#include "tests/core/testkit.h"
#include "tests/desktop/probe.h"

// Pixels as an image, to compare and to look at.
QImage ImageOf(const TPixels& Pixels);
QImage ImageOf(const TSurface& Surface);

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

// The main window in its own working directory, its playfield initialised.
struct TWindowGame
{
    TWindowGame();
    TWorkDir Dir;
    std::unique_ptr<TMainWindow> Form;
    // The window's controls, and its game.
    TMainWindowProbe Window{*Form};
    TForm1Probe Rules{Window.Form1};

    TMainWindow& operator*() { return *Form; }
    TMainWindow* operator->() { return Form.get(); }

    void Tick() { Rules.DXTimer1Timer(&Rules.DXTimer1, 0); }
};

// The whole program as it starts: three windows, the main one shown, its
// random draws all 1.
struct TProgram : TWindowGame
{
    TForm2 Form2;
    TForm3 Form3;
    TProgram();
    // A key pressed while the main window is active.
    void Key(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier, bool AutoRepeat = false);
};
