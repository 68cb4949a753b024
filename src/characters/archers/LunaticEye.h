#pragma once
// Udongein's lunatic eyes: everyone on the line in front of her, up to the first wall, who
// looks back at her takes her rank's condition, or Hypnotic when standing close enough. The
// conditions are never rolled: what the onlookers do not shake off takes hold.

#include "game/actors/DamageResult.h"
#include "game/attacks/CSkillAttack.h"

#include <cstdint>
#include <vector>

class LunaticEye : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 139;

    /// The eyes of an owner of that rank byte (its condition: Confusion, Melancholic from
    /// Rank04, Berserk at Rank05).
    LunaticEye(CDungeonMap* map, std::int32_t rank);

    /// 139 (狂気の瞳).
    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Turns the user toward the target, collects the onlookers and decides every result;
    /// true.
    bool Execute() override;
    /// The line and the face step, then the shown or the unseen presentation.
    void Present() override;
    /// extraTargets := the actors on the line ahead up to the first Wall or HardWall whose
    /// facing is the user's turned around.
    void CollectTargets() override;
    void PresentAnimated() override;
    void ApplyEffect() override;

    using CAttackMethod::AddResultStep;
    /// One kept result: the reflection line, then the damage it was turned into (with the
    /// death it causes) or the condition taking hold; at the time, or at once when unseen.
    void AddResultStep(const DamageResult& result, float time, bool shown);
    /// Every kept result's line (quiet when a group line follows), then the group lines.
    void AddLogSteps(float time, bool shown);
    /// Every onlooker hit returns to its idle motion at the time.
    void AddIdleSteps(float time);

    std::int32_t RankCondition() const { return rankCondition_; }
    const std::vector<DamageResult>& Kept() const { return kept_; }

private:
    void Log(const std::string& line, float time, bool shown, bool quiet);

    std::int32_t rankIndex_;
    std::int32_t rankCondition_;
    std::vector<DamageResult> kept_;
};
