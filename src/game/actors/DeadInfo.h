#pragma once
// A possible death, queued on the turn loop by the hit that may have caused it; the death
// phase asks it whether the death stands.

#include <cstdint>

class CActor;

struct DeadInfo {
    /// Revive modes handed to the revive slot by an amulet's Dummy: reappear facing the
    /// reviver (bit 0), with the swap message (bit 1).
    static constexpr std::int32_t kReviveFaceReviver = 0x1;
    static constexpr std::int32_t kReviveSwapped = 0x2;

    /// Whether the death stands: a certain death does; else a Dummy amulet, a Phoenix, a
    /// condition (Revival) or the behaviour may save the victim. A standing death leaves the
    /// victim at 0 HP.
    bool ConfirmDeath(CActor& victim) const;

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
