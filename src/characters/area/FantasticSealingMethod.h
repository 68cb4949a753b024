#pragma once
// Reimu's sealing as an enemy: after her cut-in, the light orbs of her card circle her and
// strike everyone she can see (her allies too) but Medicine, each for 20 to 30 fixed damage.
// The whole presentation plays whether or not the player sees it.

#include "game/attacks/CSkillAttack.h"

#include <vector>

class FantasticSealingMethod : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 110; // "神霊「夢想封印」"
    /// The cut-in shown before the orbs fly.
    static constexpr std::int32_t kCutIn = 3;

    explicit FantasticSealingMethod(CDungeonMap* map);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Stores the participants; no results yet.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// extraTargets := every living actor but Reimu and any Medicine that she can see.
    void CollectTargets() override;
    /// The targets' hits, decided now; false when nobody is there to seal.
    bool Execute() override;
    /// The presentation is always played: the action must play its list even unseen.
    bool IsVisibleToPlayer() const override { return true; }
    void PresentAnimated() override;
    /// Unseen, the same presentation plays.
    void ApplyEffect() override { PresentAnimated(); }

    const std::vector<DamageResult>& Results() const { return results_; }

private:
    std::vector<DamageResult> results_;
};
