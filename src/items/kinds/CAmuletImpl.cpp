/*
 * Implements amulets on top of the description table, which supplies abilities, capacity and base
 * price by kind. Ordinary abilities live in the item itself, while the fixed ones are read through
 * a pointer that BindFixedAbilities must set first. CanAddAbility holds the rules for a single
 * ability, CanCombine applies them to a whole material, and Combine changes the amulet after that
 * check has passed.
 */
#include "items/kinds/CAmuletImpl.h"

#include "items/ItemDescTable.h"
#include "items/ItemKindTexts.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr std::int16_t kFirstPartnerAbility = 99;
constexpr std::int32_t kAmuletBlessingPrice = 1000;
constexpr std::uint16_t kAmuletPassedOnBits = kItemCursed | kItemBlessed | kItemFrozen;

bool IsPartnerAmuletItem(const IItemImpl* item)
{
    return item && item->GetCategory() == Amulet && item->GetKind() >= CAmuletImpl::kFirstPartnerKind;
}

} // namespace

bool CAmuletImpl::LoadParams()
{
    const AmuletDesc* desc = GetAmuletDesc(GetKind());
    Abilities() = desc ? desc->initialAbilities : std::vector<std::int16_t>{};
    return true;
}

void CAmuletImpl::BindFixedAbilities()
{
    // Points at the table entry's own list instead of copying it, so the entry must outlive the
    // amulet's use of it. An unknown kind unbinds the list.
    const AmuletDesc* desc = GetAmuletDesc(GetKind());
    fixed_ = desc ? &desc->fixedAbilities : nullptr;
}

void CAmuletImpl::UpdateAbilityCapacity()
{
    const AmuletDesc* desc = GetAmuletDesc(GetKind());
    std::int32_t capacity = 0;
    // Partner kinds add up their slot groups, so groups of 2, 1 and 3 would give 6 places. An
    // unknown kind gets 0.
    if (desc)
        capacity = IsPartnerAmulet() ? std::accumulate(std::begin(desc->slotGroups), std::end(desc->slotGroups), 0)
                                     : desc->initialCount;
    SetCapacity(capacity); // never above 20
    IItemImpl::UpdateAbilityCapacity();
}

std::int32_t CAmuletImpl::CountFixedAbility(std::int16_t id) const
{
    // Duplicates count separately, so an id listed twice yields 2. An unbound list yields 0.
    return fixed_ ? static_cast<std::int32_t>(std::count(fixed_->begin(), fixed_->end(), id)) : 0;
}

std::int32_t CAmuletImpl::GetFixedAbilityCount() const { return fixed_ ? static_cast<std::int32_t>(fixed_->size()) : 0; }

std::int16_t CAmuletImpl::GetFixedAbility(std::int32_t index) const
{
    // While no list is bound the count is 0, so the range test also keeps the null pointer from
    // being dereferenced.
    return index >= 0 && index < GetFixedAbilityCount() ? (*fixed_)[static_cast<std::size_t>(index)] : -1;
}

bool CAmuletImpl::HasFixedAbility(std::int16_t id) const { return CountFixedAbility(id) > 0; }

bool CAmuletImpl::CanAddAbility(std::int16_t id) const
{
    if (id < 0)
        return false;
    // The two id ranges do not overlap: 98 can go on a player amulet if flagged for amulets, 99
    // only on a partner one, where the flag is not tested.
    if (IsPartnerAmulet() ? id < kFirstPartnerAbility : (id >= kFirstPartnerAbility || !AbilityHasFlags(id, kOrbAmulet)))
        return false;
    return GetAbilities().size() < GetCapacity() && !CheckAbilityConflict(this, id);
}

bool CAmuletImpl::CanCombine(const IItemImpl* material) const
{
    if (IsPartnerAmulet() || !material)
        return false;
    if (material->GetCategory() == Orb)
        return CanAddAbility(material->GetKind());
    if (IsPartnerAmuletItem(material))
        return false;
    // One fitting ability is enough to accept the material, even if its others are refused.
    for (std::int16_t id : material->GetAbilities())
        if (CanAddAbility(id))
            return true;
    // An amulet with no fitting ability can still be worth combining for its status alone. Other
    // categories must have passed the loop above.
    return material->GetCategory() == Amulet && material->HasStatus(kAmuletPassedOnBits);
}

bool CAmuletImpl::Combine(IItemImpl* material)
{
    // Checked before anything is changed, so a refused material leaves this amulet as it was.
    if (!CanCombine(material))
        return false;
    TakeAbilitiesOf(material);
    // The mask lets through curse, blessing and frost and holds back the material's other status
    // bits.
    SetStatus(material->GetStatus() & kAmuletPassedOnBits);
    return true;
}

bool CAmuletImpl::CopyFrom(const IItemImpl* other)
{
    if (!IItemImpl::CopyFrom(other))
        return false;
    // Another implementation of the amulet category has no fixed mark to pass on.
    if (const auto* amulet = dynamic_cast<const CAmuletImpl*>(other))
        fixed_ = amulet->fixed_;
    return true;
}

const char* CAmuletImpl::GetDisplayName() const { return KindAliasOrName(*this); }
const char* CAmuletImpl::GetName() const { return KindName(*this); }
const char* CAmuletImpl::GetReading() const { return KindReading(*this); }
const char* CAmuletImpl::GetDescription() const { return KindDescription(*this); }

namespace {

// Adds the abilities' prices to the kind's price, in 64 bits so that the sum is clamped instead of
// overflowing. A base of 500 and one ability of 200 give 700, or 350 when cursed. Ids without a
// table entry add nothing.
std::int32_t AmuletPrice(const IItemImpl& item, bool buy)
{
    const AmuletDesc* desc = GetAmuletDesc(item.GetKind());
    if (!desc)
        return 0;
    std::int64_t sum = buy ? desc->buyPrice : desc->sellPrice;
    for (std::int16_t id : item.GetAbilities())
        if (const AbilityDesc* ability = GetAbilityDesc(id))
            sum += buy ? ability->buyPrice : ability->sellPrice;
    if (item.HasStatus(kItemCursed))
        sum /= 2;
    // Added after the halving, so a curse does not reduce it: 700 both cursed and blessed comes to
    // 350 + 1000 = 1350.
    if (item.HasStatus(kItemBlessed))
        sum += kAmuletBlessingPrice;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

} // namespace

std::int32_t CAmuletImpl::GetBuyPrice() const { return AmuletPrice(*this, true); }
std::int32_t CAmuletImpl::GetSellPrice() const { return AmuletPrice(*this, false); }
