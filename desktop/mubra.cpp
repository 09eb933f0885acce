// The program: its command line, the application, the three windows and the message loop.
#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <optional>

#include "desktop/mainwindow.h"
#include "desktop/settings.h"
#include "desktop/dialog.h"
#include "desktop/datafolder.h"
#include "desktop/gamepad.h"
#include "desktop/options.h"
#include "desktop/pomoc.h"
#include "desktop/signals.h"

int main(int argc, char* argv[])
{
    std::optional<int> Language;
    if (const std::optional<int> Status = HandleCommandLine(argc, argv, Language)) {
        return *Status;
    }
    // A whole-number device pixel ratio scales the playfield by whole pixels.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication Application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mubra"));
    QApplication::setDesktopFileName(QStringLiteral("mubra"));

    try {
        const int Speaking = StartLanguage(Language);
        EnterDataFolder(Speaking);
        TMainWindow Form1(Speaking);
        // The name prompt and the rules window are made when first wanted,
        // so that the first frame waits for neither.
        std::optional<TForm2> Form2;
        std::optional<TForm3> Form3;
        Form1.MakeOtherWindows([&Form2] { return &Form2.emplace(); }, [&Form3] { return &Form3.emplace(); });
        CloseOnTermination(Form1);
        // The sound server is reached once the first frame is shown, in the
        // background, and the gamepads are looked for then.
        std::optional<TGamepad> Pad;
        Form1.WhenFirstPainted([&Form1, &Pad] {
            Form1.ConnectSound();
            if (TGamepad::Wanted())
                Pad.emplace(Form1.Game(), Form1);
        });
        // Showing the window initialises the playfield before any timer fires.
        Form1.show();
        return QApplication::exec();
    } catch (const std::exception& Error) {
        QMessageBox::critical(nullptr, QStringLiteral("Mubra"), QString::fromUtf8(Error.what()));
        return 1;
    }
}
