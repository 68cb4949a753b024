/*
 * Marks the other actors with a display flag when the condition newly starts and takes the flag
 * off again when it ends, walking the manager's actor list both times. A restart only goes through
 * the start rule.
 */
#include "game/actors/TripCondition.h"

#include "game/actors/CActor.h"
#include "game/actors/TableCondition.h"
#include "game/objects/CGameObjManager.h"

bool TripCondition::Start(std::int32_t turns)
{
    static const ConditionStartRule rule{20, 20, false, false, false, true, false, {-1, -1, -1}};
    const bool fresh = !(slot_->flags & kConditionActive);
    StartByRule(rule, *controller_, *slot_, owner_->IsPartyMember(), turns);
    if (fresh)
        for (IGameObj* obj = owner_->Manager().First(kGameObjActor); obj; obj = CGameObjManager::Next(obj))
            if (obj != owner_)
                static_cast<CActor*>(obj)->status.displayFlags |= kDisplayYukkuri;
    return true;
}

void TripCondition::End()
{
    Condition::End();
    for (IGameObj* obj = owner_->Manager().First(kGameObjActor); obj; obj = CGameObjManager::Next(obj)) {
        auto* actor = static_cast<CActor*>(obj);
        // An actor with an active Yukkuri condition of its own keeps the flag.
        if (!actor->conditions.IsActive(Yukkuri))
            actor->status.displayFlags &= ~static_cast<std::uint32_t>(kDisplayYukkuri);
    }
}
