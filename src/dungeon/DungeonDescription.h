#pragma once
// The description of the current dungeon, read from its script pack: the dungeon-wide
// description (chunk 0), the current floor's description (one chunk per floor), the drop
// counts and drop tables, the weather baskets and the monster-house, shop and treasure
// records, with the weighted picks over them. It also holds the dungeon's two sprite banks.

#include "dungeon/DropRange.h"
#include "dungeon/DropRow.h"
#include "dungeon/DungeonDesc.h"
#include "dungeon/FloorDesc.h"
#include "dungeon/MonsterHouseRecord.h"
#include "dungeon/ShopRecord.h"
#include "dungeon/TreasureRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DescriptionReader;
class ScriptManager;

namespace Kavra {
class CTexCacheContainer;
class CTexCache;
namespace FileArchiver { class KaArchiveManager; }
namespace Random { class IKavraRandomGenerator; }
} // namespace Kavra

struct DungeonDescription {
    /// Drop categories, in the order of the six drop tables.
    enum DropCategory : std::size_t { Items, Money, Power, FriendSpells, Traps, Landforms, kDropCategories };
    static constexpr std::int32_t kDungeonCount = 13;
    static constexpr std::int32_t kGeneratorCount = 11;
    static constexpr std::int32_t kMaxMapSide = 127;
    /// The most cells a floor's tile layers may cover together (layers x width x height), and
    /// its room layouts likewise: 16 layers of the largest map, some 30 MB of tiles.
    static constexpr std::int64_t kMaxFloorTiles = 262144;
    /// The smallest map on which a generator, on every seed, lays out rooms it joins: below
    /// this the spirals lay out no room at all and the partitions leave rooms out.
    struct GeneratedSize {
        std::int32_t Width, Height;
    };
    static constexpr GeneratedSize kMinGeneratedSize[kGeneratorCount] = {
        {8, 8}, {8, 8}, {16, 8}, {16, 12}, {22, 20}, {20, 16}, {26, 20}, {38, 24}, {38, 24}, {8, 8}, {8, 8},
    };
    static constexpr std::size_t kNameLimit = 64;
    static constexpr std::size_t kEnterMessageLimit = 255;
    /// Landform kinds of the six weather baskets, in the order of the basket tables.
    static constexpr std::int32_t kFirstBasketLandform = 16;

    DungeonDescription();
    ~DungeonDescription();
    DungeonDescription(const DungeonDescription&) = delete;
    DungeonDescription& operator=(const DungeonDescription&) = delete;

    /// The script pack of a dungeon number ("dungeon00.spk" ...); empty outside 0 to 12.
    static std::string ScriptPackName(std::int32_t dungeon);
    /// The sprite bank of a dungeon number (dungeon 12 uses "dungeon06.cat"); empty outside 0 to 12.
    static std::string SpriteBankName(std::int32_t dungeon);

    /// Opens the dungeon's pack and banks and reads chunk 0 on the scripts' state. False, with
    /// LastError naming pack, chunk and field, when the number is outside 0 to 12, the pack does
    /// not open, or chunk 0 does not compile, fails, holds a refused value or takes its load
    /// past its time or its rows (ScriptLoad); nothing read stays.
    bool Load(ScriptManager& scripts, std::int32_t dungeon);
    /// The interface texture set (the common bank's entry 0; the condition icons are its
    /// textures 5 to 7), held from Load until the description goes; null when it did not load.
    Kavra::CTexCache* InterfaceTextures() const { return interfaceTextures_; }
    /// The common sprite bank ("dungeon_common.cat") once loaded, or null.
    Kavra::CTexCacheContainer* CommonBank() const { return commonBank_.get(); }
    /// The current zone's texture set (the dungeon bank's entry of the floor's zone: texture 0
    /// water, the layers' tilesets at their texture ids); null when none is held.
    Kavra::CTexCache* ZoneTextures() const { return zoneTextures_; }
    /// Reads the floor's chunk (floor index from 0) and takes the zone texture. False, with
    /// LastError, when the chunk is missing, does not compile, fails, holds a refused value or
    /// takes its load past its rows; the floor is then left cleared.
    bool LoadFloor(std::int32_t floorIndex);
    /// Empties the floor's lists, texts and per-floor drop lists (scalar fields stay).
    void ClearFloor();
    /// The chunk of a floor index: index + 1 unless the last "floor_script_table" row whose
    /// band holds the floor names another.
    std::int32_t ResolveFloorChunk(std::int32_t floorIndex) const;
    /// For the basket landform kinds 16 to 21, appends the rows of the matching weather basket
    /// table whose band holds the current floor; other kinds append nothing.
    void GetBasketRows(std::int32_t landformKind, std::vector<const DropRow*>& out) const;
    /// The record at the index, or null outside 0 .. count-1.
    const MonsterHouseRecord* GetMonsterHouse(std::int32_t index) const;
    /// Where the current floor's scripts come from: "<pack> chunk <n>, floor <f>".
    std::string FloorPlace() const;
    /// Why the last Load or LoadFloor failed; empty after a success.
    const std::string& LastError() const { return error_; }

