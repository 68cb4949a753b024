#pragma once
// The small shared vocabulary of the floor map: cell types, terrain classes, room kinds,
// the eight directions, placement flags and grid points.

#include "game/objects/GridPoint.h"

#include <array>
#include <cstdint>

enum class eCellType : std::int32_t {
    None = 0,
    Floor = 1,
    Corridor = 2,
    Entrance = 3,
    Wall = 4,
    HardWall = 5,
    Impenetrable = 6,
    Water = 7,
    Fire = 8,
    Door = 9,
};

/// Indexes every floor object's passability table.
enum TerrainClass : std::int32_t {
    TerrainNone = 0,
    TerrainFloor = 1,
    TerrainWall = 2,
    TerrainHardWall = 3,
    TerrainBlocked = 4,
    TerrainWater = 5,
    TerrainFire = 6,
    TerrainFloorNextToWater = 7,
    TerrainFloorNextToFire = 8,
};
constexpr std::size_t kTerrainClassCount = 9;

/// A passability entry with this bit lets its object cut diagonally past a cell of the class;
/// any other bit lets it stand there.
constexpr std::uint32_t kPassDiagonalBit = 0x80000000u;

enum class eRoomType : std::int32_t { Normal = 0, MonsterHouse = 1, Shop = 2, BuriedTreasure = 3, Maze = 4, WaterMaze = 5 };

/// Occupant slots of a cell, one per floor object kind (actor, effect, item, landform).
constexpr std::size_t kObjectKindCount = 4;

/// Placement flags of every operation that puts a new object on a random room cell.
enum eRPFlags : std::uint32_t {
    WithoutShop = 1,
    WithoutMH = 2,
    WithoutDoor = 4,
    WithoutTreasure = 8,
    WithoutLandform = 16,
};

/// eDirectionType: N, NE, E, SE, S, SW, W, NW.
constexpr std::size_t kDirectionCount = 8;
constexpr std::array<GridPoint, kDirectionCount> kDirectionOffsets = {{
    {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1},
}};
