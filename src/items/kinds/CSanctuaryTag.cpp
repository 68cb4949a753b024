/*
 * Tests the cell for a barrier at once but raises the barrier through a delayed command. Use takes
 * the neighbour the user faces and OnThrownHit the cell of the actor hit; both then go through
 * RaiseLater to RaiseBarrier. ApplyEffect does nothing, since a barrier belongs to a cell and not
 * to an actor.
 */
#include "items/kinds/CSanctuaryTag.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/MapTypes.h"
#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"

#include "items/LookedUpCall.h"
#include "items/kinds/TagLandformHooks.h"
#include "items/kinds/TagSteps.h"

using namespace TagSteps;

namespace {

bool TakesBarrier(const CCell* cell, CActor& someone, bool anyItem)
{
    // Burnable has to turn down a null cell, because Use passes its neighbour unchecked and the
    // later operands dereference it.
    if (!Burnable(cell) || (cell->Flags & CCell::kSanctuary) || cell->Occupant(kGameObjLandform))
        return false;
    IGameObj* item = cell->Occupant(kGameObjItem);
    if (!item)
        return true;
    if (anyItem)
        return false;
    // When used, an item on the cell blocks the barrier only if the map describes it as a stair.
    CDungeonMap* map = MapOf(someone);
    return !map || map->Host().DescribeFloorItem(item).Category != Stair;
}

void RaiseLater(CCell* cell, CActor* actor, bool wide) { CSanctuaryTag::RaiseBarrier(cell, actor, wide); }

} // namespace

bool CSanctuaryTag::ApplyEffect(CCommandController*, CActor*, CActor*, float) { return false; }

void CSanctuaryTag::RaiseBarrier(CCell* cell, CActor* actor, bool wide)
{
    CDungeonMap* map = actor ? MapOf(*actor) : nullptr;
    IGameObj* sanctuary = map && cell ? map->PlaceLandform(kSanctuaryLandform, {cell->X, cell->Y}, 0) : nullptr;
    const TagLandformHooks& hooks = GetTagLandformHooks();
    // The hook may be unset; the landform then stands without being activated.
    if (sanctuary && hooks.activateBarrier)
        hooks.activateBarrier(sanctuary, actor, wide);
}

void CSanctuaryTag::Use(CCommandController* commands, CActor* user, IItemImpl*, float)
{
    CDungeonMap* map = user ? MapOf(*user) : nullptr;
    const CCell* own = map ? map->GetCell(user->cell.x, user->cell.y) : nullptr;
    if (!commands || !own)
        return;
    CCell* ahead = Neighbour(*map, *own, user->GetFacing());
    // Queued before the cell is tested, so the throw plays even when the barrier is refused.
    AddFlightSteps(*commands, *user, ahead ? GridPoint{ahead->X, ahead->Y} : user->cell);
    if (!TakesBarrier(ahead, *user, false)) {
        Log(*commands, user, "ここには、貼ることができない！", 0);
        return;
    }
    commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&RaiseLater, ahead, user, false), 0.26f));
    Log(*commands, user, "目の前に、結界をはった！", 0.26f);
}

void CSanctuaryTag::OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay)
{
    CDungeonMap* map = target ? MapOf(*target) : nullptr;
    CCell* cell = map ? map->GetCell(target->cell.x, target->cell.y) : nullptr;
    if (!commands || !thrower || !cell)
        return;
    if (!TakesBarrier(cell, *thrower, true)) {
        Log(*commands, thrower, "ここには、貼ることができない！", 0);
        return;
    }
    commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&RaiseLater, cell, thrower, true), delay));
    Log(*commands, thrower, "周囲を、結界で囲んだ！", delay);
}
