/*
 * Hands non-player owners over to Confusion and answers false without applying its own rule; for
 * the player, turns are counted in OnActionEnd, never in OnTurnEnd.
 */
#include "game/actors/HypnoticCondition.h"

#include "game/actors/CActor.h"
#include "game/actors/TableCondition.h"

bool HypnoticCondition::Start(std::int32_t turns)
{
    if (owner_->status.category != kActorPlayer) {
        controller_->SetCondition(Confusion, turns);
        return false;
    }
    static const ConditionStartRule rule{1, 1, false, false, false, false, false, {-1, -1, -1}};
    return StartByRule(rule, *controller_, *slot_, true, turns);
}

bool HypnoticCondition::OnActionEnd()
{
    return CountTurn();
}
