#pragma once
// Kogasa's surprise: she pops up before an enemy beside her and leaves it Unhinged. It is
// never drawn by the weighted choice; Kogasa uses it on her own quarry.

#include "game/attacks/CConditionAttack.h"

#include <cstdint>

class SurpriseRaid : public CConditionAttack {
public:
    static constexpr std::int32_t kTypeId = 54;
    static constexpr std::int32_t kPopRow = 25;
    static constexpr std::int32_t kBoastRow = 26;

    /// Weight 0, the condition skill's hit rules, reach 1 on the walking line.
    explicit SurpriseRaid(CDungeonMap* map = nullptr);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// The condition skill's set-up, then the line, a larger effect level with the cell and the
    /// surprise's timing: the effect at 0.4 s after the swing, the hit at 0.5 s, back to idle
    /// once both of her rows have played.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// Unhinged.
    std::int32_t GetConditionType() const override;
    /// 182.
    std::int32_t GetEffectId() const override { return 182; }
    /// 155.
    std::int32_t GetSeId() const override { return 155; }
    /// Her popping-up row, then her boasting row once it has played.
    void AddSwingSteps(float time) override;
};
