#pragma once
// Nue's seed of mystery: a condition skill that turns its victim into a yukkuri, the smoke
// rising on the victim at once.

#include "game/attacks/CConditionAttack.h"

class Mutation : public CConditionAttack {
public:
    static constexpr std::int32_t kTypeId = 87;

    using CConditionAttack::CConditionAttack;

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// The condition skill's set-up, then the smoke at once (no delay), level with the cell
    /// and at scale 1.5, and the user's line.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// Yukkuri.
    std::int32_t GetConditionType() const override;
    /// 117.
    std::int32_t GetEffectId() const override { return 117; }
    /// 226.
    std::int32_t GetSeId() const override { return 226; }
};
