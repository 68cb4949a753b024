/*
 * Spreads fire over cells in two stages. Use and OnThrownHit choose the cells and their times;
 * BurnCell decides at once whether a cell qualifies and queues a call; IgniteCell changes the map
 * when that call runs. The map can change between the stages, so IgniteCell looks for an existing
 * fire again.
 */
#include "items/kinds/CBurnOutTag.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"

#include "items/LookedUpCall.h"
#include "items/kinds/TagLandformHooks.h"
#include "items/kinds/TagSteps.h"

using namespace TagSteps;

namespace {

bool HoldsTrapOrStair(const CCell& cell, CActor& someone)
{
    CDungeonMap* map = MapOf(someone);
    IGameObj* item = cell.Occupant(kGameObjItem);
    // No item on the cell means neither trap nor stair; so does an actor without a map.
    if (!map || !item)
        return false;
    const IFloorMapHost::FloorItemFacts facts = map->Host().DescribeFloorItem(item);
    return facts.Category == Trap || facts.Category == Stair;
}

void IgniteLater(CActor* user, CCell* cell) { CBurnOutTag::IgniteCell(user, cell); }

IGameObj* FireOn(const CCell& cell, CDungeonMap& map)
{
    IGameObj* landform = cell.Occupant(kGameObjLandform);
    return landform && map.Host().LandformKind(landform) == kFireLandform ? landform : nullptr;
}

} // namespace

// There is no effect aimed at an actor alone: the burning goes through Use and OnThrownHit.
bool CBurnOutTag::ApplyEffect(CCommandController*, CActor*, CActor*, float) { return false; }

bool CBurnOutTag::BurnCell(CTagImpl*, CCommandController& commands, CActor* user, CCell* cell, float time)
{
    if (!user || !Burnable(cell))
        return false;
    CDungeonMap* map = MapOf(*user);
    // A burning cell is rekindled by IgniteCell, trap or stair or not.
    if (map && FireOn(*cell, *map)) {
        commands.AddCommand(new CCmdCallFunction(NewLookedUpCall(&IgniteLater, user, cell), time));
        return true;
    }
    // Returns true although nothing is queued, so the line in Use carries on past a trap or stair
    // instead of stopping there.
    if (HoldsTrapOrStair(*cell, *user))
        return true;
    commands.AddCommand(new CCmdCallFunction(NewLookedUpCall(&IgniteLater, user, cell), time));
    return true;
}

void CBurnOutTag::IgniteCell(CActor* user, CCell* cell)
{
    CDungeonMap* map = user ? MapOf(*user) : nullptr;
    if (!map || !cell)
        return;
    const TagLandformHooks& hooks = GetTagLandformHooks();
    // A call queued earlier may have lit this cell since BurnCell looked. If a cell is queued
    // twice, the second call finds the first one's fire and rekindles it rather than placing
    // another.
    if (IGameObj* burning = FireOn(*cell, *map)) {
        if (hooks.rekindle)
            hooks.rekindle(burning);
        return;
    }
    IGameObj* fire = map->PlaceLandform(kFireLandform, {cell->X, cell->Y}, 0);
    if (!fire)
        return;
    // The igniter is set before the OnEnter calls below, so the fire already has it when the item
    // and the actor enter.
    if (hooks.setIgniter)
        hooks.setIgniter(fire, user);
    // The new fire takes what lies and stands on the cell.
    if (IGameObj* item = cell->Occupant(kGameObjItem))
        if (!HoldsTrapOrStair(*cell, *user))
            fire->OnEnter(item);
    if (IGameObj* actor = cell->Occupant(kGameObjActor))
        fire->OnEnter(actor);
}

void CBurnOutTag::Use(CCommandController* commands, CActor* user, IItemImpl*, float)
{
    CDungeonMap* map = user ? MapOf(*user) : nullptr;
    if (!commands || !map)
        return;
    const std::int32_t facing = user->GetFacing() & 7;
    CCell* cell = Neighbour(*map, *map->GetCell(user->cell.x, user->cell.y), facing);
    // The flight ends on the last burnt cell in view. Starting from the adjacent cell gives it an
    // end even when the line stops at once.
    GridPoint end = cell ? GridPoint{cell->X, cell->Y} : user->cell;
    float time = 0.26f;
    bool passedEmpty = false;
    for (std::int32_t n = 0; n < 5 && cell; ++n) {
        if (!BurnCell(this, *commands, user, cell, time))
            break;
        // Cells in view burn one after another, at 0.26, 0.31 and 0.36 for the first three. A cell
        // out of view adds no time, so the next one burns together with it.
        if (map->IsTileVisible(user, {cell->X, cell->Y})) {
            end = {cell->X, cell->Y};
            time += 0.05f;
        }
        if (cell->Occupant(kGameObjActor)) {
            // An actor ends the line, and the fire branches to the cell beyond and the two at
            // right angles: facing 2 burns directions 2, 0 and 4. With the actor on the fifth
            // cell, the one beyond makes a sixth. Results are ignored, so a blocked branch does
            // not stop the others.
            for (std::int32_t turn : {facing, facing - 2, facing + 2})
                BurnCell(this, *commands, user, Neighbour(*map, *cell, turn), time);
            break;
        }
        // Reached only after a cell without an actor, so an actor standing right next to the user
        // means no sound.
        passedEmpty = true;
        cell = Neighbour(*map, *cell, facing);
    }
    if (passedEmpty)
        commands->AddCommand(new CCmdPlaySE(user->run ? user->run->sound : nullptr, 23, 0.3f));
    if (map->GetCell(user->cell.x, user->cell.y) && Neighbour(*map, *map->GetCell(user->cell.x, user->cell.y), facing))
        AddFlightSteps(*commands, *user, end);
}

void CBurnOutTag::OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay)
{
    CDungeonMap* map = target ? MapOf(*target) : nullptr;
    CCell* centre = map ? map->GetCell(target->cell.x, target->cell.y) : nullptr;
    if (!commands || !centre || !thrower)
        return;
    BurnCell(this, *commands, thrower, centre, delay);
    // The four arms are two opposite pairs. Those the thrower can see start 0.05 after the centre,
    // the others together with it.
    for (std::int32_t direction : {0, 4, 2, 6}) {
        CCell* cell = Neighbour(*map, *centre, direction);
        const bool seen = cell && map->IsTileVisible(thrower, {cell->X, cell->Y});
        BurnCell(this, *commands, thrower, cell, seen ? delay + 0.05f : delay);
    }
    commands->AddCommand(new CCmdPlaySE(thrower->run ? thrower->run->sound : nullptr, 23, delay));
}
