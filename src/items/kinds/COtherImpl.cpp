/*
 * Gives the plain goods their table texts and prices, stores and merges money amounts, and lets
 * the two candies change a weapon or shield. A candy changes nothing directly: it finds its target
 * through CandyTarget, notes rank or price while the item is still unchanged, and queues the
 * change, any shop charge and a message at the same delay. The charge reaches the shop through one
 * shared sink that SetShopDebtSink installs and AddShopDebt calls.
 */
#include "items/kinds/COtherImpl.h"

#include "app/IGameServices.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "engine/thread/Delegator.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "items/CDungeonItemManager.h"
#include "items/LookedUpCall.h"
#include "items/kinds/CRankedItemImpl.h"
#include "items/kinds/ItemConsumeSteps.h"
#include "items/ItemDescTable.h"
#include "items/ItemKindTexts.h"
#include "platform/ByteReader.h"

namespace {

std::function<void(std::int32_t)>& DebtSink()
{
    // A function-local static is built on first use, so the sink exists however early it is
    // installed.
    static std::function<void(std::int32_t)> sink;
    return sink;
}

std::int32_t RollAmount(std::int32_t low, std::int32_t high)
{
    CDungeonItemManager* registry = ItemRegistry();
    IGameServices* services = registry ? registry->GetServices() : nullptr;
    // Without a registry or its services there is no generator, and the low bound stands in for
    // the roll.
    return services ? services->GetRandom().NextIntRange(low, high) : low;
}

// The weapon or shield a candy works on; otherwise the candy tells that nothing happened and
// answers null.
CRankedItemImpl* CandyTarget(CCommandController& commands, CActor* user, IItemImpl* item, float delay)
{
    // The category is tested before the cast, so a null item or one of another category ends as
    // null and gets the message.
    auto* equipment = item && (item->GetCategory() == Weapon || item->GetCategory() == Shield)
                          ? dynamic_cast<CRankedItemImpl*>(item)
                          : nullptr;
    if (!equipment)
        TimedSteps::Log(commands, user, "しかし、なにも起きなかった。", delay);
    return equipment;
}

// An unpaid item changed by a candy is charged at the price it had before the change.
void ChargeIfUnpaid(CCommandController* commands, IItemImpl* target, std::int32_t oldPrice, float delay)
{
    if (!target->IsUnpaid())
        return;
    // The debt is queued before the unpaid mark is cleared, and both wait for the delay. The
    // caller must read oldPrice before queueing its change, since the price depends on what the
    // candy alters.
    commands->AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&AddShopDebt, oldPrice), delay));
    commands->AddCommand(new CCmdCallFunction(NewLookedUpMethod(target, &IItemImpl::ClearUnpaid), delay));
}

} // namespace

void SetShopDebtSink(std::function<void(std::int32_t)> sink) { DebtSink() = std::move(sink); }

void AddShopDebt(std::int32_t amount)
{
    // Calling an empty std::function throws, so an uninstalled sink has to be skipped here.
    if (DebtSink())
        DebtSink()(amount);
}

const char* COtherImpl::GetName() const { return KindName(*this); }
const char* COtherImpl::GetReading() const { return KindReading(*this); }
const char* COtherImpl::GetDescription() const { return KindDescription(*this); }

std::int32_t COtherImpl::GetBuyPrice() const
{
    const OtherDesc* desc = GetOtherDesc(GetKind());
    return desc ? desc->buyPrice : 0;
}

std::int32_t COtherImpl::GetSellPrice() const
{
    const OtherDesc* desc = GetOtherDesc(GetKind());
    return desc ? desc->sellPrice : 0;
}

bool Money::LoadParams()
{
    // Sets the amount alone; label_ follows when UpdateDisplayName runs, and until then an empty
    // label shows the kind's name.
    amount_ = RollAmount(100, 300);
    return true;
}

bool EndowedMoney::LoadParams()
{
    amount_ = RollAmount(1, 100);
    return true;
}

void Money::SetAmount(std::int32_t amount)
{
    amount_ = amount;
    // The call is virtual: for EndowedMoney it does nothing, so that coin stays without a label.
    UpdateDisplayName();
}

void Money::UpdateDisplayName() { label_ = FormatLine("￥%d", amount_); }
const char* Money::GetDisplayName() const { return label_.empty() ? GetName() : label_.c_str(); }

// The sum is formed in 64 bits before the comparison. 600,000,000 and 400,000,000 are refused,
// while a sum of exactly 999,999,999 is accepted.
bool Money::CanCombine(const IItemImpl* material) const
{
    // Two purses' worth past the largest amount stay apart rather than wrap.
    return material && material->GetCategory() == GetCategory() && material->GetKind() == GetKind() &&
           std::int64_t{amount_} + material->GetAmount() <= kLargestAmount;
}

