#pragma once

#include <cstdint>

// One drop slot.
struct TDrop
{
    int32_t X = 0;          // left edge
    int32_t Y = 0;          // top edge
    int32_t Speed = 0;      // pixels added to Y per tick
    bool Poisoned = false;  // a green drop
    bool Vacant = false;    // the slot is free
};

struct TCow
{
    uint16_t Water = 0;     // the reserve; the cow dies at 0
    uint8_t MooTicks = 0;   // ticks left of the mooing display
    uint8_t Image = 0;      // sprite shown this tick; the dead pictures mark a game over
};

// A reserve that would pass 65535 stays at 65535 instead of wrapping to a dead cow.
inline void AddWater(TCow& Cow, int Units)
{
    const int Water = Cow.Water + Units;
    Cow.Water = static_cast<uint16_t>(Water > 65535 ? 65535 : Water);
}
