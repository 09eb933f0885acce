#pragma once

#include <QFont>

// "MS Sans Serif" is not found on Linux: the windows ask for it by name,
// and an Arial-metric face stands in for it once this has run.
void SubstituteFonts();

// The windows' face at a height in pixels.
QFont WindowFont(int PixelHeight, bool Bold = false);
