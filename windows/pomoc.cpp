// The rules window TForm3.
#include "windows/pomoc.h"

#include <QKeyEvent>
#include <QStringList>

#include "presentation/controls.h"

TForm3::TForm3()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Pravidlá hry"));
    move(FormPlace);
    // Closing the main window ends the game also while the rules are open.
    setAttribute(Qt::WA_QuitOnClose, false);

    Memo1.setReadOnly(true);
    Memo1.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1.setPlainText(Rules());
    SetZoom(1);
    Memo1.setFocus();
}

void TForm3::SetZoom(int Zoom)
{
    setFixedSize(QSize(ClientWidth, ClientHeight) * Zoom);
    PlaceControls(*this, {{&Memo1, {0, 0, 420, 217}}}, Zoom);
    // The rules were broken into lines for a narrower face than the one
    // that stands in for it here; slightly tighter letters and margins keep
    // each stored line on one line at every zoom, so that all of it fits.
    QFont MemoFont = Memo1.font();
    MemoFont.setLetterSpacing(QFont::PercentageSpacing, 97);
    Memo1.setFont(MemoFont);
    Memo1.document()->setDocumentMargin(2 * Zoom);
}

QString TForm3::Rules()
{
    // The trailing spaces of the third and fifth lines are the game's own;
    // the last line's leading spaces push it to the right.
    const QStringList Lines{
        QStringLiteral("Princíp hry:"),
        QString(),
        QStringLiteral("Je treba chytať kvapky a napájať mubru, aby nezdochla smädom. Stav jej napojenosti "),
        QStringLiteral("vidíte nad ňou."),
        QStringLiteral("Pozor si treba dávať na zelené kvapky. Jediná kvapka otrávi obsah vedra. Keď je voda "),
        QStringLiteral("vo vedre otrávená, na vedre bliká symbol lebky."),
        QString(),
        QStringLiteral("Ovládanie:"),
        QString(),
        QStringLiteral("Pohybom myši po obrázku pohybujete sedliakom s vedrom."),
        QStringLiteral("Ľavé tlačítko myši = keď ste pri mubre, mubra pije"),
        QStringLiteral("Pravé tlačítko myši = vyliatie obsahu vedra (tým sa zbavujete otrávenej vody)"),
        QString(),
        QStringLiteral("To je asi všetko."),
        QString(),
        QString(107, QLatin1Char(' ')) + QStringLiteral("Takže veľa šťastia"),
    };
    return Lines.join(QLatin1Char('\n'));
}

void TForm3::keyPressEvent(QKeyEvent* Event)
{
    // Not QDialog's handling, which would hide the window on Escape; the
    // memo has taken every key it uses before this.
    if (Event->key() == Qt::Key_Escape)
        return;
    QWidget::keyPressEvent(Event);
}
