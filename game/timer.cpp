// The game's timers: what the front runs for DXTimer1 and DXTimer2.
#include "game/timer.h"

void TDXTimer::SetInterval(int Milliseconds)
{
    FInterval = Milliseconds;
    if (FEnabled)
        Front.SetTimer(Id, true, FInterval);
}

void TDXTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    Front.SetTimer(Id, FEnabled, FInterval);
}
