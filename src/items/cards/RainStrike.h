#pragma once
// The rain of frog shots that Suwako's card and the boss Suwako share: the cells around a
// centre, up to twenty of them picked at random, and the shots that fly up from the thrower
// and fall on each picked cell, noting when they land on an actor.

#include "game/objects/FloatPoint.h"
#include "game/objects/GridPoint.h"

#include <cstdint>
#include <vector>

class CActor;
class CCell;
class CCommandController;
class CDungeonMap;

/// A picked cell and the time its shot lands on an actor (0 while nobody stood there).
struct RainStrike {
    CCell* cell = nullptr;
    float hitTime = 0;
};

namespace Rain {

/// At most this many cells are picked.
inline constexpr std::size_t kMaxStrikes = 20;
/// The rain lasts this long from its start.
inline constexpr float kLength = 2.0666667f;

/// Appends every grid cell within Manhattan distance r of the centre (the centre included),
/// row by row from the top and left to right within a row.
void CollectCellsInDiamond(std::vector<CCell*>& out, const CDungeonMap& map, GridPoint centre, std::int32_t r);
/// Shuffles the cells with the floor's generator and appends the first min(count, 20) as
/// strikes without a hit time; the out list is not cleared.
void PickRandomCells(std::vector<RainStrike>& out, std::vector<CCell*>& cells, const CDungeonMap& map);
/// Queues the rain from the time: the shots rise from the thrower's drawn position and fall
/// on the picked cells one frame apart, with the impact, and a flash on every cell an actor
/// stands on, whose landing time is noted in its strike. The time the rain has ended.
float QueueRainDropEffects(CCommandController& commands, CActor& thrower, FloatPoint source,
                           std::vector<RainStrike>& strikes, float time);

} // namespace Rain
