// TForm1's name prompt: the window TForm2 that CheckScore shows.
#include "scores/dialog.h"

#include <QKeyEvent>

#include "presentation/controls.h"

TForm2::TForm2(QWidget* Parent)
    : QDialog(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Hurá, hurá, hurá"));
    move(FormPlace);
    SetUpLabel(Label1, QStringLiteral("Zapisuješ sa do análov (mubry) slávy."));
    SetUpLabel(Label2, QStringLiteral("Napíš sem svoje meno:"));
    SetZoom(1);

    Button1.setText(QStringLiteral("OK"));
    Button1.setAutoDefault(false);
    Button1.setDefault(false);
    QObject::connect(&Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    setTabOrder(&Edit1, &Button1);
    // Taken when the window is first activated; later showings keep the
    // focus the last closing left.
    Edit1.setFocus();
}

void TForm2::SetZoom(int Zoom)
{
    resize(QSize(ClientWidth, ClientHeight) * Zoom);
    PlaceControls(*this, {
        {&Label1, {8, 8, 222, 16}, 13},
        {&Label2, {8, 40, 141, 16}, 13},
        {&Edit1, {152, 38, 73, 24}, 13},
        {&Button1, {80, 80, 81, 33}, 16, true},
    }, Zoom);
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
