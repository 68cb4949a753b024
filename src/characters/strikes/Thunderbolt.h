#pragma once
// Iku's lightning: fixed damage and one condition on every victim, either the actors on the
// eight cells around her (allies included) or her target alone. The victims' damage lines,
// then their condition lines, then the average and the group line when several were struck.

#include "game/actors/ConditionController.h"
#include "game/actors/DamageResult.h"
#include "game/attacks/CSkillAttack.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Thunderbolt : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 43; // "雷"

    /// A bolt of that fixed damage, around Iku or at her target, inflicting the condition.
    Thunderbolt(CDungeonMap* map, std::int32_t fixedDamage, bool around, eConditionType condition);

    /// 43.
    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Stores the participants; no victims, results or total yet.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// Every victim: the hit roll, the fixed damage, then the condition; always true.
    bool Execute() override;
    /// The presentation or the unseen outcome, then the deaths of the victims the damage
    /// leaves without HP (queued even when nobody sees them).
    void Present() override;
    void PresentAnimated() override;
    void ApplyEffect() override;

    /// extraTargets := the target alone, or the actors on the eight cells around the user in
    /// direction order.
    virtual void CollectVictims();

    const std::vector<DamageResult>& DamageResults() const { return damageResults_; }
    const std::vector<DamageResult>& ConditionResults() const { return conditionResults_; }
    std::int32_t TotalDamage() const { return totalDamage_; }

    eConditionType conditionKind;
    bool around;

private:
    /// The log lines of the outcome, each with its quiet flag.
    std::vector<std::pair<std::string, std::uint8_t>> ResultLines() const;
    void AddStrikeEffect(IGameObj* victim);

    std::int32_t totalDamage_ = 0;
    std::vector<DamageResult> damageResults_;
    std::vector<DamageResult> conditionResults_;
};
