#pragma once
// The experience thresholds of the 99 levels shared by the leader, the partners, the
// level-up action and the head-up display: level L begins at entry L - 1.

#include <cstdint>

namespace ExperienceTable {

inline constexpr std::int32_t kMaxLevel = 99;
/// The most experience an actor may hold.
inline constexpr std::int32_t kMaxExperience = 9'999'999;

/// The experience at which the level begins; the level is clamped to 1..99 first.
std::int32_t ExperienceForLevel(std::int32_t level);
/// The level an experience total reaches: the count of thresholds at or below it (1 for a
/// negative total, 99 from 2,000,000 on).
std::int32_t LevelForExperience(std::int64_t experience);

} // namespace ExperienceTable
