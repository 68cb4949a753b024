/*
 * Helpers for calling actors onto the cells around an owner. The first functions answer questions
 * about those cells and the kind to be called, ShuffledNeighbours gives the cells to try, and
 * AddArrivalSteps queues how an actor already made comes into view. Nothing is kept between calls.
 */
#include "characters/moves/SummonSteps.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/ShuffleBytes.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/objects/CEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCommandController.h"
#include "game/turns/HitSteps.h"

namespace {

constexpr std::int32_t kSmokeEffect = 47;
constexpr std::int32_t kSmokeSound = 21;

} // namespace

namespace SummonSteps {

bool HasFreeNeighbour(const CDungeonMap& map, const CActor& owner)
{
    for (const GridPoint offset : kNeighbourOrder) {
        const CCell* cell = map.GetCell(owner.cell.x + offset.x, owner.cell.y + offset.y);
        // Cells outside the map come back null and are passed over, so an owner at the map's edge
        // is fine.
        if (cell && cell->IsFloor() && map.CanEnterCell(cell, &owner, false))
            return true;
    }
    return false;
}

bool NeighbourhoodShown(const CDungeonMap& map, const CActor& owner)
{
    if (map.IsTileVisible(&owner, owner.cell))
        return true;
    for (const GridPoint offset : kNeighbourOrder) {
        const GridPoint at{owner.cell.x + offset.x, owner.cell.y + offset.y};
        if (map.GetCell(at.x, at.y) && map.IsTileVisible(&owner, at))
            return true;
    }
    return false;
}

std::vector<GridPoint> ShuffledNeighbours(const CActor& owner)
{
    std::vector<GridPoint> cells;
    for (const GridPoint offset : kNeighbourOrder)
        cells.push_back({owner.cell.x + offset.x, owner.cell.y + offset.y});
    // Shuffling mixes straight and diagonal cells; without a generator the straight ones stay in
    // front. Cells off the map are still in the list.
    if (owner.run && owner.run->random)
        ShufflePoints(cells.data(), cells.size(), *owner.run->random);
    return cells;
}

bool IsBarred(const CDungeonMap& map, std::int32_t kind)
{
    const std::int32_t barred = map.Host().BarredEnemyType();
    // A negative barred type means no kind is barred, so a kind of -1 does not match a barred type
    // of -1.
    return barred >= 0 && barred == kind;
}

void AddArrivalSteps(CCommandController& commands, IGameObj& arrived, float time)
{
    // Hidden now, not by a command, so it cannot be seen while the queue runs up to the smoke.
    // With a time of 0.267 it shows at about 0.444.
    arrived.SetVisible(false);
    const CActor* actor = arrived.GetGameObjType() == kGameObjActor ? static_cast<const CActor*>(&arrived) : nullptr;
    if (actor) {
        if (CEffect* smoke = HitSteps::CreateCellEffect(actor->Manager(), kSmokeEffect, arrived.cell, {2, 2}, {50, 30}))
            commands.AddCommand(new CCmdPlayOneShotEffect(smoke, time));
    }
    commands.AddCommand(new CCmdPlaySE(actor && actor->run ? actor->run->sound : nullptr, kSmokeSound, time));
    commands.AddCommand(new CCmdSetVisibility(&arrived, true, time + kShowDelay));
}

} // namespace SummonSteps
