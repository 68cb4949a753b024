#pragma once
// Who a drug's special rules apply to: actor kinds and states several drugs ask about.

#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"

#include <algorithm>

namespace DrugTargets {

inline constexpr std::uint32_t kRaceSpirit = 4;
inline constexpr std::int32_t kDevotedTeaDrinker = 168;
enum : std::int32_t { kChen = 4, kMedicine = 31, kNitori = 40, kYamame = 66 };

inline bool IsExtraBoss(const CActor& actor) { return actor.status.HasRace(kRaceExtraBoss); }
inline bool IsSealed(const CActor& actor) { return actor.conditions.IsActive(Silence); }
inline bool IsPoisonKind(const CActor& actor) { return actor.status.type == kMedicine || actor.status.type == kYamame; }
/// Free of both the extra-boss race and Silence: open to a drug's special rule.
inline bool IsOpen(const CActor& actor) { return !IsExtraBoss(actor) && !IsSealed(actor); }
/// Strength restored to its ceiling (the turn layer keeps it within the maximum).
inline std::int32_t RestoredStrength(const CActor& actor)
{
    return std::clamp(actor.status.maxStrength + actor.status.strengthBonus, 1, 15);
}

} // namespace DrugTargets
