#pragma once
// The dungeon-wide description read from chunk 0 of a dungeon's script pack. Plain fields;
// the reader that fills them belongs to the dungeon description.

#include "dungeon/DropRow.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct RoomRateRow {
    std::uint8_t RecordIndex = 0;
    std::uint8_t Weight = 0;
    std::uint8_t First = 0, Last = 0; ///< floor band, numbered from 1
};

struct FloorScriptRow {
    std::int16_t First = 0, Last = 0;
    std::int32_t Chunk = 0;
};

struct DungeonDesc {
    static constexpr std::size_t kBasketTables = 6;

    std::string TitleName;            ///< at most 64 bytes
    bool EnableItemTakeIn = false;
    bool UnidentifiedItem = false;
    std::int32_t FloorCount = 0;
    std::uint16_t IdentifiedCategories = 0; ///< bit 1 << eItemCategory
    std::uint8_t EquipCurseRate = 0;        ///< percent
    std::int8_t MonsterHouseRate = -1, ShopRate = -1, TreasureRate = -1; ///< -1 unset
    std::vector<RoomRateRow> MonsterHouseRateTable, ShopRateTable, TreasureRateTable;
    std::vector<FloorScriptRow> FloorScriptTable;
    std::array<std::vector<DropRow>, kBasketTables> BasketTables;
};
