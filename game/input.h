#pragma once

// What a mouse or key event carries into the game, in its own terms.
#include <cstdint>
#include <utility>

// Which buttons and modifier keys are held during a mouse or key event.
enum class TShiftFlag : uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };

class TShiftState
{
public:
    constexpr TShiftState() = default;
    constexpr TShiftState(TShiftFlag Flag) : Bits(static_cast<uint8_t>(Flag)) {}

    constexpr bool testFlag(TShiftFlag Flag) const { return Bits & static_cast<uint8_t>(Flag); }
    constexpr void setFlag(TShiftFlag Flag, bool On = true)
    {
        Bits = On ? Bits | static_cast<uint8_t>(Flag) : Bits & ~static_cast<uint8_t>(Flag);
    }
    constexpr TShiftState operator|(TShiftState Other) const { return TShiftState(Bits | Other.Bits); }
    constexpr TShiftState& operator|=(TShiftState Other) { Bits |= Other.Bits; return *this; }
    constexpr bool operator==(const TShiftState&) const = default;

private:
    constexpr explicit TShiftState(int Value) : Bits(static_cast<uint8_t>(Value)) {}
    uint8_t Bits = 0;
};

constexpr TShiftState operator|(TShiftFlag A, TShiftFlag B)
{
    return TShiftState(A) | B;
}

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// Every flag and button by its name, for a front that takes them as numbers
// (the page, through TCatalogue::Json).
inline constexpr std::pair<const char*, TShiftFlag> ShiftFlags[] = {
    {"Shift", TShiftFlag::ssShift}, {"Alt", TShiftFlag::ssAlt},     {"Ctrl", TShiftFlag::ssCtrl},
    {"Left", TShiftFlag::ssLeft},   {"Right", TShiftFlag::ssRight}, {"Middle", TShiftFlag::ssMiddle},
};
inline constexpr std::pair<const char*, TMouseButton> MouseButtons[] = {
    {"Left", TMouseButton::mbLeft}, {"Right", TMouseButton::mbRight}, {"Middle", TMouseButton::mbMiddle}};
