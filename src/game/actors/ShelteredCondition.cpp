/*
 * Hides the owner and blocks its actions through two separate flags, one on its status and one on
 * the controller. Start sets both, OnTurnStart counts and renews the block, and End clears both.
 */
#include "game/actors/ShelteredCondition.h"

#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/TableCondition.h"
#include "game/objects/CGameObjManager.h"

bool ShelteredCondition::Start(std::int32_t turns)
{
    static const ConditionStartRule rule{20, 50, false, false, false, false, false, {Scapegoat, -1, -1}};
    const bool fresh = !(slot_->flags & kConditionActive);
    const bool party = owner_->IsPartyMember();
    StartByRule(rule, *controller_, *slot_, party, turns);
    // A renewal goes through the rule only; targets are not reset a second time.
    if (!fresh)
        return true;
    owner_->status.displayFlags |= kDisplayInGap;
    controller_->state |= kCannotAct;
    for (IGameObj* obj = owner_->Manager().First(kGameObjActor); obj; obj = CGameObjManager::Next(obj)) {
        auto* other = static_cast<CActor*>(obj);
        // A party hider leaves fellow members' targets alone; any other hider resets those of all
        // other actors.
        if (other == owner_ || (party && other->IsPartyMember()))
            continue;
        if (IActorImpl* behaviour = other->GetBehaviour())
            behaviour->ResetTargets();
    }
    return true;
}

bool ShelteredCondition::OnTurnStart()
{
    if (!(slot_->flags & (kConditionPermanent | kConditionByFloors))) {
        slot_->elapsed += TurnStep();
        // Strictly greater: at a limit of 20, an elapsed 20 still holds and 21 ends it.
        if (slot_->elapsed > slot_->limit)
            return true;
    }
    controller_->state |= kCannotAct;
    return false;
}

void ShelteredCondition::End()
{
    Condition::End();
    controller_->state &= ~static_cast<std::uint32_t>(kCannotAct);
    // A gauge short of one action gains one helping of speed: 30 with speed 100 becomes 130.
    if (owner_->gaugeUnit > 0 && owner_->gauge < owner_->gaugeUnit)
        owner_->gauge = static_cast<std::int16_t>(owner_->gauge + owner_->GetSpeed());
    owner_->PlayMotion(owner_->GetFacing());
    owner_->status.displayFlags &= ~static_cast<std::uint32_t>(kDisplayInGap);
}
