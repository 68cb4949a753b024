#pragma once
// A virus Yamame spreads: a condition skill with its own name, condition, effect and line, its
// effect shown larger and higher on the target than a plain condition skill's.

#include "game/attacks/CConditionAttack.h"

#include <cstdint>

class VirusAttack : public CConditionAttack {
public:
    struct Settings {
        std::int32_t typeId;
        std::int32_t condition;
        std::int32_t effectId;
        const char* line; ///< "%s" = the user's name
    };

    VirusAttack(CDungeonMap* map, const Settings& settings) : CConditionAttack(map), settings_(settings) {}

    std::int32_t GetTypeId() const override { return settings_.typeId; }
    /// The condition skill's set-up, then scale 2 at centre offset (50, -30) and the line.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    std::int32_t GetConditionType() const override { return settings_.condition; }
    std::int32_t GetEffectId() const override { return settings_.effectId; }
    /// 39.
    std::int32_t GetSeId() const override { return 39; }

private:
    const Settings& settings_;
};
