#pragma once
// Eiki's last judgement on the player: a heavy fixed blow from the run's kills that also lowers
// the barrage counts of a target not under Invincible, one reduction per rank above Rank02.
// Seen or unseen, the outcome is the same: the same reductions, and a target it leaves at 0 HP
// is queued dead.

#include "game/actors/DeadInfo.h"
#include "game/attacks/CSkillAttack.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class LastJudgement : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 23;
    /// A barrage count never rises above this when it is set.
    static constexpr std::int32_t kMostBarrage = 300;

    LastJudgement(CDungeonMap* map, std::int32_t killDivisor, std::int32_t randomTop)
        : CSkillAttack(map), killDivisor(killDivisor), randomTop(randomTop)
    {
    }

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Decides the fixed-damage hit on the target (skill hit rule); nothing is applied yet.
    /// False when the target is no actor.
    bool Execute() override;
    /// The announcement, Eiki's motion 25, the judgement's effects, the hit, the barrage
    /// reductions and the damage line, all timed; the death is queued when the blow kills.
    void PresentAnimated() override;
    /// The same outcome at once, its lines straight into the log.
    void ApplyEffect() override;

    const DamageResult& Result() const { return result_; }

    std::int32_t killDivisor;
    std::int32_t randomTop;

private:
    /// One lowered count: the barrage kind and the count it is set to.
    struct Reduction {
        std::int32_t kind;
        std::int32_t count;
    };
    /// Draws the reductions of the owner's rank on a copy of the target's counts; none for a
    /// target under Invincible.
    std::vector<Reduction> DrawReductions(const CActor& target) const;
    static void SetBarrageCount(CActor& target, const Reduction& reduction);
    /// The lines that tell the reductions, each with its style: one per reduction, then from
    /// two on a summing-up line, all stored quietly.
    static std::vector<std::pair<std::string, std::uint8_t>> ReductionLines(const CActor& target,
                                                                            const std::vector<Reduction>& reductions);
    DeadInfo Death() const;
    std::int32_t Loss() const { return result_.hit ? result_.lost : 0; }

    DamageResult result_;
};
