// Test helpers for the core: scripted random draws, frames, the pictures of assets/, a test front, game fixtures.
#include "testkit.h"

#include <QFile>
#include <QtGlobal>
#include <cstring>
#include <span>

#include "web/bmp.h"

// Gives the tests fixed inputs and records what the game does with them. The frame helpers bring
// pictures, surfaces and raw pixels into one TFrame type, and the score helpers translate between
// Qt's types and those the core takes. TTestFront keeps the last frame, score lines, timer
// settings and score file in memory, and can answer the name question. TGame puts a form on such a
// front and starts it, and its Drawn looks for a picture in the playfield.
std::function<int(int)> Scripted(QList<int> Draws)
{
    // Shared, because copying a std::function copies what it captured: with a list of its own, a
    // copy would repeat draws already taken.
    auto Left = std::make_shared<QList<int>>(std::move(Draws));
    return [Left](int N) {
        if (Left->isEmpty())
            qFatal("Random(%d) was drawn after the scripted draws ran dry", N);
        const int Value = Left->takeFirst();
        if (Value < 0 || Value >= N)
            qFatal("the scripted draw %d is outside Random(%d)", Value, N);
        return Value;
    };
}

std::function<int(int)> Always(int Value)
{
    // The remainder keeps the draw below N: Always(7) gives 2 for N = 5. Value must not be
    // negative, as the remainder would be too.
    return [Value](int N) { return Value % N; };
}

TFrame TFrame::Copy(QRect Part) const
{
    // Clipped to the frame: in one 300 wide, a part 20 wide at X = 290 yields 10 columns. A part
    // wholly outside yields an empty frame.
    Part &= QRect(0, 0, Width, Height);
    TFrame Cut{Part.width(), Part.height(), {}};
    for (int Y = Part.top(); Y <= Part.bottom(); ++Y)
        for (int X = Part.left(); X <= Part.right(); ++X)
            Cut.Pixels.push_back(Pixel(X, Y));
    return Cut;
}

TFrame TFrame::Mirrored() const
{
    // Reads come from this frame and writes go to the copy; in a single buffer the right half
    // would read pixels already replaced.
    TFrame Swapped = *this;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Swapped.Pixels[static_cast<std::size_t>(Y * Width + X)] = Pixel(Width - 1 - X, Y);
    return Swapped;
}

char* toString(const TFrame& Frame)
{
    // Qt Test prints this text when a comparison fails and frees it with delete[], hence the copy
    // by qstrdup.
    return qstrdup(qPrintable(QStringLiteral("%1 x %2 pixels").arg(Frame.Width).arg(Frame.Height)));
}

TFrame FrameOf(const TPixels& Pixels)
{
    TFrame Frame{Pixels.Width, Pixels.Height, {}};
    for (int Y = 0; Y < Pixels.Height; ++Y)
        for (int X = 0; X < Pixels.Width; ++X)
            Frame.Pixels.push_back(Pixels.Pixel(X, Y));
    return Frame;
}

TFrame FrameOf(const TSurface& Surface)
{
    return {PlayfieldWidth, PlayfieldHeight, Surface.Pixels};
}

TFrame FrameOf(const uint32_t* Pixels)
{
    // The pointer carries no length, so the caller must supply a whole playfield of pixels.
    return {PlayfieldWidth, PlayfieldHeight, {Pixels, Pixels + PlayfieldWidth * PlayfieldHeight}};
}

TFrame Filled(TColor Colour)
{
    return {PlayfieldWidth, PlayfieldHeight, std::vector<TColor>(PlayfieldWidth * PlayfieldHeight, Colour)};
}

QRect InkOf(const TFrame& Frame, TColor Colour)
{
    // Starts null, and uniting with a null rectangle gives the other one. Pixels at (3, 5) and (7,
    // 6) give a 5 x 2 area at (3, 5); a colour that is absent leaves it null.
    QRect Area;
    for (int Y = 0; Y < Frame.Height; ++Y)
        for (int X = 0; X < Frame.Width; ++X)
            if (Frame.Pixel(X, Y) == Colour)
                Area |= QRect(X, Y, 1, 1);
    return Area;
}

QRect InkOf(const TSurface& Surface, TColor Colour)
{
    return InkOf(FrameOf(Surface), Colour);
}

QByteArray AssetBytes(const char* File)
{
    QFile Asset(QStringLiteral(MUBRA_ASSETS "/") + QLatin1String(File));
    // A file that cannot be opened looks the same as an empty one.
    return Asset.open(QIODevice::ReadOnly) ? Asset.readAll() : QByteArray();
}

TPixels AssetPicture(const char* File)
{
    const QByteArray Bytes = AssetBytes(File);
    return DecodeBmp(std::span(reinterpret_cast<const uint8_t*>(Bytes.constData()), static_cast<std::size_t>(Bytes.size())));
}

