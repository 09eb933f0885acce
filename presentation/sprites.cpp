// TForm1's picture list: the 21 sprites loaded from the resources.
#include "presentation/sprites.h"

#include <QFile>
#include <QImageReader>
#include <stdexcept>

#include "presentation/main.h"

QImage LoadSpritePicture(const TSpriteSpec& Spec)
{
    const QString Path = QStringLiteral(":/sprites/") + QLatin1String(Spec.File);
    QImageReader Reader(Path, "bmp");
    QImage Picture = Reader.read();
    if (Picture.isNull() || Picture.width() != Spec.Width || Picture.height() != Spec.Height)
        return {};
    return Picture;
}

// The pictures travel in the static core library; naming their resource
// here keeps the linker from dropping it.
static void RegisterSprites()
{
    Q_INIT_RESOURCE(assets);
}

void TForm1::LoadSprites()
{
    RegisterSprites();
    for (const TSpriteSpec& Spec : SpriteSet) {
        TPictureCollectionItem Item;
        Item.Name = QString::fromLatin1(Spec.Name);
        Item.Picture = LoadSpritePicture(Spec);
        if (Item.Picture.isNull())
            throw std::runtime_error("Cannot load the picture \"" + std::string(Spec.Name) + "\" (" + Spec.File + ")");
        Item.Transparent = Spec.Transparent;
        Item.TransparentColor = QColor::fromRgb(Spec.Key);
        BmpList.Items.push_back(std::move(Item));
    }
}
