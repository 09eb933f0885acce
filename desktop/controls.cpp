// The windows' face, its stand-in, and the placing of their controls.
#include "desktop/controls.h"

#include <QStringList>
#include <cmath>

// Sizes fonts, prepares labels and sets the geometry of a window's controls from a layout table.
// Controls are matched by object name, so these names must be set before PlaceControls runs.
// SetUpLabel leaves position and font to that later pass.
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

void PlaceControls(QWidget& Window, const TWindowPlace& Layout, double Scale, QPoint Origin)
{
    const auto Pixels = [Scale](int Length) { return static_cast<int>(std::lround(Length * Scale)); };
    const auto FontPixels = [Scale](int Length) { return static_cast<int>(std::floor(Length * Scale)); };
    // The window's font first: controls without one of their own take it.
    Window.setFont(WindowFont(FontPixels(WindowFontPixels)));
    for (const TControlPlace& Place : Layout.Controls) {
        // The search is recursive, so controls inside a group box are found too.
        QWidget* Control = Window.findChild<QWidget*>(QLatin1String(Place.Name.data(), Place.Name.size()));
        if (!Control)
            qFatal("%s has no control %s", Layout.Name.data(), Place.Name.data());
        // A group's children are positioned relative to the group, which has already moved by
        // Origin; shifting them as well would count it twice.
        const QPoint Shift = Control->parentWidget() == &Window ? Origin : QPoint();
        const QPoint TopLeft(Pixels(Place.Left), Pixels(Place.Top));
        // Edges are rounded, not widths, so neighbours sharing an edge still meet: Left 3, Width 5
        // at 1.5 gives edges 5 and 12.
        const QPoint BottomRight(Pixels(Place.Left + Place.Width), Pixels(Place.Top + Place.Height));
        // QRect's bottom-right corner is inclusive, hence the one pixel less.
        Control->setGeometry(QRect(TopLeft + Shift, BottomRight + Shift - QPoint(1, 1)));
        Control->setFont(WindowFont(FontPixels(Place.FontPixels), Place.Bold));
    }
}

void SetUpLabel(QLabel& Label, const QString& Caption)
{
    Label.setTextFormat(Qt::PlainText);
    Label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label.setFocusPolicy(Qt::NoFocus);
    Label.setText(Caption);
}
