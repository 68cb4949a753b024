#pragma once
// Seeds the game generator so that its next chance rolls come out as a test needs: a copy of
// the generator is drawn from, the generator itself never.

#include "engine/random/KaXorshiftRandomGenerator.h"

#include <cstdint>
#include <initializer_list>

/// Seeds the generator with the first seed whose next draws, each taken modulo 100, fall below
/// the percentage exactly where `outcomes` says true; false when no seed below 10000 does.
inline bool SeedChances(Kavra::Random::KaXorshiftRandomGenerator& random, std::int32_t percent,
                        std::initializer_list<bool> outcomes)
{
    for (std::uint32_t seed = 1; seed < 10000; ++seed) {
        random.Seed(seed);
        Kavra::Random::KaXorshiftRandomGenerator peek = random;
        bool fits = true;
        for (const bool below : outcomes)
            fits = fits && (static_cast<std::int32_t>(peek.Next() % 100) < percent) == below;
        if (fits)
            return true;
    }
    return false;
}
