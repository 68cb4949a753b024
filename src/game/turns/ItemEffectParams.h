#pragma once
// The stat changes and the condition of one consumption of a drug or food.

#include <cstdint>

struct ItemEffectParams {
    std::int32_t hp = 0;
    std::int32_t maxHp = 0;
    std::int32_t satiety = 0;
    std::int32_t maxSatiety = 0;
    std::int32_t strength = 0;
    std::int32_t maxStrength = 0;
    std::int32_t level = 0;
    /// Food: max satiety is raised even on a hungry stomach.
    std::uint8_t flags = 0;
};

struct ItemEffectCondition {
    enum : std::uint16_t { kTurnedBack = 0x04, kTurnedToDamage = 0x08 };
    std::int32_t kind = -1; ///< eConditionType; -1 none
    std::uint16_t flags = 0;
    std::int16_t turns = -1; ///< -1: the condition's own length
};
