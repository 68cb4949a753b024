/*
 * Queues the swap of the user and the actor reached as a delayed call, so it happens at the given
 * delay and not while the effect is being applied. When it runs, SwapPlaces exchanges the two on
 * the map, derives both world positions from the new cells and then has the turn hooks classify
 * each actor.
 */
#include "items/kinds/CReplaceTag.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "game/actors/ITurnHooks.h"

#include "items/LookedUpCall.h"
#include "items/kinds/TagSteps.h"

using namespace TagSteps;

namespace {

void SwapPlaces(CActor* user, CActor* target)
{
    CDungeonMap* map = MapOf(*user);
    // A refused swap leaves both positions alone, so they still match the cells.
    if (!map || !map->SwapObjects(user, target))
        return;
    constexpr float kCell = CDungeonMap::kCellSize;
    user->SetPosition(user->cell.x * kCell + user->centre.x, user->cell.y * kCell + user->centre.y);
    target->SetPosition(target->cell.x * kCell + target->centre.x, target->cell.y * kCell + target->centre.y);
    // The arrival checks read the cell each actor stands on: only now are they the new ones.
    if (ITurnHooks* turns = user->run ? user->run->turns : nullptr) {
        turns->ClassifyUnit(user);
        turns->ClassifyUnit(target);
    }
}

} // namespace

bool CReplaceTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    // With nobody to trade with, or against these two bosses, just the item effect plays.
    if (!user || target == user || target->status.type == kBossTenshi || target->status.type == kBossGuard) {
        ItemEffect(*commands, *target, delay);
        return true;
    }
    commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&SwapPlaces, user, target), delay));
    ItemEffect(*commands, *user, delay);
    ItemEffect(*commands, *target, delay, true);
    return true;
}
