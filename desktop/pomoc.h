#pragma once

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>

#include "game/layout.h"

class QKeyEvent;

// The rules window: shown by F1, hidden again when closed. It has no keys
// of its own: Escape leaves it open, the close box hides it.
class TForm3 : public QDialog
{
public:
    static constexpr QPoint FormPlace{TLayout::Form3.Left, TLayout::Form3.Top};
    static constexpr int ClientWidth = TLayout::Form3.ClientWidth;
    static constexpr int ClientHeight = TLayout::Form3.ClientHeight;

    TForm3();
    // The window and its text grown by a whole zoom.
    void SetZoom(int Zoom);
    // The title and the rules in Language (TCatalogue); Slovak until told otherwise.
    void SetLanguage(int Language);

    QPlainTextEdit Memo1{this};
    QLabel Label1{this};   // the keys that play without a mouse
    QLabel Label2{this};   // the view's keys

    static QString Rules(int Language);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};
