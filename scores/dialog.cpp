// TForm1's name prompt: the window TForm2 that CheckScore shows.
#include "scores/dialog.h"

#include <QKeyEvent>

#include "presentation/controls.h"

TForm2::TForm2(QWidget* Parent)
    : QDialog(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Hurá, hurá, hurá"));
    resize(ClientWidth, ClientHeight);
    move(FormLeft, FormTop);
    setFont(WindowFont(11));

    PlaceLabel(Label1, {8, 8, 222, 16}, WindowFont(13), QStringLiteral("Zapisuješ sa do análov (mubry) slávy."));
    PlaceLabel(Label2, {8, 40, 141, 16}, WindowFont(13), QStringLiteral("Napíš sem svoje meno:"));

    Edit1.setGeometry(152, 38, 73, 24);
    Edit1.setFont(WindowFont(13));

    Button1.setGeometry(80, 80, 81, 33);
    Button1.setFont(WindowFont(16, true));
    Button1.setText(QStringLiteral("OK"));
    Button1.setAutoDefault(false);
    Button1.setDefault(false);
    QObject::connect(&Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    setTabOrder(&Edit1, &Button1);
    // Taken when the window is first activated; later showings keep the
    // focus the last closing left.
    Edit1.setFocus();
}

void TForm2::Button1Click()
{
    close();
}

void TForm2::keyPressEvent(QKeyEvent* Event)
{
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Button1.hasFocus())
            Button1.click();
        break;
    case Qt::Key_Escape:
        break;
    default:
        // Not QDialog's handling: it would end the prompt on a cancel key.
        QWidget::keyPressEvent(Event);
    }
}
