/*
 * Builds an enemy row in which only the weight depends on the list, which stays unchanged.
 */
#include "dungeon/map/EnemyPackRow.h"

#include <algorithm>

namespace {

constexpr std::int32_t kPackActorType = 9; // Flandre
constexpr std::int32_t kPackRank = 1;
constexpr std::int32_t kPackKeptValue = 4;

} // namespace

FloorEnemyRow EnemyPackRow(const std::vector<FloorEnemyRow>& rows, std::int32_t level)
{
    std::int64_t weight = 0;
    for (const FloorEnemyRow& row : rows)
        weight += row.Weight;
    FloorEnemyRow pack;
    pack.ActorType = kPackActorType;
    pack.Rank = kPackRank;
    pack.Level = level;
    pack.X = -1;
    pack.Y = -1;
    pack.Kept = kPackKeptValue;
    // Weights 100, 250 and 50 give 400, a sum of 70000 is cut to 65535, and an empty list gives 0.
    pack.Weight = static_cast<std::int32_t>(std::clamp<std::int64_t>(weight, 0, kMaxEnemyRowWeight));
    pack.LastKept = -1;
    return pack;
}
