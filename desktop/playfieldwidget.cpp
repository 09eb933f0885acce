// The playfield on the desktop: presenting a frame at a whole zoom, and the mouse edge.
#include "desktop/playfieldwidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// A row of pixels, each written Scale times; the usual zooms get a loop
// the compiler unrolls.
template <int Scale>
void EnlargeRow(const quint32* From, quint32* To, int Width)
{
    for (int X = 0; X < Width; ++X, To += Scale)
        for (int Copy = 0; Copy < Scale; ++Copy)
            To[Copy] = From[X];
}

} // namespace

TPlayfieldWidget::TPlayfieldWidget(QWidget* Parent)
    : QWidget(Parent)
    , FPresented(PlayfieldWidth, PlayfieldHeight, QImage::Format_RGB32)
{
    FPresented.fill(Qt::black);
    resize(PlayfieldWidth, PlayfieldHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::CrossCursor);
    // paintEvent covers every pixel; Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRegion TPlayfieldWidget::PresentChanges(const uint32_t* Pixels, const TChanges& Changed)
{
    // The frame is compared in cells of 8 rows by 60 columns; a changed cell
    // is copied as it is found, so both frames are read once, and only the
    // changed cells are sent on: a frame in which a few drops fell sends a
    // few small rectangles. Zoomed, every cell sent costs the square of the
    // zoom, and cells of 4 rows by 20 columns repay their extra comparisons.
    // Only the blocks Changed marks are compared: the rest is the same.
    // Each band sends one rectangle, from its first changed cell to its
    // last: Qt paints and flushes every rectangle at a cost of its own,
    // far above that of the few unchanged pixels between.
    const int BandHeight = Zoom() == 1 ? 8 : 4;
    const int CellWidth = Zoom() == 1 ? 60 : 20;
    const int BlocksPerCell = CellWidth / TChanges::BlockWidth;
    const uint32_t CellBlocks = (1u << BlocksPerCell) - 1;
    // An RGB32 image's rows are as long as the frame's: 300 pixels, no padding.
    const auto* NewBits = reinterpret_cast<const quint32*>(Pixels);
    auto* OldBits = reinterpret_cast<quint32*>(FPresented.bits());
    // The region made at once from its bands, already in the order QRegion
    // keeps: far cheaper than adding the cells one by one.
    std::vector<QRect>& Rects = FChangedRects;
    Rects.clear();
    for (int Top = 0; Top < PlayfieldHeight; Top += BandHeight) {
        const int Bottom = std::min(Top + BandHeight, PlayfieldHeight);
        unsigned Dirty = 0;
        for (int Row = Top; Row < Bottom; ++Row) {
            const quint32* New = NewBits + Row * PlayfieldWidth;
            quint32* Old = OldBits + Row * PlayfieldWidth;
            const uint32_t Blocks = Changed.Rows[static_cast<std::size_t>(Row)];
            for (int Cell = 0; Blocks >> Cell * BlocksPerCell != 0; ++Cell) {
                // The cell's marked blocks, from the first to the last: any
                // between them compare the same.
                const uint32_t Marked = Blocks >> Cell * BlocksPerCell & CellBlocks;
                if (Marked == 0)
                    continue;
                const int Left = (Cell * BlocksPerCell + std::countr_zero(Marked)) * TChanges::BlockWidth;
                const int Right = (Cell * BlocksPerCell + std::bit_width(Marked)) * TChanges::BlockWidth;
                const std::size_t Bytes = static_cast<std::size_t>(Right - Left) * sizeof(quint32);
                if (std::memcmp(New + Left, Old + Left, Bytes) != 0) {
                    std::memcpy(Old + Left, New + Left, Bytes);
                    Dirty |= 1u << Cell;
                }
            }
        }
        if (Dirty != 0) {
            const int First = std::countr_zero(Dirty);
            Rects.emplace_back(First * CellWidth, Top, (std::bit_width(Dirty) - First) * CellWidth, Bottom - Top);
        }
    }
    QRegion Changes;
    Changes.setRects(Rects.data(), static_cast<int>(Rects.size()));
    return Changes;
}

void TPlayfieldWidget::Present(const uint32_t* Pixels)
{
    TChanges All;
    All.MarkAll();
    Present(Pixels, All);
}

QSizeF TPlayfieldWidget::Scale() const
{
    return QSizeF(static_cast<double>(width()) / PlayfieldWidth, static_cast<double>(height()) / PlayfieldHeight);
}

bool TPlayfieldWidget::Whole() const
{
    const int Across = width() / PlayfieldWidth;
    return Across >= 1 && size() == QSize(PlayfieldWidth, PlayfieldHeight) * Across;
}

int TPlayfieldWidget::Zoom() const
{
    if (Whole())
        return width() / PlayfieldWidth;
    // Smoothed down to the screen's own pixels, also on a HiDPI screen.
    return EnlargedZoom(std::max(Scale().width(), Scale().height()) * devicePixelRatioF());
}

int TPlayfieldWidget::EnlargedZoom(double Scale)
{
    // A screen pixel's middle lies up to half a screen pixel from the middle
    // of the surface pixel it shows: 1 / 2 Scale of a surface pixel, or
    // Zoom / 2 Scale enlarged pixels, which must stay inside the block's
    // middle Zoom - 1, the smoothing's reach being half an enlarged pixel
    // on either side of an edge.
    // Scales come in hundredths: a millionth is rounding.
    constexpr double Rounding = 1e-6;
    int Zoom = static_cast<int>(std::floor(Scale + Rounding)) + 1;
    while (Zoom * (Scale - 1) < Scale - Rounding)
        ++Zoom;
    return Zoom;
}

void TPlayfieldWidget::Present(const uint32_t* Pixels, const TChanges& Changed)
{
    const QRegion Changes = PresentChanges(Pixels, Changed);
    if (Changes.isEmpty())
        return;
    for (const QRect& Rect : Changes)
        Enlarge(Rect);
    if (Whole()) {
        update(QTransform::fromScale(Zoom(), Zoom()).map(Changes));
        return;
    }
    // Smoothed, a block's edge reaches a screen pixel into its neighbours.
    const QTransform Scaling = QTransform::fromScale(Scale().width(), Scale().height());
    QRegion Shown;
    for (const QRect& Rect : Changes)
        Shown += Scaling.mapRect(QRectF(Rect)).toAlignedRect().adjusted(-1, -1, 1, 1);
    update(Shown);
}

void TPlayfieldWidget::Enlarge(QRect Rect)
{
    // Every pixel written Zoom times along its row, and the row copied
    // Zoom - 1 times below: whole blocks of one colour, never blended.
    const int Scale = Zoom();
    if (Scale == 1)
        return;
    if (FEnlarged.size() != FPresented.size() * Scale) {
        // Newly zoomed: the whole frame at the new size.
        FEnlarged = QImage(FPresented.size() * Scale, QImage::Format_RGB32);
        Rect = FPresented.rect();
    }
    const uchar* From = FPresented.constBits();
    const qsizetype FromStride = FPresented.bytesPerLine();
    uchar* To = FEnlarged.bits();
    const qsizetype ToStride = FEnlarged.bytesPerLine();
    const std::size_t RowBytes = static_cast<std::size_t>(Rect.width() * Scale) * sizeof(quint32);
    for (int Y = Rect.top(); Y <= Rect.bottom(); ++Y) {
        const auto* Pixel = reinterpret_cast<const quint32*>(From + Y * FromStride) + Rect.left();
        uchar* FirstRow = To + Y * Scale * ToStride + Rect.left() * Scale * sizeof(quint32);
        auto* Block = reinterpret_cast<quint32*>(FirstRow);
        if (Scale == 2)
            EnlargeRow<2>(Pixel, Block, Rect.width());
        else if (Scale == 3)
            EnlargeRow<3>(Pixel, Block, Rect.width());
        else
            for (int X = 0; X < Rect.width(); ++X, Block += Scale)
                std::fill_n(Block, Scale, Pixel[X]);
        for (int Copy = 1; Copy < Scale; ++Copy)
            std::memcpy(FirstRow + Copy * ToStride, FirstRow, RowBytes);
    }
}

void TPlayfieldWidget::paintEvent(QPaintEvent* Event)
{
    // The last presented frame at the widget's zoom; on a HiDPI screen the
    // whole-number device pixel ratio multiplies it, never smoothed.
    const QImage& Shown = Zoom() == 1 ? FPresented : FEnlarged;
    QPainter Painter(this);
    Painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (!Whole()) {
        // The enlarged frame brought down to the widget's size, smoothed:
        // drawn whole, so that the rectangles painted meet without a seam,
        // and clipped to the region painted.
        Painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        Painter.drawImage(QRectF(rect()), Shown);
        return;
    }
    // One call for each rectangle: one call for the region's bounds, which
    // Qt would clip to the region, hands large blits to Qt's thread pool,
    // whose wake-ups cost more than the calls.
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const QRect& Rect : Event->region())
        Painter.drawImage(Rect, Shown, Rect);
}

