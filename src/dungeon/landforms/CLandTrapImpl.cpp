/*
 * Springs a floor trap on an enemy that steps onto it while paid food lies on the same cell.
 * OnEnter checks the arrival and the bait first and changes nothing unless both fit. It then
 * reports the death to the run's turn hooks, queues the trap's own removal and destroys the bait.
 */
#include "dungeon/landforms/CLandTrapImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/ITurnHooks.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"

namespace {
constexpr std::int32_t kLandTrapCause = 318;
constexpr std::int32_t kCauseKind = 10;
} // namespace

void CLandTrapImpl::Setup() { owner_->groundAnim.SetSize(110, 110); }

bool CLandTrapImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    CActor* enemy = LandformSteps::AsActor(arriving);
    if (!enemy || enemy->status.category != kActorEnemy)
        return false;
    CDungeonMap* map = owner_->GetMap();
    const CCell* cell = map ? map->GetCell(owner_->cell.x, owner_->cell.y) : nullptr;
    IGameObj* bait = cell ? cell->Occupant(kGameObjItem) : nullptr;
    IItemImpl* food = LandformSteps::ItemOf(bait);
    if (!food || food->GetCategory() != Food || food->IsUnpaid())
        return false;
    DeadInfo death;
    death.victim = enemy;
    death.killer = LandformSteps::Leader(*owner_);
    death.time = 0;
    death.visible = LandformSteps::IsVisible(*owner_, enemy->cell) ? 1 : 0;
    death.causeKind = kCauseKind;
    death.causeId = kLandTrapCause;
    if (ActorRunContext* run = LandformSteps::Run(); run && run->turns)
        run->turns->AddDeadInfo(death);
    // The trap's removal goes through the command list, while the bait is destroyed directly. The
    // map needs no null check here, since a bait can only have been found through it.
    LandformSteps::RemovesItself(commands, *owner_);
    map->DestroyItem(bait);
    return true;
}
