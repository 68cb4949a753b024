#pragma once
// What the summoners share: the cells around them in the order they call into, whether one of
// those cells can take an actor, whether the player sees the neighbourhood, and the puff of
// smoke a called actor appears in.

#include "game/objects/GridPoint.h"

#include <array>
#include <cstdint>
#include <vector>

class CActor;
class CCommandController;
class CDungeonMap;
class IGameObj;

namespace SummonSteps {

/// The eight neighbours, the four straight ones first.
inline constexpr std::array<GridPoint, 8> kNeighbourOrder = {
    {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}}};
/// When the called actor appears: after the caster's flash.
inline constexpr float kArrivalTime = 0.26666668f;
/// How long the smoke hides it before it shows.
inline constexpr float kShowDelay = 0.17777778f;

/// Whether one neighbour of the owner is a Floor, Corridor, Entrance or Door cell it could enter.
bool HasFreeNeighbour(const CDungeonMap& map, const CActor& owner);
/// Whether the player sees the owner's cell or one of its neighbours.
bool NeighbourhoodShown(const CDungeonMap& map, const CActor& owner);
/// The owner's neighbour cells in the calling order, shuffled on the run's generator (left in
/// order without one).
std::vector<GridPoint> ShuffledNeighbours(const CActor& owner);
/// Whether the run bars the kind from appearing (the card that erases a kind bars it too).
bool IsBarred(const CDungeonMap& map, std::int32_t kind);
/// The called actor hides at once; smoke (effect 47) and SE 21 at the time; it shows a moment later.
void AddArrivalSteps(CCommandController& commands, IGameObj& arrived, float time);

} // namespace SummonSteps
