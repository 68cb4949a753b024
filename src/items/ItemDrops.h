#pragma once
// The item and enemy picks that item effects share: an item rolled for an actor to drop or
// lose, and an enemy row of the floor's list picked by weight.

#include <cstdint>
#include <span>

class CActor;
class IItemImpl;
struct FloorEnemyRow;

namespace Kavra::Random {
class IKavraRandomGenerator;
}

/// A new registered item for the actor: with `percent` % (next value mod 100 below it) from the
/// actor's own drop table when that gives a row, else a weighted row of the floor's item table
/// (a row of the knock-away tag is rolled again); cursed by the floor's equipment rate. Null
/// without a row, a map or a registry. Not placed.
IItemImpl* RollFloorItem(std::int32_t percent, CActor& actor);

/// The index of the row whose band [S + 1, S + weight] holds a draw of NextIntRange(1, total);
/// -1 when no band holds it (every weight 0). Draws once, also for an empty list.
std::int32_t PickWeightedIndex(std::span<const FloorEnemyRow> rows, Kavra::Random::IKavraRandomGenerator& random);
