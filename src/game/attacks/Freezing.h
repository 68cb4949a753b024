#pragma once
// Cirno's special: she freezes items in the player's bag that are neither worn nor frozen
// already, chosen at random; more of them, the higher her rank, and far more while a Letty
// stands in her sight.

#include "game/attacks/CSkillAttack.h"

#include <cstdint>
#include <vector>

class IItemImpl;

class Freezing : public CSkillAttack {
public:
    using CSkillAttack::CSkillAttack;

    /// 17.
    std::int32_t GetTypeId() const override { return 17; }
    /// The chosen target alone; the ice effect 95 with sound 101. True.
    bool Execute() override;
    /// Only against the player, and only while the player carries an item neither worn nor
    /// frozen.
    bool CanUseOn(CActor* attacker, IGameObj* target) const override;
    /// Lunge, ice on the target, then each picked item frozen with its line.
    void PresentAnimated() override;
    /// The same items frozen and logged at once.
    void ApplyEffect() override;

    /// The number of actors of the Letty kind among those the skill's user sees nearby; 0
    /// without a user or a map.
    static std::int32_t CountLettyInSight(const CSkillAttack& skill);

    /// Items frozen at once, without and with a Letty in sight (the owner's rank gives them).
    std::int32_t count = 1;
    std::int32_t countWithLetty = 1;

    /// The items the last use froze, in order.
    const std::vector<IItemImpl*>& FrozenItems() const { return freezing_; }

private:
    /// Fills the list: the rank's count of the target's free items, shuffled.
    void PickItems(CActor* target);

    std::vector<IItemImpl*> freezing_;
};
