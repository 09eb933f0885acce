#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "game/layout.h"

class QKeyEvent;

// The name prompt of a game that enters the best eight. It is created once
// and only hidden when closed, so that Edit1 keeps the last name and the
// focus stays where it was. There is no cancel: OK, the close box and the
// system menu all end it, and whatever Edit1 holds then is the name.
class TForm2 : public QDialog
{
public:
    static constexpr QPoint FormPlace{TLayout::Form2.Left, TLayout::Form2.Top};
    static constexpr int ClientWidth = TLayout::Form2.ClientWidth;
    static constexpr int ClientHeight = TLayout::Form2.ClientHeight;

    explicit TForm2(QWidget* Parent = nullptr);
    // The window and its controls grown by a whole zoom.
    void SetZoom(int Zoom);
    // The texts in Language (TCatalogue); Slovak until told otherwise.
    void SetLanguage(int Language);

    QLabel Label1{this};
    QLabel Label2{this};
    QLineEdit Edit1{this};     // first in the tab order
    QPushButton Button1{this}; // neither default nor auto-default

    void Button1Click();

protected:
    // Enter and Escape do not end the prompt; Enter clicks OK only while it
    // has the focus, as Space does.
    void keyPressEvent(QKeyEvent* Event) override;
};
