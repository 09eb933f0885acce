// The main window: its controls, their layout and their texts.
#include "desktop/mainwindow.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLibraryInfo>

#include "game/catalogue.h"
#include "desktop/soundserver.h"
#include "desktop/controls.h"
#include "desktop/settings.h"
#include "desktop/dialog.h"
#include "desktop/pomoc.h"

TMainWindow::TMainWindow(std::optional<int> Language)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    Steady.start();
    Generator.seed(StartSeed());
    SubstituteFonts();
    BuildLayout();
    Form1.SetLanguage(StartLanguage(Language));
    Form1.FormCreate();
    SoundCreate();
    OpenView();
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::MakeOtherWindows(std::function<TForm2*()> MakeForm2, std::function<TForm3*()> MakeForm3)
{
    this->MakeForm2 = std::move(MakeForm2);
    this->MakeForm3 = std::move(MakeForm3);
}

void TMainWindow::WhenFirstPainted(std::function<void()> Then)
{
    FirstPainted = std::move(Then);
}

quint32 TMainWindow::StartSeed()
{
    // MUBRA_SEED replays the same drops, for the tests that play a game from
    // the screen; a player gets the clock's.
    bool Given = false;
    const quint32 Seed = qEnvironmentVariable("MUBRA_SEED").toUInt(&Given);
    return Given ? Seed : static_cast<quint32>(QDateTime::currentMSecsSinceEpoch());
}

void TMainWindow::BuildLayout()
{
    move(FormPlace);
    // No control takes the keyboard focus: the window gets the keys.
    setFocusPolicy(Qt::StrongFocus);
    // The layout finds the controls by the game's names.
    const std::pair<QWidget*, const char*> Named[] = {
        {&Playfield, "DXDraw1"}, {&Label1, "Label1"},   {&Label2, "Label2"},   {&GroupBox1, "GroupBox1"},
        {&Label6, "Label6"},     {&Label7, "Label7"},   {&Label8, "Label8"},   {&Label9, "Label9"},
        {&Label10, "Label10"},   {&Label11, "Label11"}, {&Label12, "Label12"}, {&Label13, "Label13"},
        {&Label3, "Label3"},     {&Label4, "Label4"},   {&Label5, "Label5"},   {&Label14, "Label14"},
    };
    for (const auto& [Control, Name] : Named)
        Control->setObjectName(QLatin1String(Name));

    Playfield.OnMouseMove = [this](TShiftState Shift, int X, int Y) { Form1.DXDraw1MouseMove(Shift, X, Y); };
    Playfield.OnMouseDown = [this](TMouseButton Button, TShiftState Shift, int X, int Y) {
        Form1.DXDraw1MouseDown(Button, Shift, X, Y);
    };
    Playfield.OnMouseUp = [this](TMouseButton Button, TShiftState Shift, int X, int Y) {
        Form1.DXDraw1MouseUp(Button, Shift, X, Y);
    };

    for (QLabel* Label : {&Label1, &Label3, &Label4, &Label5, &Label14})
        SetUpLabel(*Label, QString());
    SetUpLabel(Label2, QStringLiteral("0"));
    GroupBox1.setFocusPolicy(Qt::NoFocus);
    QLabel* Lines[] = {&Label6, &Label7, &Label8, &Label9, &Label10, &Label11, &Label12, &Label13};
    for (int K = 1; K <= 8; ++K)
        SetUpLabel(*Lines[K - 1], QStringLiteral("%1. nobody 0").arg(K));
    PlaceLayout(1, {});

    // Both timers run only while the application is the active one.
    Timer1.OnTimer = [this](TEventTimer*, int) { Form1.TimerFired(TTimerId::Tick); };
    Timer2.OnTimer = [this](TEventTimer*, int) { Form1.TimerFired(TTimerId::Intro); };
    // The game knows whether another application is in front.
    Form1.ApplicationActive(qGuiApp->applicationState() == Qt::ApplicationActive);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState State) { Form1.ApplicationActive(State == Qt::ApplicationActive); });
}

void TMainWindow::ShowTexts()
{
    const int Language = Form1.Language();
    const auto Text = [Language](TText Id) { return QString::fromUtf8(TCatalogue::Text(Language, Id)); };
    // Qt's translation from Debian's qt6-translations-l10n, where it has one.
    QCoreApplication::removeTranslator(&QtTexts);
    if (QtTexts.load(QLocale(QString::fromLatin1(TCatalogue::Code(Language))), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&QtTexts);
    setWindowTitle(Text(TText::Form1Caption));
    Label1.setText(Text(TText::Form1Label1));
    GroupBox1.setTitle(Text(TText::Form1GroupBox1));
    Label3.setText(Text(TText::Form1Label3));
    Label4.setText(Text(TText::Form1Label4));
    Label5.setText(Text(TText::Form1Label5));
    Label14.setText(Text(TText::Form1Label14));
    if (Form2)
        Form2->SetLanguage(Language);
    if (Form3)
        Form3->SetLanguage(Language);
}

void TMainWindow::PlaceLayout(double Scale, QPoint Origin)
{
    // The playfield's size sets the zoom it shows the game at.
    PlaceControls(*this, TLayout::Form1, Scale, Origin);
    // The score sizes itself to its text, never narrower than its place.
    if (Label2.sizeHint().width() > Label2.width())
        Label2.adjustSize();
}
