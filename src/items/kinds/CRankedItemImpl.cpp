/*
 * Keeps the rank, level, correction and growth of a weapon or shield consistent while it is ranked
 * up, levelled, combined, priced and saved. The table row from Desc() supplies the limits: rank
 * selects the fixed abilities, level widens the ability slots, and level with growth bounds the
 * correction. Changes therefore run from rank to level to correction, so that each limit is
 * current when it is applied. The display name is cached and must be refreshed after a change of
 * rank, correction or identification. ReadExtraRecord stores values unchecked, and Validate judges
 * them afterwards.
 */
#include "items/kinds/CRankedItemImpl.h"

#include "items/CDungeonItemManager.h"
#include "items/ItemDescTable.h"
#include "platform/ByteReader.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::int16_t kExpand = 88;
constexpr std::int32_t kSlotsPerExpand = 3;
constexpr std::int16_t kLastEquipmentAbility = 98;
// Higher than the last named rank, 2; a saved rank of 3 passes this bound and is then stopped by
// its empty name in Validate.
constexpr std::int32_t kMaxSavedRank = 3;
constexpr std::int32_t kMaxExtraRead = 20;
constexpr std::uint16_t kHeadSize = 4;
// The four common bytes, then a 16-bit offset and a 16-bit count for the extra abilities.
constexpr std::uint16_t kWeaponHeadSize = 8;
constexpr std::int32_t kNamedRanks = 3;
constexpr std::int32_t kRankedItemBlessingPrice = 1000;
constexpr std::uint16_t kRankedItemPassedOnBits = kItemCursed | kItemBlessed | kItemFrozen;

std::int32_t ClampWide(std::int64_t value, std::int32_t low, std::int32_t high)
{
    // The clamp is done in 64 bits, so the narrowing cannot change the value.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, low, high));
}

const CRankedItemImpl* AsRanked(const IItemImpl* item, std::int32_t category)
{
    // Null for a null item or another category, so a shield never passes its level or correction
    // to a weapon.
    return item && item->GetCategory() == category ? dynamic_cast<const CRankedItemImpl*>(item) : nullptr;
}

} // namespace

const WeaponDesc* CRankedItemImpl::Desc() const
{
    // Both tables share one row type; whatever is not a weapon is looked up as a shield.
    return GetCategory() == Weapon ? GetWeaponDesc(GetKind()) : GetShieldDesc(GetKind());
}

std::uint16_t CRankedItemImpl::AbilityFlag() const { return GetCategory() == Weapon ? kOrbWeapon : kOrbShield; }

std::int32_t CRankedItemImpl::RankCount() const
{
    const WeaponDesc* desc = Desc();
    return desc ? std::min(desc->rankCount, kNamedRanks) : 0;
}

std::int16_t CRankedItemImpl::GrowthStartOf(std::int32_t rank) const
{
    const WeaponDesc* desc = Desc();
    if (!desc || rank < 0 || rank >= static_cast<std::int32_t>(desc->ranks.size()))
        return 0;
    return desc->ranks[static_cast<std::size_t>(rank)].growthStart;
}

bool CRankedItemImpl::LoadParams()
{
    const WeaponDesc* desc = Desc();
    if (desc && rank_ < desc->ranks.size()) {
        Abilities() = desc->ranks[rank_].initialAbilities;
        // Clamped first because growth_ holds a signed byte. Rank, level and correction are left
        // alone, and the fixed abilities are bound separately.
        growth_ = static_cast<std::int8_t>(std::clamp<std::int32_t>(desc->ranks[rank_].growthStart, -99, 99));
    } else {
        Abilities().clear();
        growth_ = 0;
    }
    extra_.clear();
    return true;
}

void CRankedItemImpl::BindFixedAbilities()
{
    const WeaponDesc* desc = Desc();
    // Points into the table row instead of copying it, so it must be bound again whenever rank_ or
    // the kind changes.
    fixed_ = desc && rank_ < desc->ranks.size() ? &desc->ranks[rank_].fixedAbilities : nullptr;
}

