// The windows' face, its stand-in, and their labels.
#include "presentation/controls.h"

#include <QStringList>

void SubstituteFonts()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")});
}

QFont WindowFont(int PixelHeight, bool Bold)
{
    QFont Font(QStringLiteral("MS Sans Serif"));
    Font.setPixelSize(PixelHeight);
    Font.setBold(Bold);
    return Font;
}

void PlaceLabel(QLabel& Label, QRect Geometry, const QFont& Font, const QString& Caption)
{
    Label.setGeometry(Geometry);
    Label.setFont(Font);
    Label.setTextFormat(Qt::PlainText);
    Label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label.setFocusPolicy(Qt::NoFocus);
    Label.setText(Caption);
}
