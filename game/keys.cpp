// TForm1's keys in the mouse's place: the farmer's walk, Space and Down as the buttons, a stick's pace and a finger's slide.
#include "game/form1.h"

#include <algorithm>
#include <cstdlib>

bool* TForm1::HeldOf(int Key)
{
    switch (Key) {
    case KeyLeft: return &KeysHeld.Left;
    case KeyA: return &KeysHeld.A;
    case KeyRight: return &KeysHeld.Right;
    case KeyD: return &KeysHeld.D;
    case KeySpace: return &KeysHeld.Space;
    case KeyDown: return &KeysHeld.Down;
    default: return nullptr;
    }
}

int TForm1::HeldHeading() const
{
    const bool Left = KeysHeld.Left || KeysHeld.A;
    const bool Right = KeysHeld.Right || KeysHeld.D;
    // Both ways held: the one pressed last.
    if (Left && Right)
        return WalkHeading;
    return Right ? 1 : Left ? -1 : 0;
}

TShiftState TForm1::ButtonsHeld() const
{
    TShiftState Shift;
    Shift.setFlag(TShiftFlag::ssLeft, KeysHeld.Space);
    Shift.setFlag(TShiftFlag::ssRight, KeysHeld.Down);
    return Shift;
}

void TForm1::StandInKeyDown(int Key)
{
    bool* Held = HeldOf(Key);
    // A key held down repeats: only its first press counts, as a mouse
    // button's does.
    if (!Held || *Held)
        return;
    *Held = true;
    if (Key == KeySpace)
        DXDraw1MouseDown(TMouseButton::mbLeft, ButtonsHeld(), FarmerX + 20, 0);
    else if (Key == KeyDown)
        DXDraw1MouseDown(TMouseButton::mbRight, ButtonsHeld(), FarmerX + 20, 0);
    else {
        WalkHeading = Key == KeyRight || Key == KeyD ? 1 : -1;
        WalkTapped = WalkHeading;
        WalkSpeed = WalkStart;
        KeysLead = true;
    }
}

void TForm1::FormKeyUp(int Key, TShiftState /*Shift*/)
{
    bool* Held = HeldOf(Key);
    if (!Held || !*Held)
        return;
    *Held = false;
    if (Key == KeySpace)
        DXDraw1MouseUp(TMouseButton::mbLeft, ButtonsHeld(), FarmerX + 20, 0);
    else if (Key == KeyDown)
        DXDraw1MouseUp(TMouseButton::mbRight, ButtonsHeld(), FarmerX + 20, 0);
}

void TForm1::FormDeactivate()
{
    for (int Key : {KeyLeft, KeyA, KeyRight, KeyD, KeySpace, KeyDown})
        FormKeyUp(Key, {});
    WalkTapped = 0;
    StickPace = 0;
}

void TForm1::FarmerPace(int Pace)
{
    Pace = std::clamp(Pace, -100, 100);
    if (Pace != StickPace && Pace != 0)
        KeysLead = true;
    StickPace = Pace;
}

void TForm1::FarmerNudge(int Dx)
{
    // Clamped by the next tick, as a mouse move is; a pour holds him.
    if (FarmerPhase > 2 || Dx == 0)
        return;
    KeysLead = true;
    FarmerX += Dx;
}

void TForm1::WalkFarmer()
{
    // A key pressed and let go since the last tick is one step.
    int Heading = HeldHeading();
    if (Heading == 0)
        Heading = WalkTapped;
    WalkTapped = 0;
    // Not while the mouse moved last, nor while a pour holds him in place.
    const bool Walks = KeysLead && FarmerPhase <= 2;
    if (!Walks)
        Heading = 0;
    int Speed = 0;
    if (Heading != 0) {
        if (Heading != WalkDirection)
            WalkSpeed = WalkStart;
        Speed = WalkSpeed;
        WalkSpeed = std::min(WalkSpeed + WalkGain, WalkTop);
    } else if (Walks && StickPace != 0) {
        Heading = StickPace > 0 ? 1 : -1;
        Speed = std::abs(StickPace) * WalkTop / 100;
    }
    if (Heading != WalkDirection)
        WalkCarry = 0;
    WalkDirection = Heading;
    WalkCarry += Speed;
    FarmerX += Heading * (WalkCarry / 100);
    WalkCarry %= 100;
}
