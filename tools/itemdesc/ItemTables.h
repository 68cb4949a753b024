#pragma once
// The item content as the UTF-8 tables of content/items/ give it: the parameters of every kind,
// the ability table and the texts. Read once, checked, then written as the item description
// pack's ten chunks and the text pack's fourteen entries.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace itemdesc {

struct RankRow {
    std::int32_t growthStart = 0, buy = 0, sell = 0;
    std::vector<std::int32_t> fixed, initial;
    std::string strike; // eWeponFlags names joined by '|', empty for none
    std::int32_t texture = 0, heldSprite = -1, strikeEffect = -1;
};

struct EquipmentRow {
    std::string name;
    bool growth = false;
    std::int32_t correctionBase = 0, correctionStep = 0, pricePerLevel = 0, pricePerCorrection = 0, slots = 0;
    std::vector<RankRow> ranks;
};

struct AmuletRow {
    std::string name;
    std::int32_t initialCount = 0;
    std::vector<std::int32_t> initial;
    std::array<std::int32_t, 4> groups{};
    std::int32_t buy = 0, sell = 0;
    std::vector<std::int32_t> fixed;
};

struct ConsumableRow {
    std::string name;
    std::int32_t buy = 0, sell = 0;
    std::vector<std::int32_t> abilities;
    std::string use;
};

struct SukimaRow {
    std::string name;
    std::int32_t buy = 0, sell = 0, buyPerPlace = 0, sellPerPlace = 0;
    std::string flags;
};

struct AbilityRow {
    std::string name;
    std::int32_t buy = 0, sell = 0;
    std::vector<std::int32_t> exclusions;
    std::int32_t maxCount = 0;
    std::string flags;
};

struct OtherRow {
    std::string name;
    std::int32_t buy = 0, sell = 0;
    std::string use;
};

struct TextRow {
    std::string name, reading, description; // UTF-8; the description's "\n" already a line break
};

struct ItemTables {
    std::vector<EquipmentRow> weapons, shields;
    std::vector<AmuletRow> amulets;
    std::vector<ConsumableRow> food, drugs, cards, tags;
    std::vector<SukimaRow> sukima;
    std::vector<AbilityRow> abilities;
    std::vector<OtherRow> other;
    std::array<std::vector<TextRow>, 14> texts; ///< by category
};

/// The kinds of each category (0..13).
inline constexpr std::array<std::int32_t, 14> kKindCounts = {28, 25, 58, 14, 24, 41, 22, 15, 203, 24, 22, 2, 1, 2};

/// Reads every table of the folder. Throws std::runtime_error naming the file and line of a row
/// that is malformed, out of order, out of range, or missing.
ItemTables ReadItemTables(const std::string& folder);

/// The ten Lua chunks (UTF-8) that set "Desc" for the tables, in chunk order.
std::vector<std::string> ItemDescChunks(const ItemTables& tables);

/// The fourteen entries of the text pack (Shift-JIS): per category, records separated by 0x1E,
/// fields (name, reading, description) by 0x1F. Throws std::runtime_error for a text without a
/// Shift-JIS form.
std::vector<std::vector<std::uint8_t>> ItemTextEntries(const ItemTables& tables);

} // namespace itemdesc
