#pragma once
// The description of the current floor, read from the floor's chunk. Plain fields; the
// reader that fills them belongs to the dungeon description.

#include "dungeon/LayerDesc.h"
#include "dungeon/WeightedValue.h"

#include <cstdint>
#include <string>
#include <vector>


struct FloorNpcRow {
    std::int32_t ActorType = 0;
    std::int32_t Rank = 0;
    std::int32_t Level = 0;
    std::int16_t X = -1, Y = -1; ///< -1, -1: a random room cell
    std::int32_t Kept = 0;
    std::uint32_t KeptUnsigned = 0;
};

struct FloorEnemyRow {
    std::int32_t ActorType = 0;
    std::int32_t Rank = 0;
    std::int32_t Level = 0;
    std::int16_t X = -1, Y = -1;
    std::int32_t Kept = 0;       ///< stored with the row, read by nothing
    std::int32_t Weight = 0;
    std::int32_t LastKept = 0;   ///< stored with the row, read by nothing
};

enum eMapType : std::int32_t { ProceduralMap = 0, FixedMap = 1 };

struct FloorDesc {
    std::int32_t ZoneId = -1;
    std::int32_t BgmId = 0;
    std::uint8_t FloorId = 0;
    std::string FloorName;        ///< at most 64 bytes
    std::uint8_t FloorType = 0;   ///< eFloorType: Normal, Boss, Stronghold
    std::uint8_t WallType = 0;    ///< eCellType that fills the interior before carving
    bool EnableDimness = false;
    bool EnableShadow = false;
    std::int32_t InitEnemyCount = 0;
    std::int32_t MaxEnemyCount = 0;
    std::int32_t EnemyPopInterval = 0;
    std::uint8_t MapType = ProceduralMap;
    bool EnableWaterway = true;
    bool EnableMiss = true;
    bool EnableDropItem = true;
    std::int16_t Width = 0, Height = 0;    ///< "map_size"
    std::int16_t PlayerX = -1, PlayerY = -1; ///< "player_point"
    std::vector<WeightedValue> Generators;
    std::vector<FloorNpcRow> Npcs;
    std::vector<FloorEnemyRow> Enemies; ///< mutable: rows are added during play
    std::int8_t MonsterHouseRate = -1, ShopRate = -1, TreasureRate = -1;
    std::vector<WeightedValue> MonsterHouseRateTable, ShopRateTable, TreasureRateTable;
    std::vector<LayerDesc> Layers;
    bool HasLevelElements = false;
    std::string LevelElements;
    std::vector<std::string> RoomTypes;
};
