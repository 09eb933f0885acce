// The main window as the game's front: pictures, frames, labels, the prompts, the score file and the timers.
#include <QImageReader>
#include <QMessageBox>
#include <algorithm>
#include <cstring>

#include "desktop/mainwindow.h"
#include "desktop/scorestore.h"
#include "desktop/dialog.h"
#include "game/scorefile.h"
#include "desktop/typed.h"
#include "desktop/pomoc.h"

namespace {

QString ScoreFileName()
{
    return QString::fromLatin1(TScoreFile::FileName);
}

QByteArray BytesOf(const TBytes& Bytes)
{
    return QByteArray(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size()));
}

TBytes BytesOf(const QByteArray& Bytes)
{
    return TBytes(Bytes.begin(), Bytes.end());
}

} // namespace

// The pictures travel in the static library; naming their resource here
// keeps the linker from dropping it.
static QImageReader SpriteReader(const char* File)
{
    Q_INIT_RESOURCE(assets);
    return QImageReader(QStringLiteral(":/sprites/") + QLatin1String(File), "bmp");
}

int TMainWindow::Random(int N)
{
    if (RandomSource)
        return RandomSource(N);
    return static_cast<int>(Generator.bounded(static_cast<quint32>(N)));
}

int64_t TMainWindow::Clock()
{
    return Steady.elapsed();
}

TPixels TMainWindow::Picture(const char* File)
{
    return ReadPicture(File);
}

TPictureSize TMainWindow::PictureSize(const char* File)
{
    // From the file's header: QImageReader reads no pixels for it.
    const QSize Size = SpriteReader(File).size();
    return Size.isValid() ? TPictureSize{Size.width(), Size.height()} : TPictureSize{};
}

TPixels TMainWindow::ReadPicture(const char* File)
{
    QImageReader Reader = SpriteReader(File);
    // The game's pictures are 4- and 8-bit, which Qt reads as 8-bit indices;
    // any other is brought down to a palette.
    QImage Image = Reader.read();
    if (Image.format() != QImage::Format_Indexed8)
        Image = Image.convertToFormat(QImage::Format_Indexed8);
    TPixels Picture;
    if (Image.isNull())
        return Picture;
    Picture.Width = Image.width();
    Picture.Height = Image.height();
    Picture.Indices.resize(static_cast<std::size_t>(Picture.Width * Picture.Height));
    for (int Y = 0; Y < Image.height(); ++Y)
        std::memcpy(Picture.Indices.data() + static_cast<std::ptrdiff_t>(Y) * Picture.Width, Image.constScanLine(Y),
                    static_cast<std::size_t>(Picture.Width));
    const QList<QRgb> Table = Image.colorTable();
    for (qsizetype I = 0; I < std::min<qsizetype>(Table.size(), Picture.Palette.size()); ++I)
        Picture.Palette[static_cast<std::size_t>(I)] = Table[I] | 0xff000000u;
    return Picture;
}

void TMainWindow::Present(const uint32_t* Pixels)
{
    Playfield.Present(Pixels);
}

void TMainWindow::PresentChanged(const uint32_t* Pixels, const TChanges& Changed)
{
    Playfield.Present(Pixels, Changed);
}

void TMainWindow::ScoreChanged(int32_t Score)
{
    Label2.setText(QString::number(Score));
    Label2.adjustSize();
}

void TMainWindow::BestEightChanged(const std::array<std::string, 8>& Lines)
{
    QLabel* Labels[] = {&Label6, &Label7, &Label8, &Label9, &Label10, &Label11, &Label12, &Label13};
    for (std::size_t K = 0; K < Lines.size(); ++K)
        Labels[K]->setText(QString::fromStdString(Lines[K]));
}

template <typename TWindow>
TWindow* TMainWindow::Wanted(TWindow*& Window, const std::function<TWindow*()>& Make)
{
    if (!Window && Make) {
        Window = Make();
        Window->SetLanguage(Form1.Language());
        Window->SetZoom(Zoom());
    }
    return Window;
}

void TMainWindow::AskName()
{
    // The prompt is modal: the name is there when it closes.
    if (TForm2* Prompt = Wanted(Form2, MakeForm2)) {
        PlaceOverGame(*Prompt, TForm2::FormPlace);
        Prompt->exec();
    }
    Form1.NameEntered(TypedCharacters(Form2 ? Form2->Edit1.text() : QString()));
}

void TMainWindow::LanguageChanged(int /*Language*/)
{
    ShowTexts();
}

void TMainWindow::ShowRules()
{
    // A visible rules window stays where it is, also behind this one.
    TForm3* Rules = Wanted(Form3, MakeForm3);
    if (Rules && !Rules->isVisible()) {
        PlaceOverGame(*Rules, TForm3::FormPlace);
        Rules->show();
        Rules->raise();
        Rules->activateWindow();
    }
}

void TMainWindow::ShowMessage(const std::string& Text)
{
    // The application's title is the main window's.
    QMessageBox Box(QMessageBox::Warning, windowTitle(), QString::fromStdString(Text), QMessageBox::Ok, this);
    Box.setTextFormat(Qt::PlainText);
    Box.exec();
}

std::optional<TBytes> TMainWindow::ReadScoreFile()
{
    const std::optional<QByteArray> Bytes = ::ReadScoreFile(ScoreFileName(), TScoreFile::Size);
    return Bytes ? std::optional(BytesOf(*Bytes)) : std::nullopt;
}

bool TMainWindow::UpdateScoreFile(const std::function<TBytes(const std::optional<TBytes>& Now)>& Update)
{
    return ::UpdateScoreFile(ScoreFileName(), TScoreFile::Size, [&Update](const std::optional<QByteArray>& Now) {
        return BytesOf(Update(Now ? std::optional(BytesOf(*Now)) : std::nullopt));
    });
}

TEventTimer& TMainWindow::TimerOf(TTimerId Id)
{
    return Id == TTimerId::Tick ? Timer1 : Timer2;
}

void TMainWindow::SetTimer(TTimerId Id, bool Enabled, int IntervalMs)
{
    TEventTimer& Timer = TimerOf(Id);
    Timer.SetInterval(IntervalMs);
    Timer.SetEnabled(Enabled);
}
