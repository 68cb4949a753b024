#pragma once
// The title of every dungeon (Shift-JIS), by dungeon number: the route menu lists them and the
// result screen shows the run's.

#include <array>
#include <cstdint>

namespace DungeonTitleTable {

inline constexpr std::int32_t kCount = 13;

/// The dungeon's title; an empty text for a number outside 0..12.
const char* Title(std::int32_t dungeon);

} // namespace DungeonTitleTable
