#pragma once

#include <QDialog>
#include <QPlainTextEdit>

class QKeyEvent;

// The rules window: shown by F1, hidden again when closed. It has no keys
// of its own: Escape leaves it open, the close box hides it.
class TForm3 : public QDialog
{
public:
    // Where it opens beside the game's window at its place (79, 75).
    static constexpr QPoint FormPlace{192, 107};
    static constexpr int ClientWidth = 423;
    static constexpr int ClientHeight = 220;

    TForm3();
    // The window and its text grown by a whole zoom.
    void SetZoom(int Zoom);

    QPlainTextEdit Memo1{this};

    static QString Rules();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};
