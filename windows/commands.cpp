// The main window's keys and close, handed to the game.
#include <QCloseEvent>
#include <QKeyEvent>

#include "presentation/main.h"

int TMainWindow::VirtualKey(const QKeyEvent& Event)
{
    switch (Event.key()) {
    case Qt::Key_P: return KeyP;
    case Qt::Key_F1: return KeyF1;
    case Qt::Key_F2: return KeyF2;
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

void TMainWindow::closeEvent(QCloseEvent* Event)
{
    FormClose();
    Event->accept();
}
