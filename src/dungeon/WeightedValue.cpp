#include "dungeon/WeightedValue.h"

#include "engine/random/IKavraRandomGenerator.h"

std::int32_t PickWeightedValueIndex(std::span<const WeightedValue> values,
                                    Kavra::Random::IKavraRandomGenerator& random)
{
    std::int32_t total = 0;
    for (const WeightedValue& value : values)
        total += value.Weight;
    // With a total of 0 the swapped bounds still draw 0 or 1, and no band holds either.
    const std::int32_t draw = random.NextIntRange(1, total);
    std::int32_t bandStart = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::int32_t weight = values[i].Weight;
        if (weight > 0 && draw > bandStart && draw <= bandStart + weight)
            return static_cast<std::int32_t>(i);
        bandStart += weight;
    }
    return -1;
}
