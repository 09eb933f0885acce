// The windows' face, its stand-in, and the placing of their controls.
#include "presentation/controls.h"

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

void PlaceControls(QWidget& Window, std::initializer_list<TPlace> Layout, int Zoom, QPoint Origin)
{
    // The window's font first: controls without one of their own take it.
    Window.setFont(WindowFont(WindowFontPixels * Zoom));
    for (const TPlace& Place : Layout) {
        const QRect& At = Place.Geometry;
        // At zoom 2 with Origin (10, 0), a direct child at (304, 8) lands at (618, 16); a control
        // inside a group moves with its group, so shifting it too would count Origin twice.
        const QPoint Shift = Place.Control->parentWidget() == &Window ? Origin : QPoint();
        Place.Control->setGeometry(QRect(At.topLeft() * Zoom + Shift, At.size() * Zoom));
        Place.Control->setFont(WindowFont(Place.FontPixels * Zoom, Place.Bold));
    }
}

void SetUpLabel(QLabel& Label, const QString& Caption)
{
    Label.setTextFormat(Qt::PlainText);
    Label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label.setFocusPolicy(Qt::NoFocus);
    Label.setText(Caption);
}
