// The main window's keys and close, handed to the game.
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>

#include "presentation/main.h"

int TMainWindow::VirtualKey(const QKeyEvent& Event)
{
    switch (Event.key()) {
    case Qt::Key_P: return KeyP;
    case Qt::Key_F1: return KeyF1;
    case Qt::Key_F2: return KeyF2;
    case Qt::Key_Left: return KeyLeft;
    case Qt::Key_Right: return KeyRight;
    case Qt::Key_A: return KeyA;
    case Qt::Key_D: return KeyD;
    case Qt::Key_Space: return KeySpace;
    case Qt::Key_Down: return KeyDown;
    default: return 0;
    }
}

void TMainWindow::keyPressEvent(QKeyEvent* Event)
{
    if (ViewKeyPress(*Event) || SoundKey(Event))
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
    FormKeyDown(Key, Shift);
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
    FormKeyUp(Key, {});
}

void TMainWindow::focusOutEvent(QFocusEvent* Event)
{
    // The rules, the name prompt or another application has the keys now:
    // the key-ups of the keys held go there.
    FormDeactivate();
    QWidget::focusOutEvent(Event);
}

void TMainWindow::closeEvent(QCloseEvent* Event)
{
    FormClose();
    Event->accept();
}
