#pragma once
// Eiki's pressure on her subordinate: every Komachi within its square reach turns Quick. It
// has no effect, motion, sound or line of its own; the condition tells what it does.

#include "game/attacks/CSkillAttack.h"

#include <cstdint>
#include <vector>

class Pressure : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 24;

    using CSkillAttack::CSkillAttack;

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Collects the Komachi in reach and decides a Quick hit on each; false without one.
    bool Execute() override;
    /// extraTargets := every actor of the floor's list within the range whose kind is Komachi,
    /// whatever its hit points or category.
    void CollectTargets() override;
    /// Shown or not, the prepared results are applied at once.
    void PresentAnimated() override { ApplyResults(); }
    void ApplyEffect() override { ApplyResults(); }
    void ApplyResults();

    const std::vector<DamageResult>& Results() const { return results_; }

private:
    std::vector<DamageResult> results_;
};
