#pragma once
// The ten item parameter tables, copied at start-up from the "Desc" table each chunk of the item
// description pack defines. Every lookup tolerates an absent table and an index out of range.

#include <cstdint>
#include <string>
#include <vector>

struct lua_State;

struct RankDesc {
    std::int16_t texType = 0;
    std::int16_t growthStart = 0;
    std::int32_t buyPrice = 0;
    std::int32_t sellPrice = 0;
    std::int32_t strikeFlags = 0; ///< eWeponFlags
    std::vector<std::int16_t> fixedAbilities;   ///< at most 16
    std::vector<std::int16_t> initialAbilities; ///< at most 3
    std::int32_t heldSprite = -1;
    std::uint32_t heldSpriteColor = 0; ///< ARGB
    std::int32_t strikeValueA = -1;
    std::int32_t strikeEffect = -1;
    std::uint32_t strikeEffectColor = 0; ///< ARGB
    std::int32_t strikeValueB = -1;
};

/// Weapons and shields share the layout.
struct WeaponDesc {
    std::int32_t rankCount = 0;
    std::uint8_t correctionBase = 0;
    std::uint8_t correctionStep = 0;
    bool growth = false;
    std::uint8_t baseSlots = 0;
    std::uint16_t pricePerLevel = 0;
    std::uint16_t pricePerCorrection = 0;
    std::vector<RankDesc> ranks;
};
using ShieldDesc = WeaponDesc;

struct AmuletDesc {
    std::int8_t initialCount = 0;
    std::vector<std::int16_t> initialAbilities;
    std::uint8_t slotGroups[4] = {};
    std::int8_t field7 = 0;
    std::int16_t field8 = 0;
    std::int32_t buyPrice = 0;
    std::int32_t sellPrice = 0;
    std::vector<std::int16_t> fixedAbilities; ///< at most 10
};

struct PriceRow {
    std::int32_t buy = 0;
    std::int32_t sell = 0;
};

/// Food, drugs, cards and tags share the layout.
struct FoodDesc {
    std::int8_t priceRowCount = 0;
    std::uint8_t field2 = 0;
    std::uint16_t useFlags = 0; ///< eItemUseFlags
    std::vector<PriceRow> prices;
    std::vector<std::int16_t> abilities; ///< at most 3; also the capacity
};
using DrugDesc = FoodDesc;
using CardDesc = FoodDesc;
using TagDesc = FoodDesc;

struct SukimaDesc {
    std::int32_t buyPrice = 0;
    std::int32_t sellPrice = 0;
    std::int16_t buyPerPlace = 0;
    std::int16_t sellPerPlace = 0;
    std::int32_t flags = 0; ///< eSukimaFlags
    std::vector<std::int16_t> abilities; ///< never read: always empty
};

struct AbilityDesc {
    std::int32_t buyPrice = 0;
    std::int32_t sellPrice = 0;
    std::int16_t maxCount = 0;
    std::uint16_t flags = 0; ///< eOrbFlags
    std::vector<std::int16_t> exclusions; ///< at most 4
};

struct OtherDesc {
    std::int32_t buyPrice = 0;
    std::int32_t sellPrice = 0;
    std::int32_t useFlags = 0;
};

/// The chunks of the pack, in order, and their record counts.
enum eItemDescChunk : std::int32_t {
    kWeaponChunk, kShieldChunk, kAmuletChunk, kFoodChunk, kDrugChunk, kCardChunk, kTagChunk, kSukimaChunk,
    kAbilityChunk, kOtherChunk, kItemDescChunks
};
inline constexpr std::int32_t kItemDescRecords[kItemDescChunks] = {28, 25, 58, 14, 24, 41, 22, 15, 203, 24};

/// Fills the table of the chunk (0..9) from the global "Desc" of the state in which the chunk has
/// just run; false, with a message naming the chunk and the field, when "Desc", a list, a
/// sub-table or a rank row is missing (the chunk's table is then left absent). Any other chunk
/// number does nothing and answers true.
bool LoadItemDescTable(std::int32_t chunk, lua_State* state);
/// Frees every table; absent ones are skipped.
void FreeItemDescTables();
/// Whether the chunk's table is present.
bool HasItemDescTable(std::int32_t chunk);
/// The message of the last refused chunk (empty when none).
const std::string& LastItemDescError();

/// The record, or null when the table is absent or the index is out of range (compared unsigned).
const WeaponDesc* GetWeaponDesc(std::int32_t kind);
const ShieldDesc* GetShieldDesc(std::int32_t kind);
const AmuletDesc* GetAmuletDesc(std::int32_t kind);
const FoodDesc* GetFoodDesc(std::int32_t kind);
const DrugDesc* GetDrugDesc(std::int32_t kind);
const CardDesc* GetCardDesc(std::int32_t kind);
const TagDesc* GetTagDesc(std::int32_t kind);
const SukimaDesc* GetSukimaDesc(std::int32_t kind);
const AbilityDesc* GetAbilityDesc(std::int32_t id);
const OtherDesc* GetOtherDesc(std::int32_t kind);
/// The texture type of a kind's rank row; 0 when the table, the kind or the row is missing.
std::int32_t GetWeaponTexType(std::int32_t kind, std::int32_t rank);
std::int32_t GetShieldTexType(std::int32_t kind, std::int32_t rank);