    // ---- Picks; every draw goes through the given generator ----
    /// The floor's eGenerateType: a weighted pick of "generator", else (no rows, or every
    /// weight 0) Next mod 11.
    std::int32_t ChooseGenerator(Kavra::Random::IKavraRandomGenerator& random) const;
    /// The drop count of a category (0 to 5) from its first range whose band holds the floor; 0 for none.
    std::int32_t GetDropCount(std::int32_t category, Kavra::Random::IKavraRandomGenerator& random) const;
    /// Whether the floor gets the feature room: the floor's rate when set, else the dungeon's, else never.
    bool RollMonsterHouse(Kavra::Random::IKavraRandomGenerator& random) const;
    bool RollShop(Kavra::Random::IKavraRandomGenerator& random) const;
    bool RollTreasure(Kavra::Random::IKavraRandomGenerator& random) const;
    /// A monster-house record index, or -1.
    std::int32_t PickMonsterHouseIndex(Kavra::Random::IKavraRandomGenerator& random) const;
    /// A shop record, or null.
    const ShopRecord* PickShopRecord(Kavra::Random::IKavraRandomGenerator& random) const;
    /// A treasure record, or null.
    const TreasureRecord* PickTreasureRecord(Kavra::Random::IKavraRandomGenerator& random) const;
    /// Whether a monster house could be made on this floor; draws nothing.
    bool CanHaveMonsterHouse() const;

    DungeonDesc Dungeon;
    FloorDesc Floor;
    /// The current floor numbered from 1 (floor index + 1); 0 before the first floor.
    std::int32_t FloorNumber = 0;
    std::array<std::vector<DropRange>, kDropCategories> DropRanges;
    std::array<std::vector<DropRow>, kDropCategories> DropTables;
    /// Per floor: the rows of each drop table whose band holds the current floor, in table order.
    std::array<std::vector<const DropRow*>, kDropCategories> FloorDrops;
    std::vector<MonsterHouseRecord> MonsterHouses;
    std::vector<ShopRecord> Shops;
    std::vector<TreasureRecord> Treasures;

private:
    bool Fail(const std::string& message);
    /// Runs a chunk of the pack; `floor` (from 1) names the floor a floor chunk is read for.
    bool RunChunk(std::int32_t chunk, std::int32_t floor);
    void ReadDungeonTables(DescriptionReader& reader);
    void ReadFloorTable(DescriptionReader& reader);
    void CheckFloorScriptRows(DescriptionReader& reader) const;
    void BuildFloorDrops();
    void ResetDungeon();
    bool RollRate(std::int8_t floorRate, std::int8_t dungeonRate, Kavra::Random::IKavraRandomGenerator& random) const;
    std::int32_t PickRecordIndex(const std::vector<WeightedValue>& floorTable, const std::vector<RoomRateRow>& dungeonTable,
                                 std::size_t count, Kavra::Random::IKavraRandomGenerator& random) const;

    ScriptManager* scripts_ = nullptr;
    std::string packName_;
    std::string bankName_;
    std::unique_ptr<Kavra::FileArchiver::KaArchiveManager> pack_;
    std::unique_ptr<Kavra::CTexCacheContainer> commonBank_;
    std::unique_ptr<Kavra::CTexCacheContainer> dungeonBank_;
    Kavra::CTexCache* interfaceTextures_ = nullptr; ///< the common bank's entry 0, one reference held
    std::int32_t zoneTexture_ = -1; ///< the zone texture taken from the dungeon bank, -1 none
    Kavra::CTexCache* zoneTextures_ = nullptr; ///< that entry
    std::string error_;
};