void CRankedItemImpl::UpdateAbilityCapacity()
{
    const WeaponDesc* desc = Desc();
    const std::int32_t slots = desc ? desc->baseSlots : 0;
    // Level 4 with 3 base slots and two Expand abilities gives 4 + 3 + 6 = 13. The capacity is set
    // before the base step, which works from it.
    SetCapacity(level_ + slots + kSlotsPerExpand * CountAbility(kExpand));
    IItemImpl::UpdateAbilityCapacity();
}

std::int32_t CRankedItemImpl::CountFixedAbility(std::int16_t id) const
{
    std::int32_t count = fixed_ ? static_cast<std::int32_t>(std::count(fixed_->begin(), fixed_->end(), id)) : 0;
    // A weapon's extra abilities count as fixed here but are not reached through
    // GetFixedAbilityCount and GetFixedAbility, which walk the table's list alone.
    if (KeepsExtraAbilities())
        count += static_cast<std::int32_t>(std::count(extra_.begin(), extra_.end(), id));
    return count;
}

std::int32_t CRankedItemImpl::GetFixedAbilityCount() const
{
    return fixed_ ? static_cast<std::int32_t>(fixed_->size()) : 0;
}

std::int16_t CRankedItemImpl::GetFixedAbility(std::int32_t index) const
{
    return index >= 0 && index < GetFixedAbilityCount() ? (*fixed_)[static_cast<std::size_t>(index)] : -1;
}

bool CRankedItemImpl::HasFixedAbility(std::int16_t id) const { return CountFixedAbility(id) > 0; }

bool CRankedItemImpl::CanAddAbility(std::int16_t id) const
{
    // The id must be in the equipment range, a slot must be free, the ability must suit this
    // category, and it must not conflict with the item.
    return id >= 0 && id <= kLastEquipmentAbility && GetAbilities().size() < GetCapacity() &&
           AbilityHasFlags(id, AbilityFlag()) && !CheckAbilityConflict(this, id);
}

bool CRankedItemImpl::CanCombine(const IItemImpl* material) const
{
    if (!material)
        return false;
    // An orb offers nothing but its own ability, so its answer is final.
    if (material->GetCategory() == Orb)
        return CanAddAbility(material->GetKind());
    // One fitting ability is enough to accept the material; the rest need not fit.
    for (std::int16_t id : material->GetAbilities())
        if (CanAddAbility(id))
            return true;
    const CRankedItemImpl* same = AsRanked(material, GetCategory());
    if (!same)
        return false;
    // Past the abilities, something must still be gained: a level while growth is open, a
    // correction with room left in its direction, or a curse, blessing or frost. At a limit of +5,
    // a +3 material adds nothing to a +5 item, but a -3 one still counts.
    return (growth_ < kFullyGrown && same->level_ > 0) ||
           (same->correction_ > 0 && correction_ < GetCorrectionLimit()) ||
           (same->correction_ < 0 && correction_ > GetCorrectionFloor()) || material->HasStatus(kRankedItemPassedOnBits);
}

bool CRankedItemImpl::Combine(IItemImpl* material)
{
    if (!CanCombine(material))
        return false;
    if (const CRankedItemImpl* same = AsRanked(material, GetCategory())) {
        // Levels come first because they raise both the correction limit and the slots used below.
        // With base 5 and step 1, level 2 allows 7; three more levels allow 10, so corrections 6
        // and 3 can add up to 9.
        AddLevel(same->level_);
        SetCorrection(static_cast<long>(same->correction_) + correction_);
    }
    TakeAbilitiesOf(material);
    // Other states of the material, such as being equipped or unidentified, are not passed on.
    SetStatus(material->GetStatus() & kRankedItemPassedOnBits);
    UpdateDisplayName();
    return true;
}

