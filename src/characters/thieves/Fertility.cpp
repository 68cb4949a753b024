/*
 * Turns one item carried by the player into a waffle. CanUseOn and Execute share EligibleItems, so
 * the move is offered under the same rule by which the item is picked. Execute stores the pick in
 * chosen_ as a handle; ApplyEffect converts it at once, and PresentAnimated copies the handle into
 * a timed step. Both end in the static Convert, which swaps, bills, destroys and reports.
 */
#include "characters/thieves/Fertility.h"

#include "characters/CharacterKit.h"
#include "characters/thieves/ItemSkillSteps.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCommandController.h"
#include "game/turns/HitSteps.h"
#include "items/CDungeonItemManager.h"
#include "items/IItemImpl.h"
#include "items/cards/CardSteps.h"
#include "items/kinds/CFoodImpl.h"

namespace {

constexpr std::uint8_t kFertilityRank03 = 2, kFertilityRank04 = 3;
constexpr std::int32_t kFertilityChargeEffect = 72, kChangeSe = 6;
const char* const kChanged = "%sは%sを\n%sに変えた！";
const char* const kFertilityNothing = "ワッフルに変えるための、アイテムがない！";

std::vector<IItemImpl*> EligibleItems(const CActor& user, const CActor& target)
{
    std::vector<IItemImpl*> out;
    // Without a run or an item manager the list is empty, which makes CanUseOn false.
    if (!target.run || !target.run->items)
        return out;
    for (IItemImpl* item : target.run->items->InventoryItems(target))
        if (item && Fertility::IsEligible(user, *item))
            out.push_back(item);
    return out;
}

} // namespace

Fertility::Fertility(CDungeonMap* map_) : CSkillAttack(map_)
{
    choiceWeight = 15;
    rangeType = 0;
    reach = 1;
}

bool Fertility::IsEligible(const CActor& user, const IItemImpl& item)
{
    if (item.HasStatus(kItemEquipped) || item.GetCategory() == Other)
        return false;
    // Sukima items need a stored rank of 3 or more; the remaining categories pass at any rank.
    return item.GetCategory() != Sukima || user.status.rank >= kFertilityRank04;
}

bool Fertility::CanUseOn(CActor* user, IGameObj* target_) const
{
    const CActor* victim = CharacterKit::AsActor(target_);
    return user && victim && victim->status.category == kActorPlayer && !EligibleItems(*user, *victim).empty();
}

bool Fertility::Execute()
{
    // Dropped first so that a use without a pick cannot convert the item of an earlier one.
    chosen_ = {};
    TargetChosen();
    const CActor* victim = CharacterKit::AsActor(target);
    if (!attacker || !victim)
        return true;
    const std::vector<IItemImpl*> eligible = EligibleItems(*attacker, *victim);
    Kavra::Random::IKavraRandomGenerator* random = attacker->run ? attacker->run->random : nullptr;
    // The last index is size - 1: three eligible items draw from 0 to 2. With no generator nothing
    // is chosen, and Convert tells the nothing-to-change line.
    if (!eligible.empty() && random)
        chosen_ = ItemHandle(eligible[static_cast<std::size_t>(random->NextIntRange(0, static_cast<std::int32_t>(eligible.size()) - 1))]);
    return true;
}

void Fertility::Convert()
{
    IItemImpl* old = chosen_.Get();
    // The handle is emptied before the conversion destroys the item, so each pick is used once.
    chosen_ = {};
    Convert(attacker, map, old);
}

void Fertility::Convert(CActor* user, CDungeonMap* map, IItemImpl* old)
{
    CDungeonItemManager* registry = ItemRegistry();
    const std::int32_t kind = user && user->status.rank >= kFertilityRank03 ? kBigWaffle : kWaffle;
    // The waffle is made before the old item is touched; if that fails, the player keeps the item.
    IItemImpl* waffle = old && registry ? registry->CreateItem(Food, kind) : nullptr;
    if (!waffle) {
        TimedSteps::LogNow(user, kFertilityNothing);
        return;
    }
    // The name is copied now because the log line is written after the old item is destroyed.
    const std::string oldName = ItemSkillSteps::Name(old);
    old->ExchangeHolder(waffle);
    // The old item leaves its place first but still exists here, as its unpaid state and price are
    // needed for the bill. Destroying it must stay last.
    if (old->IsUnpaid() && map && map->HasShop()) {
        ItemActionSteps::Charge(map, old->GetBuyPrice());
        ItemActionSteps::CheckThief(map);
    }
    registry->DestroyItem(old, false);
    TimedSteps::LogNow(user, TimedSteps::Format(kChanged, user ? user->GetName() : "", oldName.c_str(),
                                                    ItemSkillSteps::Name(waffle).c_str()));
}

void Fertility::PresentAnimated()
{
    if (!attacker || !commands || !target)
        return;
    // Seconds from the start of the show. The sound, the damage step and the conversion share
    // 0.517, so the item changes as the victim reacts; both actors return to idle about 0.3
    // seconds later.
    constexpr float kCharge = 0.25f, kBless = 0.267f, kChange = 0.517f, kTargetIdle = 0.817f, kUserIdle = 0.867f;
    AddFaceStep(attacker, target, 0);
    AddInterruptStep(target, 0);
    AppendHitEffect(attacker, attacker, commands, kFertilityChargeEffect, kCharge);
    commands->AddCommand(new CCmdPlayAnim(attacker, kBlessRow, false, kBless));
    TimedSteps::Sound(*this, kChangeSe, kChange);
    AddFaceStep(attacker, target, kChange);
    if (CActor* victim = CharacterKit::AsActor(target))
        AddDamageStep(victim, kChange);
    // The handle is resolved when the step runs. An item gone by then comes out as null and leads
    // to the nothing-to-change line.
    ItemSkillSteps::UserCall(*this, true, kChange, [floor = map, chosen = chosen_](CActor& user) { Convert(&user, floor, chosen.Get()); });
    commands->AddCommand(new CCmdIdleAnim(target, kTargetIdle));
    commands->AddCommand(new CCmdIdleAnim(attacker, kUserIdle));
}

void Fertility::ApplyEffect()
{
    FaceTarget(attacker, target, true);
    InterruptLeader(target);
    Convert();
}
