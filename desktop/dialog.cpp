// TForm1's name prompt: the window TForm2 that CheckScore shows.
#include "desktop/dialog.h"

#include <QKeyEvent>

#include "game/catalogue.h"
#include "desktop/controls.h"

TForm2::TForm2(QWidget* Parent)
    : QDialog(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    move(FormPlace);
    Label1.setObjectName(QStringLiteral("Label1"));
    Label2.setObjectName(QStringLiteral("Label2"));
    Edit1.setObjectName(QStringLiteral("Edit1"));
    Button1.setObjectName(QStringLiteral("Button1"));
    SetUpLabel(Label1, QString());
    SetUpLabel(Label2, QString());
    SetLanguage(TCatalogue::Slovak);
    SetZoom(1);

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
    PlaceControls(*this, TLayout::Form2, Zoom);
}

void TForm2::SetLanguage(int Language)
{
    const auto Text = [Language](TText Id) { return QString::fromUtf8(TCatalogue::Text(Language, Id)); };
    setWindowTitle(Text(TText::Form2Caption));
    Label1.setText(Text(TText::Form2Label1));
    Label2.setText(Text(TText::Form2Label2));
    Button1.setText(Text(TText::Form2Button1));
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
