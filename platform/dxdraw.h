#pragma once

#include <QFlags>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/dximagelist.h"

enum class TShiftFlag { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
Q_DECLARE_FLAGS(TShiftState, TShiftFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

class TDXDraw;

// The drawing context of the back surface. It is taken by the first line,
// text-width or text-out call and held until Release; while it is held,
// drawing a picture or presenting the frame does nothing.
class TCanvas
{
public:
    explicit TCanvas(TDXDraw& Owner);

    void SetPenColor(QColor Color) { PenColor = Color; }
    void SetFontColor(QColor Color) { FontColor = Color; }
    void SetFontSize(int Points);
    void SetFontBold(bool Bold);
    void SetBrushClear() { BrushClear = true; }

    // A one-pixel line on row Y from X1 up to, but not including, X2.
    void HorizontalLine(int X1, int X2, int Y);
    int TextWidth(const QString& Text);
    void TextOut(int X, int Y, const QString& Text);
    void Release();

    bool Held() const { return FHeld; }

private:
    bool Acquire();
    QPainter& TextPainter();

    TDXDraw& Owner;
    QPainter Painter;
    QColor PenColor = Qt::black;
    QColor FontColor = Qt::black;
    QFont Font{QStringLiteral("MS Sans Serif")};
    bool BrushClear = false;
    bool FHeld = false;
    uchar* Lines = nullptr;
    qsizetype LineStride = 0;
};

// The playfield: a 300 x 400 back surface that the game draws on and
// presents with Flip. It initialises itself when first shown; before that
// every drawing, canvas and present call does nothing.
//
// The window sizes the widget to a whole multiple of the surface: that is
// the zoom at which it shows every surface pixel, as a block of one colour,
// and at which it turns the pointer's place back into surface pixels.
class TDXDraw : public QWidget
{
public:
    static constexpr int SurfaceWidth = 300;
    static constexpr int SurfaceHeight = 400;

    TDXDraw(TDXImageList& ImageList, QWidget* Parent = nullptr);

    int Zoom() const { return std::max(1, width() / SurfaceWidth); }
    // The surface pixel under a place in the widget: whole Zoom x Zoom
    // blocks, rounding down also left of and above the playfield.
    static QPoint SurfacePixel(QPointF At, int Zoom);

    bool Initialized() const { return FInitialized; }
    void Initialize();

    TCanvas& Canvas() { return FCanvas; }
    const QImage& Surface() const { return FSurface; }
    const QImage& Presented() const { return FPresented; }

    // Picture Item at its own size, top-left corner at (X, Y), clipped to the surface.
    void Draw(const TPictureCollectionItem& Item, int X, int Y);
    // Presents the back surface; only the parts that changed reach the screen.
    void Flip();

    std::function<void(TShiftState Shift, int X, int Y)> OnMouseMove;
    std::function<void(TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseDown;
    std::function<void(TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseUp;

protected:
    void showEvent(QShowEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    friend class TCanvas;
    QRegion PresentChanges();
    // Shows Rect of the presented frame in FEnlarged, at the widget's zoom;
    // the whole frame when the zoom has changed.
    void Enlarge(QRect Rect);

    TDXImageList& ImageList;
    QImage FSurface;
    QImage FPresented;
    QImage FEnlarged;   // FPresented at the widget's zoom, above 1 x
    TCanvas FCanvas{*this};
    bool FInitialized = false;
};

TShiftState ShiftStateOf(const QMouseEvent& Event);
std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton Button);
