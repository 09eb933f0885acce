// Test helpers: scripted random draws, a test front, modal windows, typing, working directories, game fixtures.
#include "testkit.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <QtGlobal>
#include <cstring>

#include "desktop/typed.h"

std::function<int(int)> Scripted(QList<int> Draws)
{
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
    return [Value](int N) { return Value % N; };
}

QImage ImageOf(const TPixels& Pixels)
{
    QImage Image(Pixels.Width, Pixels.Height, QImage::Format_RGB32);
    for (int Y = 0; Y < Pixels.Height; ++Y)
        for (int X = 0; X < Pixels.Width; ++X)
            Image.setPixel(X, Y, Pixels.Pixel(X, Y));
    return Image;
}

QImage ImageOf(const TSurface& Surface)
{
    QImage Image(PlayfieldWidth, PlayfieldHeight, QImage::Format_RGB32);
    for (int Y = 0; Y < PlayfieldHeight; ++Y)
        std::memcpy(Image.scanLine(Y), Surface.Pixels.data() + static_cast<std::ptrdiff_t>(Y) * PlayfieldWidth,
                    PlayfieldWidth * sizeof(TColor));
    return Image;
}

QRect InkOf(const TSurface& Surface, QRgb Colour)
{
    return InkOf(ImageOf(Surface), Colour);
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

void SetEntryName(TScoreEntry& Entry, const QString& Typed)
{
    SetEntryName(Entry, TypedCharacters(Typed));
}

QString NameOf(TEffect Effect)
{
    static const char* const Names[] = {"Plink", "Buzz", "Splash", "Gulp", "Moo", "LevelUp", "GameOver"};
    return QString::fromLatin1(Names[static_cast<int>(Effect)]);
}

TTestFront::TTestFront()
{
    for (int K = 1; K <= 8; ++K)
        Lines << QStringLiteral("%1. nobody 0").arg(K);
}

TPixels TTestFront::Picture(const char* File)
{
    return PictureSource ? PictureSource(File) : TMainWindow::ReadPicture(File);
}

void TTestFront::Present(const uint32_t* Pixels)
{
    if (Presented.isNull())
        Presented = QImage(PlayfieldWidth, PlayfieldHeight, QImage::Format_RGB32);
    for (int Y = 0; Y < PlayfieldHeight; ++Y)
        std::memcpy(Presented.scanLine(Y), Pixels + Y * PlayfieldWidth, PlayfieldWidth * sizeof(uint32_t));
    ++Presents;
}

void TTestFront::PresentChanged(const uint32_t* Pixels, const TChanges& Told)
{
    for (int Y = 0; CheckChanges && !Presented.isNull() && Y < PlayfieldHeight; ++Y) {
        const auto* Before = reinterpret_cast<const uint32_t*>(Presented.constScanLine(Y));
        const uint32_t* Now = Pixels + Y * PlayfieldWidth;
        if (std::memcmp(Now, Before, PlayfieldWidth * sizeof(uint32_t)) == 0)
            continue;
        const uint32_t Marked = Told.Rows[static_cast<std::size_t>(Y)];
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
    if (WhenAsked)
        WhenAsked();
    if (NameToType && Game)
        Game->NameEntered(TypedCharacters(*NameToType));
}

bool TTestFront::UpdateScoreFile(const std::function<TBytes(const std::optional<TBytes>& Now)>& Update)
{
    const TBytes Bytes = Update(ScoreFile);
    if (WriteFails)
        return false;
    ScoreFile = Bytes;
    ++Writes;
    return true;
}

void TTestFront::SetTimer(TTimerId Id, bool Enabled, int IntervalMs)
{
    TimerOn[Id] = Enabled;
    TimerInterval[Id] = IntervalMs;
}

QRect InkOf(const QImage& Image, QRgb Colour)
{
    QRect Area;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Image.pixel(X, Y) == Colour)
                Area |= QRect(X, Y, 1, 1);
    return Area;
}

TModalHandler::TModalHandler(std::function<void(QWidget*)> Action)
    : Act(std::move(Action))
{
    Poll.setInterval(10);
    QObject::connect(&Poll, &QTimer::timeout, [this] { Look(); });
    Poll.start();
}

void TModalHandler::Look()
{
    QWidget* Modal = QApplication::activeModalWidget();
    if (!Modal || !Modal->isVisible() || Busy)
        return;
    Busy = true;
    ++Opened;
    if (QTest::qWaitForWindowActive(Modal))
        Act(Modal);
    else
        QTest::qFail("the modal window never became active", __FILE__, __LINE__);
    if (Modal->isVisible()) {
        Modal->close();
        QTest::qFail("the modal window was left open", __FILE__, __LINE__);
    }
    Busy = false;
}

void Type(QWidget* Widget, const QString& Text)
{
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const qsizetype Length = Text[I].isHighSurrogate() && I + 1 < Text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, Widget, Qt::Key_unknown, Text.mid(I, Length), Qt::NoModifier);
        I += Length - 1;
    }
}

TWorkDir::TWorkDir()
    : Previous(QDir::currentPath())
{
    Q_ASSERT(Dir.isValid());
    QDir::setCurrent(Dir.path());
}

TWorkDir::~TWorkDir()
{
    QDir::setCurrent(Previous);
}

TGame::TGame()
    : Form(std::make_unique<TForm1>(Front))
{
    Front.Game = Form.get();
    Form->FormCreate();
    Form->FormShow();
}

TWindowGame::TWindowGame()
    : Form(std::make_unique<TMainWindow>())
{
    Form->Form1.FormShow();
}

bool TGame::Drawn(int Index, int X, int Y, QRect Part) const
{
    const TPictureCollectionItem& Item = Rules.BmpList.Items[static_cast<std::size_t>(Index)];
    const TSurface& Surface = Rules.DXDraw1.Surface();
    if (Part.isNull())
        Part = QRect(0, 0, Item.Picture.Width, Item.Picture.Height);
    int Seen = 0;
    for (int PY = Part.top(); PY <= Part.bottom(); ++PY)
        for (int PX = Part.left(); PX <= Part.right(); ++PX) {
            if (Item.Keyed(PX, PY))
                continue;
            if (!QRect(0, 0, PlayfieldWidth, PlayfieldHeight).contains(X + PX, Y + PY))
                continue;
            if (Surface.Pixel(X + PX, Y + PY) != Item.Pixel(PX, PY))
                return false;
            ++Seen;
        }
    return Seen > 0;
}

TProgram::TProgram()
{
    Form->Form2 = &Form2;
    Form->Form3 = &Form3;
    Form->RandomSource = Always(1);
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
}

void TProgram::Key(int Key, Qt::KeyboardModifiers Modifiers, bool AutoRepeat)
{
    QKeyEvent Event(QEvent::KeyPress, Key, Modifiers, QString(), AutoRepeat);
    QCoreApplication::sendEvent(Form.get(), &Event);
}
