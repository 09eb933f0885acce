// Windows-1250's upper half in the browser, as the page's own TextDecoder reads it (web/front.js).
#include "game/codepage.h"

#include <cstdint>

#include "web/boundary.h"

TUpperHalf CodePageUpperHalf()
{
    constexpr std::size_t Slot = 4;
    std::array<uint8_t, Slot * std::tuple_size_v<TUpperHalf>> Slots{};
    js_UpperHalf(Slots.data());
    TUpperHalf Half;
    for (std::size_t I = 0; I < Half.size(); ++I) {
        const uint8_t* Character = Slots.data() + Slot * I;
        std::size_t Length = 0;
        while (Length < Slot && Character[Length] != 0)
            ++Length;
        Half[I].assign(reinterpret_cast<const char*>(Character), Length);
    }
    return Half;
}