std::vector<std::string> CharactersOf(const QString& Name)
{
    std::vector<std::string> Characters;
    // Split by code point: a surrogate pair is one entry, but a letter followed by a combining
    // accent is two.
    for (const char32_t Point : Name.toUcs4())
        Characters.push_back(QString::fromUcs4(&Point, 1).toStdString());
    return Characters;
}

QByteArray Record(const QByteArray& Name, int Points, int Length, char Filler)
{
    QByteArray Bytes;
    // A negative Length means the name's own. Another value is stored unchecked, so that a test
    // can give a six-letter name a length of 200.
    Bytes += static_cast<char>(Length < 0 ? Name.size() : Length);
    // Padded with zeros or cut to 8 bytes, so that the record is 1 + 8 + 1 + 2 = 12 bytes whatever
    // the name.
    Bytes += Name.leftJustified(8, '\0', true);
    Bytes += Filler;
    Bytes += static_cast<char>(Points & 0xFF);
    Bytes += static_cast<char>((Points >> 8) & 0xFF);
    return Bytes;
}

QByteArray TableBytes(const QList<QByteArray>& Records)
{
    QByteArray Bytes = Records.join();
    // 96 is eight records of 12 bytes: three given records are followed by five of "nobody". More
    // than eight are kept, which makes a table longer than the file's size.
    while (Bytes.size() < 96)
        Bytes += Record("nobody", 0);
    return Bytes;
}

QByteArray NameBytes(const TScoreEntry& Entry)
{
    return QByteArray(reinterpret_cast<const char*>(Entry.Name.data()), Entry.NameLength);
}

QByteArray EncodeTable(const TBestEight& Table)
{
    const TBytes Bytes = TScoreFile::Encode(Table);
    return QByteArray(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size()));
}

std::optional<TBestEight> DecodeTable(const QByteArray& Bytes)
{
    return TScoreFile::Decode(std::span(reinterpret_cast<const uint8_t*>(Bytes.constData()), static_cast<std::size_t>(Bytes.size())));
}

QString EntryNameOf(const TScoreEntry& Entry)
{
    return QString::fromStdString(EntryName(Entry));
}

void SetEntryName(TScoreEntry& Entry, const QString& Name)
{
    SetEntryName(Entry, CharactersOf(Name));
}

QString TextOf(int Language, TText Id)
{
    return QString::fromUtf8(TCatalogue::Text(Language, Id));
}

QString NameOf(TEffect Effect)
{
    // The effect's value is the index, so the names must stand in the order of TEffect's values.
    static const char* const Names[] = {"Plink", "Buzz", "Splash", "Gulp", "Moo", "LevelUp", "GameOver"};
    return QString::fromLatin1(Names[static_cast<int>(Effect)]);
}

TTestFront::TTestFront()
{
    // The lines ScoreLine gives for a table of nobodies, so that they can be compared before the
    // game reports any.
    for (int K = 1; K <= 8; ++K)
        Lines << QStringLiteral("%1. nobody 0").arg(K);
}

TPixels TTestFront::Picture(const char* File)
{
    // A test can put its own pictures, or broken ones, in place of the assets.
    return PictureSource ? PictureSource(File) : AssetPicture(File);
}

void TTestFront::Present(const uint32_t* Pixels)
{
    // Into the frame kept, not a new one: a soak presents hundreds of thousands.
    Presented.Width = PlayfieldWidth;
    Presented.Height = PlayfieldHeight;
    Presented.Pixels.assign(Pixels, Pixels + PlayfieldWidth * PlayfieldHeight);
    ++Presents;
}

void TTestFront::PresentChanged(const uint32_t* Pixels, const TChanges& Told)
{
    // Compares with the frame kept from the last call, so it must run before Present replaces
    // that. Without an earlier frame there is nothing to compare.
    for (int Y = 0; CheckChanges && !Presented.IsNull() && Y < PlayfieldHeight; ++Y) {
        const uint32_t* Before = Presented.Pixels.data() + Y * PlayfieldWidth;
        const uint32_t* Now = Pixels + Y * PlayfieldWidth;
        if (std::memcmp(Now, Before, PlayfieldWidth * sizeof(uint32_t)) == 0)
            continue;
        const uint32_t Marked = Told.Rows[static_cast<std::size_t>(Y)];
        // Bit 0 of a row's mark covers its first BlockWidth columns, bit 1 the next. Only a
        // changed pixel in an unmarked block counts; a marked block that stayed the same does not.
        for (int X = 0; X < PlayfieldWidth; ++X)
            UntoldChanges += Now[X] != Before[X] && !(Marked >> (X / TChanges::BlockWidth) & 1);
    }
    Changed = Told;
    Present(Pixels);
}

void TTestFront::BestEightChanged(const std::array<std::string, 8>& Shown)
{
    Lines.clear();
    for (const std::string& Line : Shown)
        Lines << QString::fromStdString(Line);
}

