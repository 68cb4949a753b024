/*
 * Serves an item whose kind is itself an ability id, so prices and the refusal list are looked up
 * through GetKind(). Use works through the command controller: it asks the target at once whether
 * it takes the orb, then queues the messages and the combination with one shared delay. The
 * combining itself is the target's own Combine, with the orb as the material.
 */
#include "items/kinds/COrbImpl.h"

#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCommandController.h"
#include "items/ItemDescTable.h"
#include "items/ItemKindTexts.h"
#include "items/LookedUpCall.h"

#include <algorithm>
#include <iterator>

namespace {

// Abilities no saved item may carry, so no orb of them either.
constexpr std::int16_t kRefusedKinds[] = {7, 14, 25, 32, 141, 154};

// Gives the queued call a plain function to point at and drops the bool that Combine returns.
void CombineInto(IItemImpl* target, IItemImpl* orb) { target->Combine(orb); }

} // namespace

bool COrbImpl::Validate()
{
    return IItemImpl::Validate() &&
           std::find(std::begin(kRefusedKinds), std::end(kRefusedKinds), GetKind()) == std::end(kRefusedKinds);
}

const char* COrbImpl::GetDisplayName() const { return KindAliasOrName(*this); }
const char* COrbImpl::GetName() const { return KindName(*this); }
const char* COrbImpl::GetReading() const { return KindReading(*this); }
const char* COrbImpl::GetDescription() const { return KindDescription(*this); }

std::int32_t COrbImpl::GetBuyPrice() const
{
    // A kind without an ability row costs 0.
    const AbilityDesc* ability = GetAbilityDesc(GetKind());
    return ability ? ability->buyPrice : 0;
}

std::int32_t COrbImpl::GetSellPrice() const
{
    const AbilityDesc* ability = GetAbilityDesc(GetKind());
    return ability ? ability->sellPrice : 0;
}

void COrbImpl::Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay)
{
    // A null user is allowed and shows as an empty name; without a controller or target nothing is
    // queued.
    if (!commands || !target)
        return;
    IMessageWindow* log = MessagesOf(user);
    commands->AddCommand(new CCmdLogMessage(
        log, FormatLine("%sは%sを、%sにかざした！", user ? user->GetName() : "", GetDisplayName(), target->GetDisplayName()),
        delay));
    // Both names are taken now: the combination renames the target when it runs.
    const std::string orbName = GetDisplayName();
    const std::string targetName = target->GetDisplayName();
    // Asked before the queued Combine runs, because the answer also picks which message is queued.
    if (target->CanCombine(this)) {
        commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&CombineInto, target, static_cast<IItemImpl*>(this)), delay));
        commands->AddCommand(
            new CCmdLogMessage(log, FormatLine("%sは%sに、合成された！", orbName.c_str(), targetName.c_str()), delay));
    } else {
        commands->AddCommand(
            new CCmdLogMessage(log, FormatLine("%sは%sに、合成できなかった。", orbName.c_str(), targetName.c_str()), delay));
    }
}
