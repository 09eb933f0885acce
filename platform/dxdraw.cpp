// The playfield's back surface, its canvas, the present and the mouse edge.
#include "platform/dxdraw.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The canvas font sizes are points at 96 dots per inch.
int PixelsOfPoints(int Points)
{
    return (Points * 96 + 36) / 72;
}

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

TCanvas::TCanvas(TDXDraw& Owner)
    : Owner(Owner)
{
    // The playfield's text is crisp pixels.
    Font.setStyleStrategy(QFont::NoAntialias);
}

void TCanvas::SetFontSize(int Points)
{
    Font.setPixelSize(PixelsOfPoints(Points));
}

void TCanvas::SetFontBold(bool Bold)
{
    Font.setBold(Bold);
}

bool TCanvas::Acquire()
{
    if (!Owner.Initialized())
        return false;
    if (!FHeld) {
        // Held until Release: nothing else touches the surface meanwhile.
        Lines = Owner.FSurface.bits();
        LineStride = Owner.FSurface.bytesPerLine();
        FHeld = true;
    }
    return true;
}

QPainter& TCanvas::TextPainter()
{
    // Only text needs a painter; lines are written straight into the surface.
    if (!Painter.isActive()) {
        Painter.begin(&Owner.FSurface);
        Painter.setRenderHint(QPainter::TextAntialiasing, false);
    }
    if (Painter.font() != Font)
        Painter.setFont(Font);
    return Painter;
}

void TCanvas::HorizontalLine(int X1, int X2, int Y)
{
    if (!Acquire())
        return;
    // Written straight into the surface: the pixels a one-pixel pen draws,
    // at a small part of what a painter's line or fill costs.
    const int First = std::max(X1, 0);
    const int End = std::min(X2, TDXDraw::SurfaceWidth);
    if (Y < 0 || Y >= TDXDraw::SurfaceHeight || First >= End)
        return;
    auto* Line = reinterpret_cast<quint32*>(Lines + Y * LineStride);
    std::fill(Line + First, Line + End, PenColor.rgb() | 0xff000000u);
}

int TCanvas::TextWidth(const QString& Text)
{
    if (!Acquire())
        return 0;
    return TextPainter().fontMetrics().horizontalAdvance(Text);
}

void TCanvas::TextOut(int X, int Y, const QString& Text)
{
    if (!Acquire())
        return;
    QPainter& Writer = TextPainter();
    const QFontMetrics Metrics = Writer.fontMetrics();
    if (!BrushClear)
        Writer.fillRect(X, Y, Metrics.horizontalAdvance(Text), Metrics.height(), Qt::white);
    Writer.setPen(FontColor);
    Writer.drawText(X, Y + Metrics.ascent(), Text);
}

void TCanvas::Release()
{
    if (Painter.isActive())
        Painter.end();
    FHeld = false;
    Lines = nullptr;
}

TDXDraw::TDXDraw(TDXImageList& ImageList, QWidget* Parent)
    : QWidget(Parent)
    , ImageList(ImageList)
    , FSurface(SurfaceWidth, SurfaceHeight, QImage::Format_RGB32)
    , FPresented(SurfaceWidth, SurfaceHeight, QImage::Format_RGB32)
{
    FSurface.fill(Qt::black);
    FPresented.fill(Qt::black);
    resize(SurfaceWidth, SurfaceHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::CrossCursor);
    // paintEvent covers every pixel; Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDXDraw::Initialize()
{
    if (FInitialized)
        return;
    FSurface.fill(Qt::black);
    ImageList.Convert();
    FInitialized = true;
    Flip();
}

void TDXDraw::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    Initialize();
}

void TDXDraw::Draw(const TPictureCollectionItem& Item, int X, int Y)
{
    if (!FInitialized || FCanvas.Held())
        return;
    const QImage& Picture = Item.Converted;
    if (X >= SurfaceWidth || Y >= SurfaceHeight || X + Picture.width() <= 0 || Y + Picture.height() <= 0)
        return;
    const uchar* Source = Picture.constBits();
    const qsizetype SourceStride = Picture.bytesPerLine();
    uchar* Target = FSurface.bits();
    const qsizetype TargetStride = FSurface.bytesPerLine();
    if (!Item.Transparent && X == 0 && Y == 0 && Picture.size() == FSurface.size()) {
        // A background: one copy of the whole frame.
        std::memcpy(Target, Source, static_cast<std::size_t>(FSurface.sizeInBytes()));
        return;
    }
    // Runs of drawn pixels, each clipped to the surface and copied whole.
    for (const TPictureCollectionItem::TRun& Run : Item.Runs) {
        const int Row = Y + Run.Row;
        if (Row < 0)
            continue;
        if (Row >= SurfaceHeight)
            break;
        const int First = std::max(X + Run.First, 0);
        const int End = std::min(X + Run.First + Run.Length, SurfaceWidth);
        if (First >= End)
            continue;
        const auto* From = reinterpret_cast<const quint32*>(Source + Run.Row * SourceStride) + (First - X);
        std::copy(From, From + (End - First), reinterpret_cast<quint32*>(Target + Row * TargetStride) + First);
    }
}

