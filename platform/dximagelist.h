#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

// One picture of the image list: drawn at its own size, with the pixels of
// TransparentColor left out when Transparent is set.
struct TPictureCollectionItem
{
    QString Name;
    QImage Picture;                 // as stored: a 4-bit or 8-bit bitmap
    bool Transparent = false;
    QColor TransparentColor = Qt::black;

    // Filled when the playfield initialises: the picture and its key colour
    // in the surface's pixel format, where the colour key is compared, and
    // the runs of drawn pixels of every row, so that drawing copies runs.
    QImage Converted;
    quint32 ConvertedKey = 0;
    struct TRun
    {
        int Row, First, Length;
    };
    std::vector<TRun> Runs;   // by row, then left to right
};

class TDXImageList
{
public:
    std::vector<TPictureCollectionItem> Items;

    // Converts every picture to the surface format (RGB32).
    void Convert();
};
