/*
 * Makes the actor reached attack the user with a weighted random choice among its usable attacks.
 * The item effect is shown first; party members, a missing user, blocking conditions or no usable
 * attack end it there, still returning true. Only a missing queue or target returns false.
 */
#include "items/kinds/CInvokeTag.h"

#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/CAttackMethod.h"
#include "game/commands/CCommandController.h"

#include <vector>

#include "items/kinds/TagSteps.h"

using namespace TagSteps;

bool CInvokeTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    ItemEffect(*commands, *target, delay);
    if (!user || target->IsPartyMember())
        return true;
    constexpr std::int32_t kBlocking[] = {Confusion, Sleep, Freeze, Scapegoat, Berserk, Dozing,
                                          Slumber,   Hibernation, Silence, Sheltered};
    for (std::int32_t kind : kBlocking)
        if (target->conditions.IsActive(kind))
            return true;
    IActorImpl* behaviour = target->GetBehaviour();
    if (!behaviour)
        return true;
    std::vector<std::pair<CAttackMethod*, std::int32_t>> usable;
    std::int32_t total = 0;
    // Starts at 1, so attack 0 is never a candidate, and stops at the first index without a
    // method.
    for (std::int32_t index = 1; CAttackMethod* method = behaviour->GetAttack(index); ++index) {
        if (!method->CanChoose(target) || !method->CanUseOn(target, user) || !CAttackMethod::IsInRange(target, user, *method))
            continue;
        const std::int32_t weight = static_cast<std::uint8_t>(method->choiceWeight);
        usable.emplace_back(method, weight);
        total += weight;
    }
    // Also keeps the modulo below from dividing by zero.
    if (total <= 0)
        return true;
    // With weights 3 and 5, a draw of 4 passes the first (4 - 3 = 1) and lands on the second,
    // since 1 < 5.
    std::int32_t r = static_cast<std::int32_t>(Draw(*target) % static_cast<std::uint32_t>(total));
    for (const auto& [method, weight] : usable) {
        if (r < weight) {
            if (ActionMakers* actions = ActionsOf(*target))
                actions->attack(target, user, method, false);
            break;
        }
        r -= weight;
    }
    return true;
}
