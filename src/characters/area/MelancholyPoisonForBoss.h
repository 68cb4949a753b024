#pragma once
// Medicine's poison at rank Boss: it strikes every actor she can see, Reimu aside, with her
// attack and the poison's condition together. The damage and the condition each get their own
// lines, quiet when several landed, and an average and a group line sum them up.

#include "game/actors/DamageResult.h"
#include "game/attacks/CSkillAttack.h"

#include <cstdint>
#include <string>
#include <vector>

class MelancholyPoisonForBoss : public CSkillAttack {
public:
    /// What distinguishes one boss poison from the other.
    struct Settings {
        std::int32_t typeId;
        const char* line; ///< "%s" = the user's name
        std::int32_t effectId;
        std::int32_t seId;
        std::int32_t condition;
    };
    static const Settings kSettings;

    explicit MelancholyPoisonForBoss(CDungeonMap* map = nullptr) : MelancholyPoisonForBoss(map, kSettings) {}

    /// 69.
    std::int32_t GetTypeId() const override { return settings_.typeId; }
    /// Every target in turn takes her attack (nothing when Invincible), then the condition;
    /// false, with nothing done, when nobody but Reimu is in sight.
    bool Execute() override;
    /// Every living actor in her sight but herself and Reimu, in the floor's order.
    void CollectTargets() override;
    void PresentAnimated() override;
    /// Applied and told at once; every actor the damage leaves without HP is queued dead.
    void ApplyEffect() override;

    /// Two per target: the damage hit, then the condition hit.
    const std::vector<DamageResult>& Results() const { return results_; }
    std::int32_t DamageHits() const { return damageHits_; }
    std::int32_t ConditionHits() const { return conditionHits_; }

protected:
    MelancholyPoisonForBoss(CDungeonMap* map, const Settings& settings);

private:
    static bool IsDamage(const DamageResult& result);
    /// The result's damage line or condition message, empty for none.
    std::string LineOf(const DamageResult& result) const;
    /// Whether the result's line is told quietly (several of its kind landed).
    std::uint8_t QuietOf(const DamageResult& result) const;
    /// The average and the group line, as many as apply.
    std::vector<std::string> SummaryLines(std::int32_t damageSum) const;
    /// The poison's effect on the actor's cell at the time, and its sound.
    void AddHitEffect(IGameObj* object, float time);

    const Settings& settings_;
    std::vector<DamageResult> results_;
    std::int32_t damageHits_ = 0;
    std::int32_t conditionHits_ = 0;
};
