#pragma once
// What weapons and shields share: a rank that picks the name and the fixed abilities, a level,
// a correction shown after the name, and a growth that bounds the correction and ends levelling
// at 99. Their parameters are the weapon or shield table row of the kind.

#include "items/IForgeable.h"
#include "items/IItemImpl.h"

#include <string>
#include <vector>

struct WeaponDesc;

class CRankedItemImpl : public IItemImpl, public IForgeable {
public:
    bool IsWeapon() const override { return GetCategory() == Weapon; }
    static constexpr std::int32_t kFullyGrown = 99;
    static constexpr std::int32_t kMaxLevel = 99;

    void WriteExtraRecord(std::uint8_t* destination, std::uint16_t size) const override;
    /// Takes rank, level, correction and growth (and a weapon's extra abilities); always true.
    bool ReadExtraRecord(const std::uint8_t* source, std::uint16_t size) override;
    std::uint16_t GetExtraRecordSize() const override;
    /// The base check, a rank up to 3, level up to 99, correction and growth in -99..99.
    bool Validate() override;
    bool CopyFrom(const IItemImpl* other) override;
    bool SameAs(const IItemImpl* other) const override;
    /// Takes an orb's ability, another item's fitting abilities and its curse, blessing and
    /// frost; a same-category item also gives its level and correction. False when refused.
    bool Combine(IItemImpl* material) override;
    bool CanCombine(const IItemImpl* material) const override;
    bool CanAddAbility(std::int16_t id) const override;
    /// Level + base slots + 3 per Expand, at most 20; drops abilities beyond it.
    void UpdateAbilityCapacity() override;
    std::int32_t CountFixedAbility(std::int16_t id) const override;
    std::int32_t GetFixedAbilityCount() const override;
    std::int16_t GetFixedAbility(std::int32_t index) const override;
    bool HasFixedAbility(std::int16_t id) const override;
    /// The rank's name, with "+n"/"-n" while identified and the correction is not 0.
    void UpdateDisplayName() override;
    const char* GetDisplayName() const override;
    const char* GetName() const override;
    const char* GetReading() const override;
    const char* GetDescription() const override;
    std::int32_t GetBuyPrice() const override;
    std::int32_t GetSellPrice() const override;
    /// Nothing while equipped.
    void SetUnidentified() override;
    void SetForgotten() override;
    void ClearForgotten() override;
    bool LoadParams() override;
    void BindFixedAbilities() override;
    /// A drop row's roll is the correction.
    void SetDropValue(std::int32_t value) override;
    /// Ranks up (low byte, when positive) times, gains levels (second byte, signed), then sets
    /// the correction (third byte, signed).
    void ApplyLegacyValue(std::int32_t value) override;

    std::int32_t GetRank() const override { return rank_; }
    std::int32_t GetLevel() const { return level_; }
    std::int32_t GetCorrection() const override { return correction_; }
    std::int32_t GetGrowth() const override { return growth_; }
    /// The next rank (wrapping to 0 after the last): new fixed abilities, growth moved by the
    /// difference of the growth starts. Nothing without a table row.
    void RankUp();
    /// Gains levels (at most 99); nothing for amount <= 0, a fully grown item or no table row.
    void AddLevel(std::int64_t amount) override;
    /// Grows for the levels gained; level 99 grows the item fully even with growth switched off.
    void AddGrowth(std::int32_t levels);
    /// How high the correction may go: 0 without a row, 99 when fully grown.
    std::int32_t GetCorrectionLimit() const override;
    /// How low the correction may go: 0 without a row, -99 when fully grown.
    std::int32_t GetCorrectionFloor() const;
    /// Clamps into [-limit, limit]; false when that leaves the correction as it was.
    bool SetCorrection(long value) override;
    /// The extra abilities that count as fixed (weapons only; empty for shields).
    const std::vector<std::int16_t>& GetExtraAbilities() const { return extra_; }
    void SetExtraAbilities(std::vector<std::int16_t> ids) { extra_ = std::move(ids); }

protected:
    /// The category's table row of the kind; null without one.
    const WeaponDesc* Desc() const;
    /// The ability flag the category's items need.
    std::uint16_t AbilityFlag() const;
    bool KeepsExtraAbilities() const { return GetCategory() == Weapon; }

private:
    /// The rank count the names cover: at most 3.
    std::int32_t RankCount() const;
    std::int16_t GrowthStartOf(std::int32_t rank) const;
    std::int32_t Price(bool buy) const;

    std::uint8_t rank_ = 0;
    std::uint8_t level_ = 0;
    std::int8_t correction_ = 0;
    std::int8_t growth_ = 0;
    std::string displayName_;
    const std::vector<std::int16_t>* fixed_ = nullptr;
    std::vector<std::int16_t> extra_;
};

/// The name of a weapon (category 0) or shield (1) kind at a rank 0..2; "" outside.
const char* RankedItemName(std::int32_t category, std::int32_t kind, std::int32_t rank);
/// The reading of that name, and the description of the kind at that rank; "" outside.
const char* RankedItemReading(std::int32_t category, std::int32_t kind, std::int32_t rank);
const char* RankedItemDescription(std::int32_t category, std::int32_t kind, std::int32_t rank);
