// The program's end from outside: signals and the end of the session.
#include "desktop/signals.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The signal handler may only write to a pipe; the event loop reads it.
int SignalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char Byte = 1;
    [[maybe_unused]] const auto Written = ::write(SignalPipe[1], &Byte, 1);
}

// A name prompt still open is ended first, as its close box would end it,
// so that the new entry is in the table when the window closes and saves.
void CloseGracefully(const QPointer<QWidget>& Target)
{
    if (!Target)
        return;
    if (QWidget* Modal = QApplication::activeModalWidget()) {
        Modal->close();
        QMetaObject::invokeMethod(Target, [Target] { CloseGracefully(Target); }, Qt::QueuedConnection);
        return;
    }
    Target->close();
}

} // namespace

void CloseOnTermination(QWidget& Window)
{
    if (SignalPipe[0] < 0) {
        if (::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        struct sigaction Action = {};
        Action.sa_handler = OnSignal;
        sigemptyset(&Action.sa_mask);
        Action.sa_flags = SA_RESTART;
        for (int Signal : {SIGTERM, SIGINT, SIGHUP})
            ::sigaction(Signal, &Action, nullptr);
    }
    QPointer<QWidget> Target(&Window);
    auto* Notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, &Window);
    QObject::connect(Notifier, &QSocketNotifier::activated, &Window, [Target] {
        char Bytes[16];
        while (::read(SignalPipe[0], Bytes, sizeof Bytes) > 0) {
        }
        CloseGracefully(Target);
    });
    if (auto* App = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QObject::connect(App, &QGuiApplication::commitDataRequest, &Window, [Target] { CloseGracefully(Target); });
    }
}
