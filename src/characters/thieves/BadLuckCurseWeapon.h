#pragma once
// Hina's curse: up to rank - 1 of the player's worn weapon, shield and amulet, picked at
// random, become cursed, unless blessed or repelled.

#include "game/attacks/CSkillAttack.h"

#include <vector>

class IItemImpl;

class BadLuckCurseWeapon : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 39;

    BadLuckCurseWeapon(CDungeonMap* map, std::int32_t rank);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Decides an item hit on each picked item; false unless the target is the player.
    bool Execute() override;
    void PresentAnimated() override;
    void ApplyEffect() override;

    const std::vector<DamageResult>& Results() const { return results_; }

private:
    /// The curse on one kept result's item, still held, the line at the time (or at once).
    void CurseOne(const DamageResult& result, IItemImpl& cursed, float time);

    std::vector<DamageResult> results_;
};
