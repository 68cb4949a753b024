#pragma once
// A possible death, queued on the turn loop by the hit that may have caused it; the death
// phase asks it whether the death stands.

#include <cstdint>

class CActor;

struct DeadInfo {
    CActor* victim = nullptr;
    CActor* killer = nullptr;    // null when none
    float time = 0;              // presentation time of the killing hit
    std::uint8_t visible = 0;
    std::int32_t causeKind = -1; // the killing hit's kind, or 9 no attacker, 11 starvation,
                                 // 12 exhaustion, 15 an equipped ability
    std::int32_t causeId = -1;   // the attack type id or the ability id
    std::uint8_t givesExperience = 1;
    std::uint8_t certain = 0;    // no revival is tried
};
