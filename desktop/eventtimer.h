#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// The desktop's timer: it fires its handler from the event loop, at least Interval
// milliseconds after its previous firing or after it was enabled. Missed
// intervals are never caught up. With ActiveOnly it halts while the
// application is not the active one and starts a fresh interval when the
// application becomes active again.
class TEventTimer : public QObject
{
public:
    using THandler = std::function<void(TEventTimer* Sender, int LagCount)>;

    explicit TEventTimer(QObject* Parent = nullptr);

    int Interval() const { return FInterval; }
    void SetInterval(int Milliseconds);

    bool Enabled() const { return FEnabled; }
    // Enabling starts a fresh interval; enabling an enabled timer changes nothing.
    // Disabling takes effect at once, also from inside the handler.
    void SetEnabled(bool Value);

    bool ActiveOnly() const { return FActiveOnly; }
    void SetActiveOnly(bool Value);

    THandler OnTimer;

    // Called when the application's state changes; public so that tests can
    // simulate another application taking the focus.
    void ApplicationStateChanged(Qt::ApplicationState State);

    // Whether it is held back because another application is the active one.
    bool Halted() const;

    // Whether the timer is counting down right now (enabled and not halted).
    bool Running() const { return Timer.isActive(); }

private:
    void Arm();
    void Fire();

    QTimer Timer;
    int FInterval = 1000;
    bool FEnabled = false;
    bool FActiveOnly = true;
    bool FApplicationActive = true;
    bool FFiring = false;
};
