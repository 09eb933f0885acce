#pragma once

#include <array>
#include <cassert>
#include <cstddef>

// A fixed array indexed from 1, as the game's rules count cows, levels and ranks.
template <typename T, std::size_t N>
struct TOneBased
{
    std::array<T, N> Items{};

    T& operator[](std::size_t Index)
    {
        assert(Index >= 1 && Index <= N);
        return Items[Index - 1];
    }
    const T& operator[](std::size_t Index) const
    {
        assert(Index >= 1 && Index <= N);
        return Items[Index - 1];
    }
    static constexpr std::size_t Last() { return N; }
    auto begin() { return Items.begin(); }
    auto end() { return Items.end(); }
    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }
};
