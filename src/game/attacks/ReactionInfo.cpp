// Running a queued reaction. It sits beside the attack methods whose range it tests.

#include "game/actors/ReactionInfo.h"

#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/IActorItemHost.h"
#include "game/attacks/CAttackMethod.h"

namespace {

constexpr std::int32_t kReactionInfoItemOther = 9;
constexpr std::int32_t kReactionInfoEndowedMoney = 6;

} // namespace

// Passes on what the action or the behaviour reports. A missing run, target, method or item gives
// false before any action is called.
bool ReactionInfo::Execute(CActor& who) const
{
    const ActorRunContext* run = who.run;
    if (!run || !run->actions)
        return false;
    switch (kind) {
    case kCounterWithEntry5:
    case kCounterWithEntry6:
    case kCounterNormal: {
        // The reaction was queued earlier, so the target may have died since; the counter is then
        // dropped.
        if (!other || other->status.hp == 0)
            return false;
        IActorImpl* behaviour = who.GetBehaviour();
        const std::int32_t entry = kind == kCounterWithEntry5 ? 5 : kind == kCounterWithEntry6 ? 6 : 0;
        CAttackMethod* attackMethod = behaviour ? behaviour->GetAttack(entry) : nullptr;
        if (!attackMethod)
            return false;
        // The reaction's value is written into the owner's own method object before the range
        // test, so it stays there even when the target proves out of reach. A normal counter
        // leaves the strike's fixedDamage as it was.
        if (kind != kCounterNormal)
            attackMethod->fixedDamage = value;
        if (!CAttackMethod::IsInRange(&who, other, *attackMethod))
            return false;
        return run->actions->attack(&who, other, attackMethod, true);
    }
    case kDropEndowedMoney: {
        IItemImpl* item = run->items ? run->items->CreateItem(kReactionInfoItemOther, kReactionInfoEndowedMoney) : nullptr;
        if (!item)
            return false;
        return run->actions->dropItem(who.cell, item, 0.0f);
    }
    // The owner's behaviour decides the outcome; without a behaviour nothing happens and the
    // result is false.
    case kBehaviour: {
        IActorImpl* behaviour = who.GetBehaviour();
        return behaviour && behaviour->React(*this);
    }
    default: return false;
    }
}
