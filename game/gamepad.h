#pragma once

// A gamepad as the game's keys and the farmer's pace, the same on every
// front: each button of the usual layout stands for a key of the game's,
// held as long as the button or pressed once, and the left stick's tilt
// sets the pace (FarmerPace). A front names its pad's buttons so.
#include <algorithm>
#include <cmath>

#include "game/form1.h"

enum class TPadButton : uint8_t { A, B, Left, Right, Start, Back };

struct TPadKey
{
    TPadButton Button;
    const char* Name;   // as the catalogue names it for the page
    int Key;
    bool Once;
};

// The bottom face button is the left mouse button, the right one pours,
// the d-pad walks as the arrow keys do, Start is F2 and Back is P.
inline constexpr TPadKey PadKeys[] = {
    {TPadButton::A, "A", TForm1::KeySpace, false},       {TPadButton::B, "B", TForm1::KeyDown, false},
    {TPadButton::Left, "Left", TForm1::KeyLeft, false},   {TPadButton::Right, "Right", TForm1::KeyRight, false},
    {TPadButton::Start, "Start", TForm1::KeyF2, true},    {TPadButton::Back, "Back", TForm1::KeyP, true},
};

// A stick at rest is seldom at 0: below this tilt it stands. The pace goes
// in steps, so that a trembling hand does not change it at every look.
inline constexpr int PadDeadZonePercent = 20;
inline constexpr int PadPaceStep = 5;

// The pace, -100 .. 100, of a stick tilted Tilt, -1 (full left) .. 1.
inline int PadPace(double Tilt)
{
    const double Tilted = std::clamp(Tilt, -1.0, 1.0);
    const double DeadZone = PadDeadZonePercent / 100.0;
    const double Beyond = std::max(0.0, std::abs(Tilted) - DeadZone) / (1 - DeadZone);
    const int Pace = std::min(100, static_cast<int>(std::lround(Beyond * 100 / PadPaceStep)) * PadPaceStep);
    return Tilted < 0 ? -Pace : Pace;
}
