// The image list: pictures converted to the surface's pixel format.
#include "platform/dximagelist.h"

// Brings each picture and its key colour into RGB32, then cuts every row into runs of drawn
// pixels, leaving out the key-coloured stretches.
void TDXImageList::Convert()
{
    for (TPictureCollectionItem& Item : Items) {
        Item.Converted = Item.Picture.convertToFormat(QImage::Format_RGB32);
        Item.ConvertedKey = Item.TransparentColor.rgb() | 0xff000000u;
        Item.Runs.clear();
        const QImage& Picture = Item.Converted;
        for (int Row = 0; Row < Picture.height(); ++Row) {
            const auto* Line = reinterpret_cast<const quint32*>(Picture.constScanLine(Row));
            int Column = 0;
            while (Column < Picture.width()) {
                const bool Drawn = !Item.Transparent || Line[Column] != Item.ConvertedKey;
                int End = Column + 1;
                // With the key at columns 0 and 3 of a five-pixel transparent row, the runs are
                // {Row, 1, 2} and {Row, 4, 1}; an opaque row gives one full-width run.
                while (End < Picture.width() && (!Item.Transparent || Line[End] != Item.ConvertedKey) == Drawn)
                    ++End;
                if (Drawn)
                    Item.Runs.push_back({Row, Column, End - Column});
                Column = End;
            }
        }
    }
}
