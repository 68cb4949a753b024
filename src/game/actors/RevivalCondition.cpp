/*
 * Holds a charm that waits for the owner's death, then queues a revival naming the killer and
 * flags the death as cancelled in the controller's state. The turns passed to Start are ignored.
 */
#include "game/actors/RevivalCondition.h"

#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/TableCondition.h"
#include "game/actors/ITurnHooks.h"

bool RevivalCondition::Start(std::int32_t)
{
    static const ConditionStartRule rule{1, 1, true, true, false, false, false, {-1, -1, -1}};
    return StartByRule(rule, *controller_, *slot_, owner_->IsPartyMember(), -1);
}

bool RevivalCondition::OnDeath(const DeadInfo& info)
{
    if (owner_->run && owner_->run->actions)
        owner_->run->actions->revive(owner_, info.killer, 0, 0.0f);
    controller_->state |= kDeathCancelled;
    // Gauges are reset only when the revived owner is a player.
    if (owner_->status.category == kActorPlayer && owner_->run && owner_->run->turns)
        owner_->run->turns->ResetGauges();
    return true;
}
