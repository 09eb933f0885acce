#pragma once

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/playfield.h"

// The playfield on the desktop: it shows the frames the game presents,
// and tells the game where the mouse is, in playfield pixels.
//
// The window sizes the widget to a whole multiple of the surface: that is
// the zoom at which it shows every surface pixel, as a block of one colour,
// and at which it turns the pointer's place back into surface pixels. Sized
// to any other multiple, it scales sharply: the frame enlarged by a whole
// zoom, then brought to the widget's size smoothed, which blends only the
// blocks' edges.
class TPlayfieldWidget : public QWidget
{
public:
    explicit TPlayfieldWidget(QWidget* Parent = nullptr);

    // Screen pixels per surface pixel, across and down.
    QSizeF Scale() const;
    // Whether every surface pixel is a whole block of one colour.
    bool Whole() const;
    // The zoom of the enlarged frame: the widget's own where it is whole.
    int Zoom() const;
    // The whole zoom a frame is enlarged by before it is smoothed down to
    // Scale: larger than it, and large enough that the middle of every
    // surface pixel's place on the screen lies inside its block, which the
    // smoothing blends only at its edges.
    static int EnlargedZoom(double Scale);
    // The surface pixel under a place in the widget: the one whose block
    // holds the middle of the screen pixel there (at a whole zoom, the
    // Zoom x Zoom block the place is in), rounding down also left of and
    // above the playfield.
    static QPoint SurfacePixel(QPointF At, QSizeF Scale);

    // The last frame presented.
    const QImage& Presented() const { return FPresented; }

    // Shows a frame of PlayfieldWidth x PlayfieldHeight pixels; only the parts
    // that changed reach the screen. Told where it may differ from the last
    // frame, only those parts are compared.
    void Present(const uint32_t* Pixels);
    void Present(const uint32_t* Pixels, const TChanges& Changed);

    std::function<void(TShiftState Shift, int X, int Y)> OnMouseMove;
    std::function<void(TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseDown;
    std::function<void(TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    QRegion PresentChanges(const uint32_t* Pixels, const TChanges& Changed);
    // Shows Rect of the presented frame in FEnlarged, at the widget's zoom;
    // the whole frame when the zoom has changed.
    void Enlarge(QRect Rect);

    QImage FPresented;
    QImage FEnlarged;   // FPresented at the widget's zoom, above 1 x
    std::vector<QRect> FChangedRects;   // PresentChanges' bands, kept from frame to frame
};

TShiftState ShiftStateOf(const QMouseEvent& Event);
std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton Button);
