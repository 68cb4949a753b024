#pragma once
// A monster house as the dungeon's "MonsterHouseTable" describes it.

#include "dungeon/DropRow.h"

#include <cstdint>
#include <string>
#include <vector>

struct CountRange {
    std::int16_t Min = 0, Max = 0;
};

/// How many enemies a monster house of an area between MinArea and MaxArea cells gets.
struct AreaEnemyCount {
    std::int16_t MinArea = 0, MaxArea = 0;
    std::int16_t Min = 0, Max = 0;
};

struct MonsterHouseEnemy {
    std::uint8_t ActorType = 0, Rank = 0, Level = 0, Weight = 0;
};

struct MonsterHouseRecord {
    std::string EnterMessage; ///< at most 255 bytes
    std::int32_t BgmId = 0;
    CountRange EnemyCount;
    std::vector<AreaEnemyCount> EnemyCountTable;
    std::vector<MonsterHouseEnemy> Enemies;
    CountRange ItemCount;
    std::vector<DropRow> Items;
    CountRange TrapCount;
    std::vector<DropRow> Traps;
    CountRange LandformCount;
    std::vector<DropRow> Landforms;
};
