// The main window's keys and close, handed to the game; the language the player switched to, remembered.
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>

#include "game/catalogue.h"
#include "desktop/mainwindow.h"
#include "desktop/settings.h"

int TMainWindow::VirtualKey(const QKeyEvent& Event)
{
    switch (Event.key()) {
    case Qt::Key_P: return TForm1::KeyP;
    case Qt::Key_F1: return TForm1::KeyF1;
    case Qt::Key_F2: return TForm1::KeyF2;
    case Qt::Key_L: return TForm1::KeyL;
    case Qt::Key_M: return TForm1::KeyM;
    case Qt::Key_Left: return TForm1::KeyLeft;
    case Qt::Key_Right: return TForm1::KeyRight;
    case Qt::Key_A: return TForm1::KeyA;
    case Qt::Key_D: return TForm1::KeyD;
    case Qt::Key_Space: return TForm1::KeySpace;
    case Qt::Key_Down: return TForm1::KeyDown;
    default: return 0;
    }
}

void TMainWindow::keyPressEvent(QKeyEvent* Event)
{
    if (ViewKeyPress(*Event) || SoundKey(Event) || LanguageKey(Event))
        return;
    // The game's keys by their virtual key codes, whatever the modifiers;
    // every auto-repeat repeats the command.
    const int Key = VirtualKey(*Event);
    if (Key == 0) {
        QWidget::keyPressEvent(Event);
        return;
    }
    TShiftState Shift;
    Shift.setFlag(TShiftFlag::ssShift, Event->modifiers() & Qt::ShiftModifier);
    Shift.setFlag(TShiftFlag::ssAlt, Event->modifiers() & Qt::AltModifier);
    Shift.setFlag(TShiftFlag::ssCtrl, Event->modifiers() & Qt::ControlModifier);
    Form1.FormKeyDown(Key, Shift);
}

bool TMainWindow::LanguageKey(const QKeyEvent* Event)
{
    // Held down, L switches once; the choice is kept for the next run.
    if (VirtualKey(*Event) != TForm1::KeyL)
        return false;
    if (Event->isAutoRepeat())
        return true;
    Form1.FormKeyDown(TForm1::KeyL, {});
    TSettings Choices = TSettings::Load();
    Choices.Language = TCatalogue::Code(Form1.Language());
    Choices.Save();
    return true;
}

void TMainWindow::keyReleaseEvent(QKeyEvent* Event)
{
    // X11 repeats a held key as a release and a press: only the last
    // release lets it go.
    const int Key = VirtualKey(*Event);
    if (Key == 0 || Event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(Event);
        return;
    }
    Form1.FormKeyUp(Key, {});
}

void TMainWindow::focusOutEvent(QFocusEvent* Event)
{
    // The rules, the name prompt or another application has the keys now:
    // the key-ups of the keys held go there.
    Form1.FormDeactivate();
    QWidget::focusOutEvent(Event);
}

void TMainWindow::closeEvent(QCloseEvent* Event)
{
    Form1.FormClose();
    Event->accept();
}
