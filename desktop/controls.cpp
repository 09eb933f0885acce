// The windows' face, its stand-in, and the placing of their controls.
#include "desktop/controls.h"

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

void PlaceControls(QWidget& Window, const TWindowPlace& Layout, int Zoom, QPoint Origin)
{
    // The window's font first: controls without one of their own take it.
    Window.setFont(WindowFont(WindowFontPixels * Zoom));
    for (const TControlPlace& Place : Layout.Controls) {
        QWidget* Control = Window.findChild<QWidget*>(QLatin1String(Place.Name.data(), Place.Name.size()));
        if (!Control)
            qFatal("%s has no control %s", Layout.Name.data(), Place.Name.data());
        const QPoint Shift = Control->parentWidget() == &Window ? Origin : QPoint();
        Control->setGeometry(QRect(QPoint(Place.Left, Place.Top) * Zoom + Shift, QSize(Place.Width, Place.Height) * Zoom));
        Control->setFont(WindowFont(Place.FontPixels * Zoom, Place.Bold));
    }
}

void SetUpLabel(QLabel& Label, const QString& Caption)
{
    Label.setTextFormat(Qt::PlainText);
    Label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label.setFocusPolicy(Qt::NoFocus);
    Label.setText(Caption);
}
