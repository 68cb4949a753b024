/*
 * Gives Clairvoyance to each party member and then reveals the traps lying on the floor. The
 * target serves only to reach the object manager, so it makes no difference which actor drank.
 * Each member gets its own results and apply steps, while the traps are marked at once, without
 * the delay.
 */
#include "items/kinds/EyeDrops.h"

#include "app/GameProgressData.h"
#include "app/IGameServices.h"
#include "engine/thread/Delegator.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageResult.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CTrapImpl.h"
#include "items/ItemKindTexts.h"
#include "game/turns/HitSteps.h"
#include "items/kinds/ItemConsumeSteps.h"

namespace {

constexpr std::uint32_t kTrapsRevealed = 0x08;

} // namespace

void EyeDrops::ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams&,
                               const ItemEffectCondition&, float delay)
{
    CGameObjManager& manager = target.Manager();
    for (IGameObj* object = manager.First(0); object; object = CGameObjManager::Next(object)) {
        auto* member = static_cast<CActor*>(object);
        if (!member->IsPartyMember())
            continue;
        // Fresh for each member, because BuildItemStatResults can write to both, and one member's
        // outcome must not reach the next.
        ItemEffectParams changes;
        ItemEffectCondition clairvoyance;
        clairvoyance.kind = Clairvoyance;
        std::vector<DamageResult> results;
        CActor* receiver =
            HitSteps::BuildItemStatResults(this, user, *member, changes, results, &clairvoyance, HitKind(), CauseId());
        for (const DamageResult& result : results)
            HitSteps::AddApplyStep(commands, *static_cast<CActor*>(result.target), result, delay);
        // The condition can come back as damage. The loss is then a negative hp value, so -12 is
        // logged as 12.
        if (clairvoyance.flags & ItemEffectCondition::kTurnedToDamage) {
            TimedSteps::Log(commands, receiver, FormatLine("%sは%dのダメージをうけた", receiver->GetName(), -changes.hp), delay);
            // Losing exactly the remaining HP is already fatal: 12 damage kills at 12 HP, not at
            // 13.
            if (-changes.hp >= receiver->status.hp)
                QueueDeath(user, *receiver, HitKind(), CauseId(), delay);
        }
    }
    // The floor's traps show themselves whoever drank.
    CDungeonItemManager* registry = ItemRegistry();
    IGameServices* services = registry ? registry->GetServices() : nullptr;
    if (services && services->GetProgressData())
        services->GetProgressData()->CurrentFloor.FloorFlags |= kTrapsRevealed;
    // Traps held in any other way than by the floor stay hidden. The category test is what makes
    // the cast to CTrapImpl valid.
    if (registry)
        for (IItemImpl* item : registry->Items())
            if (item->GetCategory() == Trap && item->GetHolderKind() == eItemHolder::Floor)
                static_cast<CTrapImpl*>(item)->revealed = 1;
}
