#pragma once

#include <QDialog>
#include <QPlainTextEdit>

// The rules window: shown by F1, hidden again when closed.
class TForm3 : public QDialog
{
public:
    static constexpr int ClientWidth = 423;
    static constexpr int ClientHeight = 220;

    TForm3();

    QPlainTextEdit Memo1{this};

    static QString Rules();
};