void TTestFront::AskName()
{
    ++NamesAsked;
    // Runs before the answer, so it can still set or clear NameToType. With no name set, the
    // question stays unanswered.
    if (WhenAsked)
        WhenAsked();
    // The name reaches the game while its own call of AskName is still running.
    if (NameToType && Game)
        Game->NameEntered(CharactersOf(*NameToType));
}

bool TTestFront::UpdateScoreFile(const std::function<TBytes(const std::optional<TBytes>& Now)>& Update)
{
    // Update runs even when the write is to fail, so the game's merge is exercised; the file kept
    // and the count of writes then stay as they were.
    const TBytes Bytes = Update(ScoreFile);
    if (WriteFails)
        return false;
    ScoreFile = Bytes;
    ++Writes;
    return true;
}

void TTestFront::SetTimer(TTimerId Id, bool Enabled, int IntervalMs)
{
    // Only noted: no timer runs here, and nothing fires by itself.
    TimerOn[Id] = Enabled;
    TimerInterval[Id] = IntervalMs;
}

void Blank(TForm1Probe& Form)
{
    Form.DXDraw1.Canvas().SetPenColor(Rgb(0, 0, 0));
    for (int Y = 0; Y < 400; ++Y)
        Form.DXDraw1.Canvas().HorizontalLine(0, 300, Y);
    Form.DXDraw1.Canvas().Release();
}

TGame::TGame()
    : Form(std::make_unique<TForm1>(Front))
{
    // Set before the form starts, so that a name asked for from then on can be answered.
    Front.Game = Form.get();
    Form->FormCreate();
    Form->FormShow();
}

bool TGame::Drawn(int Index, int X, int Y, QRect Part) const
{
    const TPictureCollectionItem& Item = Rules.BmpList.Items[static_cast<std::size_t>(Index)];
    const TSurface& Surface = Rules.DXDraw1.Surface();
    // A null Part means the whole picture.
    if (Part.isNull())
        Part = QRect(0, 0, Item.Picture.Width, Item.Picture.Height);
    int Seen = 0;
    for (int PY = Part.top(); PY <= Part.bottom(); ++PY)
        for (int PX = Part.left(); PX <= Part.right(); ++PX) {
            if (Item.Keyed(PX, PY))
                continue;
            // What lies outside the playfield is skipped: at X = -2 the picture's columns 0 and 1
            // are not compared.
            if (!QRect(0, 0, PlayfieldWidth, PlayfieldHeight).contains(X + PX, Y + PY))
                continue;
            if (Surface.Pixel(X + PX, Y + PY) != Item.Pixel(PX, PY))
                return false;
            ++Seen;
        }
    // A picture of which no pixel could be compared does not count as drawn.
    return Seen > 0;
}

TTestPlayfield::TTestPlayfield()
{
    // The order fixes the indices: the drop is 0, the backdrops 1 and 2.
    List.Items.push_back(Drop());
    List.Items.push_back(Backdrop(0));
    List.Items.push_back(Backdrop(100));
    Draw.Initialize();
    Paint(Paper);
}

TPictureCollectionItem TTestPlayfield::Drop()
{
    TPictureCollectionItem Item;
    Item.Picture = TPixels{5, 15, std::vector<uint8_t>(5 * 15, 1)};
    Item.Picture.Palette[1] = Ink;
    Item.Picture.Palette[2] = Key;
    // Index 37 is column 2 of row 7, the middle of the 5 x 15 picture: one transparent pixel with
    // ink all round.
    Item.Picture.Indices[7 * 5 + 2] = 2;
    Item.Transparent = true;
    Item.TransparentColor = Key;
    return Item;
}

TPictureCollectionItem TTestPlayfield::Backdrop(int Shade)
{
    TPictureCollectionItem Item;
    Item.Picture = TPixels{300, 400, {}};
    // Red equals the index, so no two of the 256 colours are the same.
    for (int Index = 0; Index < 256; ++Index)
        Item.Picture.Palette[static_cast<std::size_t>(Index)] = Rgb(Index, (Index * 3) & 0xff, 255 - Index);
    // The cast keeps the index modulo 256: X = 10, Y = 20 and shade 100 give 430, stored as 174.
    // Neighbours differ by 7 across and 13 down, so a picture drawn one pixel off does not match.
    for (int Y = 0; Y < 400; ++Y)
        for (int X = 0; X < 300; ++X)
            Item.Picture.Indices.push_back(static_cast<uint8_t>(X * 7 + Y * 13 + Shade));
    return Item;
}

void TTestPlayfield::Paint(TColor Colour)
{
    Draw.Canvas().SetPenColor(Colour);
    for (int Y = 0; Y < 400; ++Y)
        Draw.Canvas().HorizontalLine(0, 300, Y);
    Draw.Canvas().Release();
}
