#pragma once
// A value with a pick weight, and the weighted pick over a list of them.

#include <cstdint>
#include <span>

namespace Kavra::Random {
class IKavraRandomGenerator;
}

struct WeightedValue {
    std::int16_t Value = 0;
    std::int16_t Weight = 0;
};

/// The index of the entry whose band [S + 1, S + weight] holds a draw of NextIntRange(1, total
/// weight); -1 when no band holds it (every weight 0). Draws once, also for an empty list.
std::int32_t PickWeightedValueIndex(std::span<const WeightedValue> values,
                                    Kavra::Random::IKavraRandomGenerator& random);
