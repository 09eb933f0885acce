#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class QKeyEvent;

// The name prompt of a game that enters the best eight. It is created once
// and only hidden when closed, so that Edit1 keeps the last name and the
// focus stays where it was. There is no cancel: OK, the close box and the
// system menu all end it, and whatever Edit1 holds then is the name.
class TForm2 : public QDialog
{
public:
    // The frame is 250 × 147 at (198, 172), beside the game's window at its
    // place (79, 75); a 4-pixel sizing border and a 19-pixel caption leave
    // this client area.
    static constexpr QPoint FormPlace{198, 172};
    static constexpr int ClientWidth = 242;
    static constexpr int ClientHeight = 120;

    explicit TForm2(QWidget* Parent = nullptr);
    // The window and its controls grown by a whole zoom.
    void SetZoom(int Zoom);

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