QRegion TDXDraw::PresentChanges()
{
    // The frame is compared in cells of 8 rows by 60 columns; a changed cell
    // is copied as it is found, so both frames are read once, and only the
    // changed cells are sent on: a frame in which a few drops fell sends a
    // few small rectangles. Zoomed, every cell sent costs the square of the
    // zoom, and cells of 4 rows by 20 columns repay their extra comparisons.
    const int BandHeight = Zoom() == 1 ? 8 : 4;
    const int CellWidth = Zoom() == 1 ? 60 : 20;
    const int Cells = SurfaceWidth / CellWidth;
    const std::size_t CellBytes = CellWidth * sizeof(quint32);
    const uchar* NewBits = FSurface.constBits();
    uchar* OldBits = FPresented.bits();
    const qsizetype Stride = FSurface.bytesPerLine();
    QRegion Changed;
    for (int Top = 0; Top < SurfaceHeight; Top += BandHeight) {
        const int Bottom = std::min(Top + BandHeight, SurfaceHeight);
        unsigned Dirty = 0;
        for (int Row = Top; Row < Bottom; ++Row) {
            const uchar* New = NewBits + Row * Stride;
            uchar* Old = OldBits + Row * Stride;
            if (std::memcmp(New, Old, CellBytes * Cells) == 0)
                continue;
            for (int Cell = 0; Cell < Cells; ++Cell) {
                const std::size_t Offset = Cell * CellBytes;
                if (std::memcmp(New + Offset, Old + Offset, CellBytes) != 0) {
                    std::memcpy(Old + Offset, New + Offset, CellBytes);
                    Dirty |= 1u << Cell;
                }
            }
        }
        for (int Cell = 0; Cell < Cells; ++Cell)
            if (Dirty & (1u << Cell))
                Changed += QRect(Cell * CellWidth, Top, CellWidth, Bottom - Top);
    }
    return Changed;
}

void TDXDraw::Flip()
{
    if (!FInitialized || FCanvas.Held())
        return;
    const QRegion Changed = PresentChanges();
    if (Changed.isEmpty())
        return;
    for (const QRect& Rect : Changed)
        Enlarge(Rect);
    update(QTransform::fromScale(Zoom(), Zoom()).map(Changed));
}

void TDXDraw::Enlarge(QRect Rect)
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

void TDXDraw::paintEvent(QPaintEvent* Event)
{
    // The last presented frame at the widget's zoom; on a HiDPI screen the
    // whole-number device pixel ratio multiplies it, never smoothed.
    const QImage& Shown = Zoom() == 1 ? FPresented : FEnlarged;
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    Painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& Rect : Event->region())
        Painter.drawImage(Rect, Shown, Rect);
}

void TDXDraw::resizeEvent(QResizeEvent* Event)
{
    // At a new zoom the whole frame is shown again at once.
    QWidget::resizeEvent(Event);
    if (Zoom() == 1)
        FEnlarged = QImage();
    Enlarge(FPresented.rect());
    update();
}

QPoint TDXDraw::SurfacePixel(QPointF At, int Zoom)
{
    return QPoint(static_cast<int>(std::floor(At.x() / Zoom)), static_cast<int>(std::floor(At.y() / Zoom)));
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

void TDXDraw::mouseMoveEvent(QMouseEvent* Event)
{
    const QPoint At = SurfacePixel(Event->position(), Zoom());
    if (OnMouseMove)
        OnMouseMove(ShiftStateOf(*Event), At.x(), At.y());
}

void TDXDraw::mousePressEvent(QMouseEvent* Event)
{
    const QPoint At = SurfacePixel(Event->position(), Zoom());
    const auto Button = MouseButtonOf(Event->button());
    if (Button && OnMouseDown)
        OnMouseDown(*Button, ShiftStateOf(*Event), At.x(), At.y());
}

void TDXDraw::mouseReleaseEvent(QMouseEvent* Event)
{
    const QPoint At = SurfacePixel(Event->position(), Zoom());
    const auto Button = MouseButtonOf(Event->button());
    if (Button && OnMouseUp)
        OnMouseUp(*Button, ShiftStateOf(*Event), At.x(), At.y());
}
