#pragma once
// Fisher-Yates shuffles on the game's generator: for i from 0 to n - 2, element i is swapped
// with element i + Next mod (n - i). The maze and waterway walks shuffle their direction
// bytes, the maze its start points, the summoners the cells around them.

#include "engine/random/IKavraRandomGenerator.h"
#include "game/objects/GridPoint.h"

#include <cstddef>
#include <cstdint>
#include <utility>

/// Shuffles n bytes in place.
void ShuffleBytes(std::uint8_t* bytes, std::size_t n, Kavra::Random::IKavraRandomGenerator& random);

/// Shuffles n records of 8 bytes in place, by the same rule.
template <class Record>
void ShufflePairs(Record* records, std::size_t n, Kavra::Random::IKavraRandomGenerator& random)
{
    static_assert(sizeof(Record) == 8, "the start points are 8-byte records");
    for (std::size_t i = 0; i + 1 < n; ++i)
        std::swap(records[i], records[i + random.Next() % (n - i)]);
}

/// Shuffles n grid points in place, by the same rule.
inline void ShufflePoints(GridPoint* points, std::size_t n, Kavra::Random::IKavraRandomGenerator& random)
{
    ShufflePairs(points, n, random);
}
