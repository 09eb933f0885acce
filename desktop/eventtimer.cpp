// The event-loop timer that drives the intro and the game tick.
#include "desktop/eventtimer.h"

#include <QGuiApplication>

TEventTimer::TEventTimer(QObject* Parent)
    : QObject(Parent)
{
    // A coarse QTimer fires up to 5 % early; the game's pace is counted in ticks.
    Timer.setTimerType(Qt::PreciseTimer);
    Timer.setSingleShot(true);
    connect(&Timer, &QTimer::timeout, this, [this] { Fire(); });
    if (auto* App = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        FApplicationActive = App->applicationState() == Qt::ApplicationActive;
        connect(App, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState State) { ApplicationStateChanged(State); });
    }
}

void TEventTimer::SetInterval(int Milliseconds)
{
    FInterval = Milliseconds;
    if (Timer.isActive())
        Arm();
}

void TEventTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    if (FEnabled)
        Arm();
    else
        Timer.stop();
}

void TEventTimer::SetActiveOnly(bool Value)
{
    FActiveOnly = Value;
    if (Halted())
        Timer.stop();
    else if (FEnabled && !Timer.isActive() && !FFiring)
        Arm();
}

void TEventTimer::ApplicationStateChanged(Qt::ApplicationState State)
{
    const bool WasActive = FApplicationActive;
    FApplicationActive = State == Qt::ApplicationActive;
    if (!FActiveOnly || WasActive == FApplicationActive)
        return;
    if (!FApplicationActive)
        Timer.stop();
    else if (FEnabled && !FFiring)
        Arm();
}

bool TEventTimer::Halted() const
{
    return FActiveOnly && !FApplicationActive;
}

void TEventTimer::Arm()
{
    if (Halted())
        return;
    Timer.start(FInterval);
}

void TEventTimer::Fire()
{
    if (!FEnabled || Halted())
        return;
    // The next interval is counted from the end of this firing, so a slow
    // handler delays the next tick instead of bunching ticks together.
    FFiring = true;
    if (OnTimer)
        OnTimer(this, 0);
    FFiring = false;
    if (FEnabled && !Timer.isActive())
        Arm();
}
