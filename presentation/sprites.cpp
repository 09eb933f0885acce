// TForm1's picture list: the 21 sprites loaded from the resources.
#include "presentation/sprites.h"

#include <QFile>
#include <QImageReader>
#include <stdexcept>

#include "presentation/main.h"

QImage LoadSpritePicture(const TSpriteEntry& Entry)
{
    const QString Path = QStringLiteral(":/sprites/") + QLatin1String(Entry.File);
    QImageReader Reader(Path, "bmp");
    QImage Picture = Reader.read();
    if (Picture.isNull() || Picture.width() != Entry.Width || Picture.height() != Entry.Height)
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
    for (const TSpriteEntry& Entry : SpriteSet) {
        TPictureCollectionItem Item;
        Item.Name = QString::fromLatin1(Entry.Name);
        Item.Picture = LoadSpritePicture(Entry);
        if (Item.Picture.isNull())
            throw std::runtime_error("Nemôžem načítať obrázok \"" + std::string(Entry.Name) + "\" (" + Entry.File + ").");
        Item.Transparent = Entry.Transparent;
        Item.TransparentColor = QColor::fromRgb(Entry.Key);
        BmpList.Items.push_back(std::move(Item));
    }
}
