#pragma once

#include <cstdint>
#include <random>

// Random(n) for a front without a toolkit: the Mersenne twister, whose
// draws the standard fixes, mapped onto 0..n-1 by a multiply and shift,
// so that one seed plays the same game wherever the core is compiled.
class TRandom
{
public:
    explicit TRandom(uint32_t Seed) : Generator(Seed) {}

    int operator()(int N)
    {
        if (N <= 0)
            return 0;
        return static_cast<int>((static_cast<uint64_t>(Generator()) * static_cast<uint64_t>(N)) >> 32);
    }

private:
    std::mt19937 Generator;
};