void CRankedItemImpl::UpdateDisplayName()
{
    displayName_ = GetName();
    const CDungeonItemManager* registry = ItemRegistry();
    // While the item or its whole kind is unidentified, the correction must not show through the
    // name.
    const bool hidden = HasStatus(kItemUnidentified | kItemForgotten) ||
                        (registry && registry->IsKindHidden(GetCategory(), GetKind()));
    if (hidden || correction_ == 0)
        return;
    char suffix[8];
    // The sign is part of the format and the number is made positive, so -5 prints as "-5".
    std::snprintf(suffix, sizeof suffix, correction_ > 0 ? "+%d" : "-%d", std::abs(correction_));
    displayName_ += suffix;
}

const char* CRankedItemImpl::GetDisplayName() const { return displayName_.c_str(); }
const char* CRankedItemImpl::GetName() const { return RankedItemName(GetCategory(), GetKind(), rank_); }

const char* CRankedItemImpl::GetReading() const { return RankedItemReading(GetCategory(), GetKind(), rank_); }
const char* CRankedItemImpl::GetDescription() const { return RankedItemDescription(GetCategory(), GetKind(), rank_); }

std::int32_t CRankedItemImpl::Price(bool buy) const
{
    const WeaponDesc* desc = Desc();
    if (!desc || rank_ >= desc->ranks.size())
        return 0;
    const RankDesc& row = desc->ranks[rank_];
    // For a sale, with 100 per correction, 50 per level and a row price of 500, correction 3 and
    // level 2 give 300 / 2 + 100 / 4 + 500 = 675 before abilities.
    std::int64_t sum = 0;
    if (buy)
        sum = std::int64_t{desc->pricePerCorrection} * correction_ + std::int64_t{desc->pricePerLevel} * level_ + row.buyPrice;
    else
        sum = std::int64_t{desc->pricePerCorrection} * correction_ / 2 + std::int64_t{desc->pricePerLevel} * level_ / 4 +
              row.sellPrice;
    for (std::int16_t id : GetAbilities())
        if (const AbilityDesc* ability = GetAbilityDesc(id))
            sum += buy ? ability->buyPrice : ability->sellPrice;
    // The curse halves first, so the blessing's 1000 is never halved: 675 becomes 337, then 1337
    // if both apply.
    if (HasStatus(kItemCursed))
        sum /= 2;
    if (HasStatus(kItemBlessed))
        sum += kRankedItemBlessingPrice;
    // A heavily weakened item is worth nothing rather than owing the buyer; the blessing counts first.
    return ClampWide(sum, 0, INT32_MAX);
}

std::int32_t CRankedItemImpl::GetBuyPrice() const { return Price(true); }
std::int32_t CRankedItemImpl::GetSellPrice() const { return Price(false); }

void CRankedItemImpl::SetUnidentified()
{
    // A worn item keeps its known state and its cached name.
    if (HasStatus(kItemEquipped))
        return;
    SetStatus(kItemUnidentified);
    UpdateDisplayName();
}

void CRankedItemImpl::SetForgotten()
{
    if (HasStatus(kItemEquipped))
        return;
    SetStatus(kItemForgotten);
    UpdateDisplayName();
}

void CRankedItemImpl::ClearForgotten()
{
    ClearStatus(kItemForgotten);
    UpdateDisplayName();
}

void CRankedItemImpl::SetDropValue(std::int32_t value) { SetCorrection(value); }

void CRankedItemImpl::ApplyLegacyValue(std::int32_t value)
{
    // 0x00050302 means two rank-ups, three levels and correction +5; a third byte of FE means -2.
    // The correction comes last because its limit depends on the level and growth set before it.
    const auto bits = static_cast<std::uint32_t>(value);
    const auto rankUps = static_cast<std::int8_t>(bits & 0xff);
    for (std::int32_t i = 0; i < rankUps; ++i)
        RankUp();
    AddLevel(static_cast<std::int8_t>((bits >> 8) & 0xff));
    SetCorrection(static_cast<std::int8_t>((bits >> 16) & 0xff));
}

