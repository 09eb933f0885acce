// The rules window TForm3.
#include "desktop/pomoc.h"

#include <QKeyEvent>

#include "game/catalogue.h"
#include "desktop/controls.h"

TForm3::TForm3()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint)
{
    move(FormPlace);
    Memo1.setObjectName(QStringLiteral("Memo1"));
    Label1.setObjectName(QStringLiteral("Label1"));
    Label2.setObjectName(QStringLiteral("Label2"));
    SetUpLabel(Label1, QString());
    SetUpLabel(Label2, QString());
    // Closing the main window ends the game also while the rules are open.
    setAttribute(Qt::WA_QuitOnClose, false);

    Memo1.setReadOnly(true);
    Memo1.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    SetLanguage(TCatalogue::Slovak);
    SetZoom(1);
    Memo1.setFocus();
}

void TForm3::SetZoom(int Zoom)
{
    setFixedSize(QSize(ClientWidth, ClientHeight) * Zoom);
    PlaceControls(*this, TLayout::Form3, Zoom);
    // The rules were broken into lines for a narrower face than the one
    // that stands in for it here; slightly tighter letters and margins keep
    // each stored line on one line at every zoom, so that all of it fits.
    QFont MemoFont = Memo1.font();
    MemoFont.setLetterSpacing(QFont::PercentageSpacing, 97);
    Memo1.setFont(MemoFont);
    Memo1.document()->setDocumentMargin(2 * Zoom);
}

void TForm3::SetLanguage(int Language)
{
    setWindowTitle(QString::fromUtf8(TCatalogue::Text(Language, TText::Form3Caption)));
    Memo1.setPlainText(Rules(Language));
    Label1.setText(QString::fromUtf8(TCatalogue::Text(Language, TText::Form3Label1)));
    Label2.setText(QString::fromUtf8(TCatalogue::Text(Language, TText::Form3Label2)));
}

QString TForm3::Rules(int Language)
{
    // Sixteen lines, each broken where the game broke it; the trailing
    // spaces of the third and fifth are the game's own, and the last line's
    // leading spaces push it to the right.
    return QString::fromUtf8(TCatalogue::Text(Language, TText::Form3Memo1));
}

void TForm3::keyPressEvent(QKeyEvent* Event)
{
    // Not QDialog's handling, which would hide the window on Escape; the
    // memo has taken every key it uses before this.
    if (Event->key() == Qt::Key_Escape)
        return;
    QWidget::keyPressEvent(Event);
}
