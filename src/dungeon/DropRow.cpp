#include "dungeon/DropRow.h"

#include "engine/random/IKavraRandomGenerator.h"

const DropRow* PickWeightedEntry(std::span<const DropRow* const> rows,
                                 Kavra::Random::IKavraRandomGenerator& random)
{
    if (rows.empty())
        return nullptr;
    std::int32_t total = 0;
    for (const DropRow* row : rows)
        total += row->Weight;
    // With a total of 0 the swapped bounds still draw 0 or 1, and no band holds either.
    const std::int32_t draw = random.NextIntRange(1, total);
    std::int32_t bandStart = 0;
    for (const DropRow* row : rows) {
        if (row->Weight > 0 && draw > bandStart && draw <= bandStart + row->Weight)
            return row;
        bandStart += row->Weight;
    }
    return nullptr;
}
