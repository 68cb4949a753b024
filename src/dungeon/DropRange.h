#pragma once
// How many drops of one category a band of floors gets.

#include <cstdint>

struct DropRange {
    std::int16_t First = 0, Last = 0; ///< floor band, numbered from 1; last 0 = open
    std::int16_t Min = 0, Max = 0;    ///< the count is drawn in [Min, Max]
};

/// True when the band (first, last) holds floor f (numbered from 1): first <= f and
/// (last = 0 or last >= f).
constexpr bool BandHolds(std::int32_t first, std::int32_t last, std::int32_t floor)
{
    return first <= floor && (last == 0 || last >= floor);
}