void TPlayfieldWidget::resizeEvent(QResizeEvent* Event)
{
    // At a new zoom the whole frame is shown again at once.
    QWidget::resizeEvent(Event);
    if (Zoom() == 1)
        FEnlarged = QImage();
    Enlarge(FPresented.rect());
    update();
}

QPoint TPlayfieldWidget::SurfacePixel(QPointF At, QSizeF Scale)
{
    const auto Under = [](double Place, double Across) {
        return static_cast<int>(std::floor((std::floor(Place) + 0.5) / Across));
    };
    return QPoint(Under(At.x(), Scale.width()), Under(At.y(), Scale.height()));
}

TShiftState ShiftStateOf(const QMouseEvent& Event)
{
    TShiftState Shift;
    const Qt::KeyboardModifiers Modifiers = Event.modifiers();
    const Qt::MouseButtons Buttons = Event.buttons();
    Shift.setFlag(TShiftFlag::ssShift, Modifiers & Qt::ShiftModifier);
    Shift.setFlag(TShiftFlag::ssAlt, Modifiers & Qt::AltModifier);
    Shift.setFlag(TShiftFlag::ssCtrl, Modifiers & Qt::ControlModifier);
    Shift.setFlag(TShiftFlag::ssLeft, Buttons & Qt::LeftButton);
    Shift.setFlag(TShiftFlag::ssRight, Buttons & Qt::RightButton);
    Shift.setFlag(TShiftFlag::ssMiddle, Buttons & Qt::MiddleButton);
    return Shift;
}

std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton Button)
{
    switch (Button) {
    case Qt::LeftButton: return TMouseButton::mbLeft;
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return std::nullopt;
    }
}

void TPlayfieldWidget::mouseMoveEvent(QMouseEvent* Event)
{
    const QPoint At = SurfacePixel(Event->position(), Scale());
    if (OnMouseMove)
        OnMouseMove(ShiftStateOf(*Event), At.x(), At.y());
}

void TPlayfieldWidget::mousePressEvent(QMouseEvent* Event)
{
    const QPoint At = SurfacePixel(Event->position(), Scale());
    const auto Button = MouseButtonOf(Event->button());
    if (Button && OnMouseDown)
        OnMouseDown(*Button, ShiftStateOf(*Event), At.x(), At.y());
}

void TPlayfieldWidget::mouseReleaseEvent(QMouseEvent* Event)
{
    const QPoint At = SurfacePixel(Event->position(), Scale());
    const auto Button = MouseButtonOf(Event->button());
    if (Button && OnMouseUp)
        OnMouseUp(*Button, ShiftStateOf(*Event), At.x(), At.y());
}
