/*
 * Settles whether a queued death really happens. ConfirmDeath puts the victim at 0 HP only after
 * Saved has found nothing to prevent it. Saved tries the amulet, then the conditions, then the
 * behaviour, and returns at the first that helps, so the later ones are neither asked nor used up.
 */
#include "game/actors/DeadInfo.h"

#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/IActorItemHost.h"
#include "game/actors/ITurnHooks.h"

namespace {

constexpr std::int32_t kDummy = 42;
constexpr std::int32_t kPhoenix = 131;

bool Saved(const DeadInfo& death, CActor& victim)
{
    if (death.certain)
        return false;
    const ActorRunContext* run = victim.run;
    IActorItemHost* items = run ? run->items : nullptr;
    IItemImpl* amulet = victim.GetAmulet();
    if (amulet && items && run->actions) {
        if (items->CountAbility(amulet, kDummy) > 0 || items->CountFixedAbility(amulet, kDummy) > 0) {
            if (run->actions->revive(&victim, death.killer,
                                     DeadInfo::kReviveFaceReviver | DeadInfo::kReviveSwapped, 0.0f)) {
                // The amulet is spent only once the revive slot has accepted; a refusal leaves it
                // worn and falls through to the Phoenix test. It comes off before it is destroyed,
                // so the victim never wears a destroyed item.
                victim.UnequipAmulet();
                items->DestroyItem(amulet);
                if (victim.status.category == kActorPlayer && run->turns)
                    run->turns->ResetGauges();
                return true;
            }
        }
        if (items->CountAbility(amulet, kPhoenix) > 0 && run->actions->revive(&victim, nullptr, 0, 0.0f)) {
            items->RemoveAbility(amulet, kPhoenix);
            victim.conditions.ClearAll();
            victim.conditions.SetCondition(Invincible, -1);
            return true;
        }
    }
    if (!victim.conditions.NotifyDeath(death))
        return true;
    if (IActorImpl* behaviour = victim.GetBehaviour(); behaviour && !behaviour->MayDie(death))
        return true;
    return false;
}

} // namespace

bool DeadInfo::ConfirmDeath(CActor& victim) const
{
    if (Saved(*this, victim))
        return false;
    victim.SetHp(0);
    return true;
}
