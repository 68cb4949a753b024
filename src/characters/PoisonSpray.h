#pragma once
// A poison Medicine sprays on one adjacent actor: a condition skill of its own name, condition,
// effect and line, shown slowly while she plays her spraying row.

#include "game/attacks/CConditionAttack.h"

#include <cstdint>

class PoisonSpray : public CConditionAttack {
public:
    struct Settings {
        std::int32_t typeId;
        std::int32_t condition;
        std::int32_t effectId;
        const char* line; ///< "%s" = the user's name
    };

    /// The spray's timing: the effect and the hit 0.8 s in, back to idle 1.2 s in.
    PoisonSpray(CDungeonMap* map, const Settings& settings);

    std::int32_t GetTypeId() const override { return settings_.typeId; }
    /// The condition skill's set-up, then scale 2 at centre offset (50, 0) and the line.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    std::int32_t GetConditionType() const override { return settings_.condition; }
    std::int32_t GetEffectId() const override { return settings_.effectId; }
    /// 39.
    std::int32_t GetSeId() const override { return 39; }
    /// She plays her spraying row (25) in place: no lunge.
    void AddSwingSteps(float time) override;

private:
    const Settings& settings_;
};
