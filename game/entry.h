#pragma once

#include <array>
#include <cstdint>

// One line of the best eight, laid out as its 12-byte record in "score.scr".
struct TScoreEntry
{
    static constexpr int NameCapacity = 8;

    uint8_t NameLength = 0;                          // 0..8
    std::array<uint8_t, NameCapacity> Name{};        // Windows-1250; bytes past the length are leftovers
    uint8_t Filler = 0;
    uint16_t Points = 0;

    bool operator==(const TScoreEntry&) const = default;
};
