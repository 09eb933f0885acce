#pragma once

#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>

#include "game/layout.h"

// "MS Sans Serif" is not found on Linux: the windows ask for it by name,
// and an Arial-metric face stands in for it once this has run.
void SubstituteFonts();

// The windows' face at a height in pixels; a window's own font is
// WindowFontPixels high at 1 ×.
QFont WindowFont(int PixelHeight, bool Bold = false);

// Lays out Window grown by Scale: its own font and every control of Layout,
// found among its children by the game's name (their object names),
// rectangles and font heights times Scale, crisp at every size; a scale
// between whole zooms rounds the edges to the nearest pixel and the fonts
// down, so that every text keeps within its place. Origin (window pixels)
// shifts the window's own children, not the controls inside a group.
void PlaceControls(QWidget& Window, const TWindowPlace& Layout, double Scale, QPoint Origin = {});

// A label that shows Caption as plain text (names never become markup) at
// the top-left of the place the layout gives it, whatever the text's size.
void SetUpLabel(QLabel& Label, const QString& Caption);