void CRankedItemImpl::RankUp()
{
    const WeaponDesc* desc = Desc();
    if (!desc)
        return;
    // Must be read before rank_ changes, as the growth shift needs both starts.
    const std::int32_t oldStart = GrowthStartOf(rank_);
    std::int32_t rank = rank_ + 1;
    // Only three ranks have names: a longer table still wraps after the third.
    if (rank >= RankCount())
        rank = 0;
    rank_ = static_cast<std::uint8_t>(rank);
    if (rank_ < desc->ranks.size()) {
        fixed_ = &desc->ranks[rank_].fixedAbilities;
        // Growth keeps its distance from the start: 20 with a start of 10 becomes 35 when the new
        // start is 25. A fully grown item stays at 99 through every rank.
        if (growth_ < kFullyGrown)
            growth_ = static_cast<std::int8_t>(std::clamp(growth_ + GrowthStartOf(rank_) - oldStart, -99, kFullyGrown));
    } else {
        fixed_ = nullptr;
    }
    UpdateDisplayName();
}

void CRankedItemImpl::AddLevel(std::int64_t amount)
{
    if (amount <= 0 || growth_ >= kFullyGrown || !Desc())
        return;
    const std::int32_t before = level_;
    // Capped before narrowing to a byte: 97 plus 5 stops at 99, and AddGrowth is then told of the
    // 2 levels really gained.
    level_ = static_cast<std::uint8_t>(ClampWide(before + amount, 0, kMaxLevel));
    UpdateAbilityCapacity();
    AddGrowth(level_ - before);
}

void CRankedItemImpl::AddGrowth(std::int32_t levels)
{
    // Tested before the table's growth switch, so reaching level 99 completes the item even where
    // growth is off.
    if (level_ >= kMaxLevel || growth_ >= kFullyGrown) {
        growth_ = kFullyGrown;
        return;
    }
    const WeaponDesc* desc = Desc();
    if (!desc || !desc->growth)
        return;
    std::int32_t growth = growth_;
    // The step is chosen afresh for each level: three levels from 29 go to 31, 34 and 37. The last
    // step may overshoot, as 98 does to 102, and is cut to 99 below.
    for (std::int32_t i = 0; i < levels && growth <= kFullyGrown; ++i)
        growth += growth <= 30 ? 2 : growth <= 60 ? 3 : 4;
    growth_ = static_cast<std::int8_t>(std::min(growth, kFullyGrown));
}

std::int32_t CRankedItemImpl::GetCorrectionLimit() const
{
    const WeaponDesc* desc = Desc();
    if (!desc)
        return 0;
    if (growth_ >= kFullyGrown)
        return 99;
    // The table's allowance rises with the level but stays at or below 99.
    return std::min(desc->correctionBase + desc->correctionStep * level_, 99);
}

std::int32_t CRankedItemImpl::GetCorrectionFloor() const { return -GetCorrectionLimit(); }

bool CRankedItemImpl::SetCorrection(long value)
{
    const std::int32_t limit = GetCorrectionLimit();
    // The bound is symmetric, so the same limit serves as the floor.
    const std::int32_t clamped = ClampWide(value, -limit, limit);
    if (clamped == correction_)
        return false;
    correction_ = static_cast<std::int8_t>(clamped);
    UpdateDisplayName();
    return true;
}

// Catches values a record can hold but the item may not: a correction byte of 80 reads as -128 and
// is refused. Extra abilities must each be in the equipment range and suit weapons.
bool CRankedItemImpl::Validate()
{
    // A rank the kind has no name for would show a nameless item: refused like any other bad record.
    if (!IItemImpl::Validate() || rank_ > kMaxSavedRank || !*GetName() || level_ > kMaxLevel || correction_ < -99 ||
        correction_ > 99 || growth_ < -99 || growth_ > 99)
        return false;
    for (std::int16_t id : extra_)
        if (id < 0 || id > kLastEquipmentAbility || !AbilityHasFlags(id, kOrbWeapon))
            return false;
    return true;
}

