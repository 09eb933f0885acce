#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

// "MS Sans Serif" is not found on Linux: the windows ask for it by name,
// and an Arial-metric face stands in for it once this has run.
void SubstituteFonts();

// The windows' face at a height in pixels.
QFont WindowFont(int PixelHeight, bool Bold = false);

// A label at its pixel place, sized by the layout and not by its text,
// showing its caption as plain text (names never become markup).
void PlaceLabel(QLabel& Label, QRect Geometry, const QFont& Font, const QString& Caption);
