#pragma once

#include "game/front.h"

// A timer as the game sees it: its interval, whether it is enabled, and
// whether it only runs while the application is the active one. The front
// runs it (TFront::SetTimer) and reports its firings.
class TDXTimer
{
public:
    TDXTimer(TFront& Front, TTimerId Id) : Front(Front), Id(Id) {}

    int Interval() const { return FInterval; }
    void SetInterval(int Milliseconds);
    bool Enabled() const { return FEnabled; }
    // Enabling starts a fresh interval; enabling an enabled timer changes nothing.
    void SetEnabled(bool Value);
    bool ActiveOnly() const { return FActiveOnly; }
    void SetActiveOnly(bool Value) { FActiveOnly = Value; }

    // Whether another application in front holds it back.
    bool Halted() const { return FActiveOnly && !FApplicationActive; }
    void SetApplicationActive(bool Active) { FApplicationActive = Active; }

private:
    TFront& Front;
    TTimerId Id;
    int FInterval = 1000;
    bool FEnabled = false;
    bool FActiveOnly = true;
    bool FApplicationActive = true;
};
