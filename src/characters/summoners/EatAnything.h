#pragma once
// Yoshika swallows one of the player's unequipped items whole and heals to full; the Echigo
// short cake kills her instead, and GuardSteal on the player's equipment keeps his items.

#include "game/attacks/CSkillAttack.h"

class IItemImpl;

class EatAnything : public CSkillAttack {
public:
    /// The food kind that kills her.
    static constexpr std::int32_t kEchigoShortKind = 7;

    /// Straight line, reach 1, weight 10.
    explicit EatAnything(CDungeonMap* map = nullptr);

    /// 165.
    std::int32_t GetTypeId() const override { return 165; }
    /// The meal: one of the target's unequipped items at random (none when he has none); true.
    bool Execute() override;
    /// An actor short of its maximum HP, with stomach room for one more item than its rank
    /// index allows (Rank01 never; without a stomach any rank above Rank01).
    bool CanChoose(IGameObj* object) const override;
    /// The target is the player and carries an unequipped item.
    bool CanUseOn(CActor* attacker, IGameObj* target) const override;
    /// The lunge and the line; the meal goes at the lunge, the heal (or her death) follows.
    void PresentAnimated() override;
    /// The same at once.
    void ApplyEffect() override;

    /// Whether GuardSteal on the target's equipment keeps its items.
    bool TargetGuarded() const;
    /// The meal goes: a cake is destroyed; another item goes to the user's stomach while it has
    /// room (without room or stomach it stays where it is).
    static void Swallow(CActor& user, IItemImpl* meal);
    /// The user heals herself to her maximum HP as a hit of this skill.
    static void Recover(CActor& user);

    IItemImpl* meal = nullptr;

private:
    bool MealIsCake() const;
};
