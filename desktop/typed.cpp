// TForm2's name as the game takes it: the characters the player sees.
#include "desktop/typed.h"

#include <QTextBoundaryFinder>

std::vector<std::string> TypedCharacters(const QString& Typed)
{
    const QString Text = Typed.normalized(QString::NormalizationForm_C);
    QTextBoundaryFinder Characters(QTextBoundaryFinder::Grapheme, Text);
    std::vector<std::string> Seen;
    qsizetype Start = 0;
    for (qsizetype End = Characters.toNextBoundary(); End != -1; Start = End, End = Characters.toNextBoundary())
        Seen.push_back(QStringView(Text).sliced(Start, End - Start).toUtf8().toStdString());
    return Seen;
}
