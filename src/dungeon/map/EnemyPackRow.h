#pragma once
// The row an enemy pack adds to a floor's enemy list: Flandre, rank 1, as heavy as every row
// already listed together, so that about half of the floor's later enemies are hers.

#include "dungeon/FloorDesc.h"

#include <cstdint>
#include <vector>

/// The largest weight a row of the enemy list holds.
inline constexpr std::int32_t kMaxEnemyRowWeight = 65535;

/// The pack's row at the level for the list as it is (its weights summed wide and capped).
FloorEnemyRow EnemyPackRow(const std::vector<FloorEnemyRow>& rows, std::int32_t level);
