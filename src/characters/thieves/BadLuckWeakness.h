#pragma once
// Hina's weakening: the player's weapon or shield (which, by her rank) loses a point of
// correction, or its blessing, unless it is blessed against her or the equipment repels her.

#include "game/attacks/CSkillAttack.h"

#include <vector>

class IItemImpl;

class BadLuckWeakness : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 38;

    /// The weight of her rank, range type 0, reach 1.
    BadLuckWeakness(CDungeonMap* map, std::int32_t rank);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Rank01 never; Rank02 against a weapon, Rank03 a shield, Rank04-05 either; higher always.
    bool CanUseOn(CActor* user, IGameObj* target) const override;
    /// Chooses the items by her rank and decides an item hit on each; false unless the target
    /// is the player.
    bool Execute() override;
    void PresentAnimated() override;
    void ApplyEffect() override;

    const std::vector<DamageResult>& Results() const { return results_; }

private:
    std::vector<IItemImpl*> chosen_;
    std::vector<DamageResult> results_;
};
