#pragma once
// Directions, distances and the weighted pick over four-byte entries.

#include "game/objects/GridPoint.h"

#include <cstdint>

namespace Kavra::Random {
class IKavraRandomGenerator;
}

/// The eDirectionType whose offset is (dx, dy); -1 for any other offset.
std::int32_t OffsetToDirection(std::int32_t dx, std::int32_t dy);
/// The direction nearest to the vector (clockwise from north, eight sectors); 0 for (0, 0).
std::int32_t VectorToDirection(float x, float y);
/// The Euclidean distance, truncated.
std::int32_t GridDistance(GridPoint a, GridPoint b);
/// True for two different points that touch, diagonals included.
bool IsAdjacent(GridPoint a, GridPoint b);
/// The entry (four bytes, the last a weight) whose band [S + 1, S + weight] holds a draw of
/// NextIntRange(1, total); -1 when none does.
std::int32_t PickWeightedByteEntry(const std::uint8_t* entries, std::int32_t count,
                                   Kavra::Random::IKavraRandomGenerator& random);
