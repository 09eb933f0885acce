#pragma once

#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>
#include <initializer_list>

// "MS Sans Serif" is not found on Linux: the windows ask for it by name,
// and an Arial-metric face stands in for it once this has run.
void SubstituteFonts();

// The windows' face at a height in pixels.
QFont WindowFont(int PixelHeight, bool Bold = false);

// One row of a window's layout: a control's rectangle in its parent and its
// font's pixel height, as drawn at 1 ×.
struct TPlace
{
    QWidget* Control = nullptr;
    QRect Geometry;
    int FontPixels = 11;
    bool Bold = false;
};

// Places every control of Layout grown by Zoom: rectangles and font heights
// times Zoom, crisp at every size. Origin (window pixels) shifts the
// window's own children, not the controls inside a group.
void PlaceControls(std::initializer_list<TPlace> Layout, int Zoom, QPoint Origin = {});

// A label that shows Caption as plain text (names never become markup) at
// the top-left of the place the layout gives it, whatever the text's size.
void SetUpLabel(QLabel& Label, const QString& Caption);
