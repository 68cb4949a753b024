/*
 * Passes a single-holder condition between actors through two process-wide pointers, one per kind,
 * which Start sets and both End and the destructor release.
 */
#include "game/actors/CounterCondition.h"

#include "game/actors/CActor.h"
#include "game/actors/TableCondition.h"

CActor* CurseReflectionTarget = nullptr;
CActor* GrudgeReturnTarget = nullptr;

template <std::int32_t Kind> bool CounterCondition<Kind>::Start(std::int32_t turns)
{
    CActor*& holder = Holder();
    if (holder && holder != owner_) {
        CActor* previous = holder;
        // Cleared first, so the previous holder's Release finds nothing of its own to clear.
        holder = nullptr;
        previous->conditions.RemoveCondition(Kind);
    }
    static const ConditionStartRule rule{1, 1, true, true, false, false, false, {-1, -1, -1}};
    // Must be read before StartByRule works on the slot.
    const bool fresh = !(slot_->flags & kConditionActive);
    StartByRule(rule, *controller_, *slot_, owner_->IsPartyMember(), turns);
    if (fresh)
        holder = owner_;
    return true;
}

template <std::int32_t Kind> void CounterCondition<Kind>::End()
{
    Condition::End();
    Release();
}

template <std::int32_t Kind> void CounterCondition<Kind>::Release()
{
    if (Holder() == owner_)
        Holder() = nullptr;
}

// The bodies live in this source file, so both kinds are instantiated here for other files to
// link.
template class CounterCondition<CounterGrudge>;
template class CounterCondition<CounterCurse>;
