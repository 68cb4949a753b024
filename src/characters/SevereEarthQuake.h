#pragma once
// The boss Tenshi's great quake: she flings her sword skyward, it comes down as a giant blade
// and every living actor on the floor but her (her own summons too) loses 52 - 2d HP at d
// cells before the rates; from 26 cells on nobody loses anything. She plays it the same
// whether or not the player sees it.

#include "game/actors/DamageResult.h"
#include "game/attacks/CSkillAttack.h"

#include <vector>

class SevereEarthQuake : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 130; // "大地震"

    /// Anywhere, weight 10, power 50.
    explicit SevereEarthQuake(CDungeonMap* map = nullptr);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Every target's amount, decided by its hit reception; always true.
    bool Execute() override;
    /// The quake's presentation, seen or not.
    /// Always played: the whole floor feels it, seen or not.
    bool IsVisibleToPlayer() const override { return true; }
    void Present() override { PresentAnimated(); }
    void PresentAnimated() override;
    void ApplyEffect() override { PresentAnimated(); }

    /// The amount for a target at `distance` cells before the target's own rules: the type
    /// and orb rates on power - 2d + 2, a tenth of three for an ExtraBoss, never below 0.
    std::int32_t Amount(CActor& victim, std::int32_t distance);

    const std::vector<DamageResult>& Results() const { return results_; }

private:
    std::vector<DamageResult> results_;
};