bool CRankedItemImpl::CopyFrom(const IItemImpl* other)
{
    // The category is checked before the base copy, so a mismatched source leaves this item
    // untouched.
    const CRankedItemImpl* same = AsRanked(other, GetCategory());
    if (!same || !IItemImpl::CopyFrom(other))
        return false;
    rank_ = same->rank_;
    level_ = same->level_;
    correction_ = same->correction_;
    growth_ = same->growth_;
    extra_ = same->extra_;
    // Copying the pointer is enough, as it refers to the table row and not to the other item.
    fixed_ = same->fixed_;
    displayName_ = same->displayName_;
    return true;
}

bool CRankedItemImpl::SameAs(const IItemImpl* other) const
{
    const CRankedItemImpl* same = AsRanked(other, GetCategory());
    // The cached name and the fixed list are left out of the comparison, since they follow from
    // kind, rank, correction and status.
    return same && IItemImpl::SameAs(other) && same->rank_ == rank_ && same->level_ == level_ &&
           same->correction_ == correction_ && same->growth_ == growth_ && same->extra_ == extra_;
}

std::uint16_t CRankedItemImpl::GetExtraRecordSize() const
{
    if (!KeepsExtraAbilities())
        return kHeadSize;
    // Three extra abilities need 8 + 6 = 14 bytes; a shield needs 4.
    return static_cast<std::uint16_t>(kWeaponHeadSize + 2 * extra_.size());
}

void CRankedItemImpl::WriteExtraRecord(std::uint8_t* destination, std::uint16_t size) const
{
    if (!destination || size < kHeadSize)
        return;
    destination[0] = rank_;
    destination[1] = level_;
    destination[2] = static_cast<std::uint8_t>(correction_);
    destination[3] = static_cast<std::uint8_t>(growth_);
    // A weapon given fewer than 8 bytes stores just the common four.
    if (!KeepsExtraAbilities() || size < kWeaponHeadSize)
        return;
    const auto put16 = [&](std::size_t at, std::uint16_t value) {
        destination[at] = static_cast<std::uint8_t>(value);
        destination[at + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    // Writes as many whole ids as fit: 13 bytes leave room for (13 - 8) / 2 = 2.
    const std::size_t count = std::min<std::size_t>(extra_.size(), (size - kWeaponHeadSize) / 2);
    // An offset of 0 marks an empty list, which the reader then skips.
    put16(4, count ? kWeaponHeadSize : 0);
    put16(6, static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        put16(kWeaponHeadSize + 2 * i, static_cast<std::uint16_t>(extra_[i]));
}

bool CRankedItemImpl::ReadExtraRecord(const std::uint8_t* source, std::uint16_t size)
{
    platform::ByteReader in(source, source ? size : 0);
    rank_ = in.U8();
    level_ = in.U8();
    correction_ = static_cast<std::int8_t>(in.U8());
    growth_ = static_cast<std::int8_t>(in.U8());
    extra_.clear();
    if (KeepsExtraAbilities()) {
        const std::uint16_t offset = in.U16();
        const std::uint16_t count = in.U16();
        // The ids are read from the stored offset. At most 20 are taken, and a record that ends
        // early keeps those already read.
        if (in.Ok() && offset && count && in.Seek(offset))
            for (std::int32_t i = 0; i < std::min<std::int32_t>(count, kMaxExtraRead); ++i) {
                const std::int16_t id = in.I16();
                if (!in.Ok())
                    break;
                extra_.push_back(id);
            }
    }
    // Needs the rank read above, as the name does; both would otherwise still describe the former
    // rank.
    BindFixedAbilities();
    UpdateDisplayName();
    return true;
}
