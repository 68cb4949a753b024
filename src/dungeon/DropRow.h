#pragma once
// One weighted row of a drop table and the weighted pick over such rows.

#include <cstdint>
#include <span>

namespace Kavra::Random {
class IKavraRandomGenerator;
}

struct DropRow {
    std::uint8_t Category = 0; ///< eItemCategory of the item to create
    std::uint8_t Kind = 0;     ///< kind within the category (eLandformType in landform lists)
    std::int16_t Weight = 0;   ///< 0: never picked
    std::int16_t Min = 0, Max = 0;     ///< value range rolled when the item is made
    std::int16_t First = 0, Last = 0;  ///< floor band, numbered from 1; last 0 = open
    std::int32_t Condition = 0;        ///< above 0 names a ConditionalItems rule
};

/// The row whose band [S + 1, S + weight] holds a draw of NextIntRange(1, total weight);
/// null for an empty list (nothing drawn) or when no band holds the draw.
const DropRow* PickWeightedEntry(std::span<const DropRow* const> rows,
                                 Kavra::Random::IKavraRandomGenerator& random);
