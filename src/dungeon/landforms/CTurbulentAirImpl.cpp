/*
 * Moves on whatever enters the air: a floating actor is warped at once, while an item is thrown by
 * a step queued for later. That step calls Blow, which asks BlowDirection where to throw.
 */
#include "dungeon/landforms/CTurbulentAirImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "game/attacks/TimedSteps.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapPassage.h"
#include "game/actions/CActionManager.h"
#include "game/actions/items/CThrowAction.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "items/ItemHandle.h"

void CTurbulentAirImpl::Setup() { owner_->objectAnim.SetSize(110, 110); }

bool CTurbulentAirImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    if (CActor* actor = LandformSteps::AsActor(arriving)) {
        if (!actor->conditions.IsActive(Float))
            return false;
        LandformSteps::Log(commands, TimedSteps::Format("%sは、乱気流にふきとばされた！", actor->GetName()));
        LandformSteps::Warp(actor);
    } else {
        IItemImpl* item = LandformSteps::ItemOf(arriving);
        if (!item)
            return false;
        // The item is held by handle and looked up again when the step runs; if it no longer
        // exists, nothing is thrown.
        LandformSteps::LaterOn(commands, 0.0f, *this, [handle = ItemHandle(item)](CTurbulentAirImpl& air) {
            if (IItemImpl* found = handle.Get())
                air.Blow(found);
        });
    }
    // Reached only when something was blown away, so an actor on foot cannot use up the air.
    if (LandformSteps::Chance(*owner_, 5))
        LandformSteps::RemovesItself(commands, *owner_);
    return true;
}

void CTurbulentAirImpl::Blow(IItemImpl* item)
{
    CActionManager* actions = CLandform::GetActionManager();
    if (!actions)
        return;
    auto* action = new CThrowAction(LandformSteps::Leader(*owner_), item, owner_->cell, BlowDirection());
    action->SetMap(owner_->GetMap());
    actions->PushConcurrentAction(action);
}

// Walks outward from the air's cell in each direction until it meets an actor, a missing neighbour
// or a blocked passage.
std::int32_t CTurbulentAirImpl::BlowDirection() const
{
    CDungeonMap* map = owner_->GetMap();
    const CCell* start = map ? map->GetCell(owner_->cell.x, owner_->cell.y) : nullptr;
    std::int32_t best = -1, bestSteps = 0;
    for (std::int32_t d = 0; start && d < static_cast<std::int32_t>(kDirectionCount); ++d) {
        const CCell* at = start;
        for (std::int32_t steps = 1;; ++steps) {
            const CCell* next = at->Neighbours[static_cast<std::size_t>(d)];
            // The first step skips the passage test, so a neighbour is looked at even if the way
            // to it is blocked.
            if (!next || (steps > 1 && !CanPassToNeighbour(next, at, false)))
                break;
            if (next->Occupant(kGameObjActor)) {
                // The strict comparison keeps the earlier direction on a tie: actors 2 steps away
                // in directions 3 and 5 give 3.
                if (best < 0 || steps < bestSteps)
                    best = d, bestSteps = steps;
                break;
            }
            at = next;
        }
    }
    return best >= 0 ? best : static_cast<std::int32_t>(LandformSteps::Next(*owner_) & 7u);
}
