#pragma once
// Hatate's spirit photography: she photographs one item the player carries, chosen at random,
// and the item comes out identified.

#include "game/attacks/CSkillAttack.h"

#include <cstdint>

class IItemImpl;

class Psychography : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 37;
    static constexpr std::int32_t kPoseRow = 25;
    static constexpr std::int32_t kShutterRow = 26;

    using CSkillAttack::CSkillAttack;

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Only an actor photographs, and only the player's character carrying at least one item.
    bool CanUseOn(CActor* attacker, IGameObj* target) const override;
    /// The target is the only one; one of its carried items is chosen uniformly (none for an
    /// empty inventory). True.
    bool Execute() override;
    /// Charge, pose and shutter; the photograph's line when the pose ends.
    void PresentAnimated() override;
    /// The photograph's line at once.
    void ApplyEffect() override;

    /// The item chosen by the last Execute, or null.
    IItemImpl* Chosen() const { return chosen_; }

private:
    /// Identifies the chosen item; the line that tells of it (or of the failure).
    std::string TakePhotograph();

    IItemImpl* chosen_ = nullptr;
};
