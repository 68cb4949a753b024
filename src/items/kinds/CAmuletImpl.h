#pragma once
// An amulet: the player's kinds (0-27) take abilities 0-98 flagged for amulets, the partners'
// kinds (28-57) only abilities 99 and above and never combine.

#include "items/IItemImpl.h"

#include <vector>

class CAmuletImpl : public IItemImpl {
public:
    static constexpr std::int32_t kFirstPartnerKind = 28;

    bool CopyFrom(const IItemImpl* other) override;
    /// Takes an orb's ability, another amulet's fitting abilities and its curse, blessing and
    /// frost; false when refused.
    bool Combine(IItemImpl* material) override;
    bool CanCombine(const IItemImpl* material) const override;
    bool CanAddAbility(std::int16_t id) const override;
    /// The entry's count (player kinds) or the sum of its slot groups (partner kinds).
    void UpdateAbilityCapacity() override;
    std::int32_t CountFixedAbility(std::int16_t id) const override;
    std::int32_t GetFixedAbilityCount() const override;
    std::int16_t GetFixedAbility(std::int32_t index) const override;
    bool HasFixedAbility(std::int16_t id) const override;
    const char* GetDisplayName() const override;
    const char* GetName() const override;
    const char* GetReading() const override;
    const char* GetDescription() const override;
    std::int32_t GetBuyPrice() const override;
    std::int32_t GetSellPrice() const override;
    bool LoadParams() override;
    void BindFixedAbilities() override;

    bool IsPartnerAmulet() const { return GetKind() >= kFirstPartnerKind; }

private:
    const std::vector<std::int16_t>* fixed_ = nullptr;
};