bool Money::Combine(IItemImpl* material)
{
    if (!CanCombine(material))
        return false;
    // The 32-bit addition is in range because CanCombine has just bounded the sum. The material
    // keeps its own amount.
    SetAmount(amount_ + material->GetAmount());
    return true;
}

bool Money::SameAs(const IItemImpl* other) const { return IItemImpl::SameAs(other) && other->GetAmount() == amount_; }

bool Money::CopyFrom(const IItemImpl* other)
{
    if (!IItemImpl::CopyFrom(other))
        return false;
    // The cast is unchecked, so other must be a Money by the time the base copy has succeeded.
    const auto* coins = static_cast<const Money*>(other);
    amount_ = coins->amount_;
    label_ = coins->label_;
    return true;
}

bool Money::Validate() { return IItemImpl::Validate() && amount_ <= kLargestAmount; }

void Money::WriteExtraRecord(std::uint8_t* destination, std::uint16_t size) const
{
    if (!destination || size < 4)
        return;
    // Going through unsigned keeps the shifts well defined. The low byte comes first: 300 is
    // stored as 2C 01 00 00.
    const auto value = static_cast<std::uint32_t>(amount_);
    for (std::size_t i = 0; i < 4; ++i)
        destination[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

bool Money::ReadExtraRecord(const std::uint8_t* source, std::uint16_t size)
{
    // A null source is read as zero bytes, and a failed read leaves an amount of 0.
    platform::ByteReader in(source, source ? size : 0);
    const std::int32_t amount = in.I32();
    SetAmount(in.Ok() ? amount : 0);
    return true;
}

void WonderCandy::Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay)
{
    CRankedItemImpl* equipment = commands ? CandyTarget(*commands, user, target, delay) : nullptr;
    if (!equipment)
        return;
    // Rank, worn state and price are read now because the rank-up is only queued; read later they
    // would describe the changed item.
    const std::int32_t rank = equipment->GetRank();
    const bool weapon = target->GetCategory() == Weapon;
    const bool worn = user && (weapon ? user->GetWeapon() : user->GetShield()) == target;
    const std::int32_t oldPrice = target->GetBuyPrice();
    // A worn item is taken off before the rank-up and put on again after it, so the actor does not
    // wear it while its rank and fixed abilities change. The cast makes either arm of the
    // conditional a Delegator*.
    if (worn)
        commands->AddCommand(new CCmdCallFunction(
            weapon ? static_cast<Delegator*>(NewLookedUpMethod(user, &CActor::UnequipWeapon))
                   : NewLookedUpMethod(user, &CActor::UnequipShield),
            delay));
    commands->AddCommand(new CCmdCallFunction(NewLookedUpMethod(equipment, &CRankedItemImpl::RankUp), delay));
    if (worn)
        commands->AddCommand(new CCmdCallFunction(
            weapon ? static_cast<Delegator*>(NewLookedUpMethod(user, &CActor::EquipWeapon, target))
                   : NewLookedUpMethod(user, &CActor::EquipShield, target),
            delay));
    ChargeIfUnpaid(commands, target, oldPrice, delay);
    // The new name is worked out ahead of the queued rank-up: rank 1 names rank 2, and rank 2
    // names rank 0 with the other wording. The target's display name is still the old one here.
    const bool wraps = rank >= 2;
    const char* newName = RankedItemName(target->GetCategory(), target->GetKind(), wraps ? 0 : rank + 1);
    TimedSteps::Log(*commands, user,
        FormatLine(wraps ? "ふしぎなちからで、%sは%sに、ランクチェンジした！" : "ふしぎなちからで、%sは%sに、ランクがあがった！",
                   target->GetDisplayName(), newName),
        delay);
}

void LargeWonderCandy::Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay)
{
    CRankedItemImpl* equipment = commands ? CandyTarget(*commands, user, target, delay) : nullptr;
    if (!equipment)
        return;
    // AddLevel would do nothing on a fully grown item, so this is told instead and no charge is
    // queued.
    if (equipment->GetGrowth() >= CRankedItemImpl::kFullyGrown) {
        TimedSteps::Log(*commands, user, FormatLine("%sのリビジョンは、最大だ！", target->GetDisplayName()), delay);
        return;
    }
    const std::int32_t oldPrice = target->GetBuyPrice();
    // The braces give the argument the exact 64-bit type of AddLevel's parameter.
    commands->AddCommand(new CCmdCallFunction(NewLookedUpMethod(equipment, &CRankedItemImpl::AddLevel, std::int64_t{1}), delay));
    ChargeIfUnpaid(commands, target, oldPrice, delay);
    TimedSteps::Log(*commands, user, FormatLine("とても、ふしぎなちからで、%sはリビジョンがあがった！", target->GetDisplayName()), delay);
}
