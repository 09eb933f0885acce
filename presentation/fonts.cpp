// The face of the windows' texts and its stand-in.
#include "presentation/fonts.h"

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
