// The readers of the dungeon's description chunks: chunk 0's dungeon-wide tables and a
// floor chunk's "FloorDesc", field by field with the types' defaults.
#include "dungeon/DungeonDescription.h"

#include "app/LuaHelpers.h"
#include "app/ScriptLoad.h"
#include "dungeon/DescriptionReader.h"
#include "dungeon/FixedLayoutEntries.h"

#include <lua.hpp>

#include <algorithm>
#include <functional>

namespace {

// Both name lists follow the order of DropCategory, since one index selects the global table, the
// key inside DropRangeTable and the vector that is filled. The spellings differ between the two
// lists, so neither can be derived from the other.
constexpr const char* kDropTableNames[DungeonDescription::kDropCategories] = {
    "ItemDropTable", "MoneyTable", "PowerTable", "FriendSpellTable", "TrapTable", "LandformTable"};
constexpr const char* kDropRangeKeys[DungeonDescription::kDropCategories] = {
    "items", "money", "power", "friendSpell", "traps", "landform"};
// The position is the basket number GetBasketRows computes: entry 0 serves landform kind 16 and
// entry 5 kind 21.
constexpr const char* kBasketTableNames[DungeonDesc::kBasketTables] = {
    "ClearSkyBasketTable", "CloudyBasketTable", "StormTable", "RainyTable", "BrightSkyTable", "MistyRainTable"};
// Bit 1 << eItemCategory of each "identified_*" key.
struct IdentifiedKey {
    const char* key;
    std::uint16_t bit;
};
// Categories without a key here cannot be marked from a script; all six keys together give the
// mask 0x1F4.
constexpr IdentifiedKey kIdentifiedKeys[] = {
    {"identified_amulet", 1 << 2}, {"identified_drug", 1 << 4},   {"identified_card", 1 << 5},
    {"identified_tag", 1 << 6},    {"identified_sukima", 1 << 7}, {"identified_orb", 1 << 8},
};
// Stored as a signed byte this becomes -1, the unset mark that RollRate tests for.
constexpr std::int64_t kUnsetRate = 255;
constexpr std::int64_t kLastCellType = 9; // Door
constexpr std::uint8_t kFixedMap = 1;      // eMapType FixedMap

// Names a row the way the script's author counts it, from 1: "FloorDesc.layers" and 2 give
// "FloorDesc.layers[2]".
std::string Indexed(const std::string& field, std::int32_t index)
{
    return field + "[" + std::to_string(index) + "]";
}

// Calls row(field of the row) for each table row of the list under `key` of the table on top.
void ForEachRow(DescriptionReader& reader, const char* key, const std::string& field,
                const std::function<void(const std::string&)>& row)
{
    // An absent list is allowed and calls nothing; a value of another type has been refused by the
    // push.
    if (!reader.PushTableField(key, field))
        return;
    // A list refused for its length reads as empty, so the loop does not start.
    const std::int32_t length = reader.ListLength(field);
    // Stops at the first refusal, as the whole load is thrown away then and only the first message
    // is kept.
    for (std::int32_t i = 1; i <= length && !reader.Failed(); ++i) {
        const std::string rowField = Indexed(field, i);
        if (reader.PushTableElement(i, rowField)) {
            // The row's table is on top during the call. The callback must leave the stack as it
            // found it, or the Pop below would remove the wrong value.
            row(rowField);
            reader.Pop();
        }
    }
    reader.Pop();
}

// The same for a global list.
void ForEachGlobalRow(DescriptionReader& reader, const char* name,
                      const std::function<void(const std::string&)>& row)
{
    if (!reader.PushGlobalTable(name))
        return;
    const std::int32_t length = reader.ListLength(name);
    // Rows are numbered from 1 as in Lua, and a nil element is passed over without a call.
    for (std::int32_t i = 1; i <= length && !reader.Failed(); ++i) {
        const std::string rowField = Indexed(name, i);
        if (reader.PushTableElement(i, rowField)) {
            row(rowField);
            reader.Pop();
        }
    }
    reader.Pop();
}

// Elements 1 and 2 of the pair at element `index` of the row on top; false when it is absent.
bool ReadElementPair(DescriptionReader& reader, std::int32_t index, const std::string& field, std::int64_t& a,
                     std::int64_t& b)
{
    // On false the caller's a and b are untouched, so their starting values act as the defaults. A
    // value that is not a table is refused as well.
    if (!reader.PushTableElement(index, field))
        return false;
    a = reader.Element(1, 0);
    b = reader.Element(2, 0);
    reader.Pop();
    return true;
}

// A {min, max} field of the table on top; a missing required pair is refused.
CountRange ReadCountField(DescriptionReader& reader, const char* key, const std::string& field, bool required)
{
    CountRange range;
    // A field of the wrong type is refused by the push itself. The "missing" refusal below then
    // has no effect, because the first one is kept, so that word reaches the user only for nil.
    if (reader.PushTableField(key, field)) {
        range.Min = static_cast<std::int16_t>(reader.Element(1, 0));
        range.Max = static_cast<std::int16_t>(reader.Element(2, 0));
        reader.Pop();
    } else if (required) {
        reader.Refuse(field, "missing");
    }
    return range;
}

// A rate field: a whole number stored as a signed byte; absent or of another kind is unset.
std::int8_t ReadRate(DescriptionReader& reader, const char* key)
{
    // Integral leaves the 255 in place when there is no whole number, and the casts make it -1. A
    // rate of 30 stays 30, while 200 turns into -56, which RollRate also takes as unset.
    std::int64_t rate = kUnsetRate;
    reader.Integral(key, rate);
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(rate));
}

// Runs the "ConditionalItems" rule c; false when the rule answers false or nil. A rule that is
// not named, not a function, fails or never returns is refused with the chunk it is read for.
bool ConditionHolds(DescriptionReader& reader, std::int64_t condition, const std::string& field)
{
    // The rule is found in two steps: the number selects a name in the ConditionalItems table, and
    // the name selects a global function. Each exit must pop what was pushed so far, because the
    // caller goes on reading the drop row that lies beneath.
    lua_State* state = reader.State();
    LuaRawGlobal(state, "ConditionalItems");
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        reader.Refuse(field, "no ConditionalItems table names its rule");
        return false;
    }
    lua_rawgeti(state, -1, static_cast<int>(condition));
    // The exact type is compared because lua_isstring would also accept a number.
    if (lua_type(state, -1) != LUA_TSTRING) {
        lua_pop(state, 2);
        reader.Refuse(field, "ConditionalItems[" + std::to_string(condition) + "] names no rule");
        return false;
    }
    // Copied before the pop, since Lua guarantees the characters only while the string is on the
    // stack.
    const std::string name = lua_tostring(state, -1);
    lua_pop(state, 2);
    LuaRawGlobal(state, name.c_str());
    if (!lua_isfunction(state, -1)) {
        lua_pop(state, 1);
        reader.Refuse(field, "the rule \"" + name + "\" is not a function");
        return false;
    }
    std::string why;
    if (!LuaProtectedCall(state, 0, 1, ScriptCall::Rule, &why)) {
        // Rules that each keep their own bound can still spend the load's time together: the
        // chunk is refused, not the rule that happened to run last.
        if (std::string spent; ScriptLoad::CurrentPastTime(spent))
            reader.RefuseChunk(spent);
        else
            reader.Refuse(field, "the rule \"" + name + "\" fails: " + why);
        return false;
    }
    // Lua counts everything but false and nil as true, so a rule that answers 0 holds.
    const bool holds = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
    return holds;
}

// A negative weight would shift the band of every later row of the pick.
void RefuseNegativeWeight(DescriptionReader& reader, const std::string& field, std::int64_t weight)
{
    // With weights 5, -3 and 4 the total is 6, the first band is 1 to 5 and the third starts again
    // at 3, so the bands overlap and the third row loses part of its share.
    if (weight < 0)
        reader.Refuse(field, "the pick weight " + std::to_string(weight) + " is negative");
}

// A drop row from the table on top: {category, kind, weight, {min, max}, {first, last}, condition}.
DropRow ReadDropRow(DescriptionReader& reader, const std::string& field)
{
    DropRow row;
    row.Category = static_cast<std::uint8_t>(reader.Element(1, 0));
    row.Kind = static_cast<std::uint8_t>(reader.Element(2, 0));
    row.Weight = static_cast<std::int16_t>(reader.Element(3, 0));
    // Tested after narrowing to 16 bits, so a weight of 40000, which is stored as -25536, is
    // refused too.
    RefuseNegativeWeight(reader, field, row.Weight);
    std::int64_t a = 0, b = 0;
    if (ReadElementPair(reader, 4, field, a, b)) {
        row.Min = static_cast<std::int16_t>(a);
        row.Max = static_cast<std::int16_t>(b);
    }
    // A row without this pair keeps the band 0 to 0, which BandHolds accepts for every floor.
    if (ReadElementPair(reader, 5, field, a, b)) {
        row.First = static_cast<std::int16_t>(a);
        row.Last = static_cast<std::int16_t>(b);
    }
    // The condition is optional: a row of five elements applies without asking a rule.
    if (reader.Length() > 5) {
        row.Condition = static_cast<std::int32_t>(reader.Element(6, 0));
        // The rule is asked once, now: its answer holds for the whole visit.
        if (row.Condition > 0 && !ConditionHolds(reader, row.Condition, field))
            row.Weight = 0;
    }
    return row;
}

void ReadDropRows(DescriptionReader& reader, const char* key, const std::string& field, std::vector<DropRow>& out)
{
    // Appends to what the list holds. A row that was refused halfway is appended as well, which
    // does no harm because Load empties the tables after a refusal.
    ForEachRow(reader, key, field, [&](const std::string& rowField) { out.push_back(ReadDropRow(reader, rowField)); });
}

void ReadGlobalDropRows(DescriptionReader& reader, const char* name, std::vector<DropRow>& out)
{
    ForEachGlobalRow(reader, name, [&](const std::string& rowField) { out.push_back(ReadDropRow(reader, rowField)); });
}

void ReadRoomRateTable(DescriptionReader& reader, const char* key, std::vector<RoomRateRow>& out)
{
    // Each row is {record index, weight, {first, last}}. The index counts from 0 and is compared
    // with the number of records only when a pick is made.
    ForEachRow(reader, key, std::string("DungeonDesc.") + key, [&](const std::string& rowField) {
        RoomRateRow row;
        row.RecordIndex = static_cast<std::uint8_t>(reader.Element(1, 0));
        row.Weight = static_cast<std::uint8_t>(reader.Element(2, 0));
        std::int64_t first = 0, last = 0;
        // The result can be ignored: without a pair both numbers stay 0, and the row then applies
        // to every floor.
        ReadElementPair(reader, 3, rowField, first, last);
        row.First = static_cast<std::uint8_t>(first);
        row.Last = static_cast<std::uint8_t>(last);
        out.push_back(row);
    });
}

void ReadWeightedValues(DescriptionReader& reader, const char* key, const std::string& field,
                        std::vector<WeightedValue>& out)
{
    ForEachRow(reader, key, field, [&](const std::string& rowField) {
        // Each row is {value, weight}. There is no floor band, so the same reader serves floor
        // tables and a shop's item counts.
        out.push_back({static_cast<std::int16_t>(reader.Element(1, 0)), static_cast<std::int16_t>(reader.Element(2, 0))});
        RefuseNegativeWeight(reader, rowField, out.back().Weight);
    });
}

void ReadDungeonDesc(DescriptionReader& reader, DungeonDesc& desc)
{
    // A pack without this table is accepted and keeps the defaults of DungeonDesc, whereas a floor
    // chunk without FloorDesc is refused.
    if (!reader.PushGlobalTable("DungeonDesc"))
        return;
    reader.Text("title_name", "DungeonDesc.title_name", desc.TitleName, DungeonDescription::kNameLimit);
    desc.EnableItemTakeIn = reader.Boolean("enable_item_take_in", false);
    desc.UnidentifiedItem = reader.Boolean("unidentified_item", false);
    desc.FloorCount = static_cast<std::int32_t>(reader.Number("floor_count", 0));
    // Cleared first because the loop only adds bits. With drugs and cards identified the mask is
    // 16 + 32 = 48.
    desc.IdentifiedCategories = 0;
    for (const IdentifiedKey& key : kIdentifiedKeys)
        if (reader.Boolean(key.key, false))
            desc.IdentifiedCategories |= key.bit;
    std::int64_t curse = 0;
    // The 0 set above remains when the field is absent or is not a whole number.
    reader.Integral("equip_curse_rate", curse);
    desc.EquipCurseRate = static_cast<std::uint8_t>(curse);
    desc.MonsterHouseRate = ReadRate(reader, "monsterhouse_rate");
    desc.ShopRate = ReadRate(reader, "shop_rate");
    desc.TreasureRate = ReadRate(reader, "treasure_rate");
    ReadRoomRateTable(reader, "monsterhouse_rate_table", desc.MonsterHouseRateTable);
    ReadRoomRateTable(reader, "shop_rate_table", desc.ShopRateTable);
    ReadRoomRateTable(reader, "treasure_rate_table", desc.TreasureRateTable);
    // Each row is {{first, last}, chunk}. A row without a chunk number reads as 0, which
    // CheckFloorScriptRows refuses after the tables are read.
    ForEachRow(reader, "floor_script_table", "DungeonDesc.floor_script_table", [&](const std::string& rowField) {
        FloorScriptRow row;
        std::int64_t first = 0, last = 0;
        ReadElementPair(reader, 1, rowField, first, last);
        row.First = static_cast<std::int16_t>(first);
        row.Last = static_cast<std::int16_t>(last);
        row.Chunk = static_cast<std::int32_t>(reader.Element(2, 0));
        desc.FloorScriptTable.push_back(row);
    });
    reader.Pop();
}

// Expects the record's table on top of the stack and leaves it there for the caller to pop. The
// counts of enemies, items and traps must be given; the landform count and the lists may be
// absent.
MonsterHouseRecord ReadMonsterHouse(DescriptionReader& reader, const std::string& field)
{
    MonsterHouseRecord record;
    reader.Text("enter_msg", field + ".enter_msg", record.EnterMessage, DungeonDescription::kEnterMessageLimit);
    record.BgmId = static_cast<std::int32_t>(reader.Number("bgm_id", 0));
    record.EnemyCount = ReadCountField(reader, "enemy_count", field + ".enemy_count", true);
    // Each row is {{least area, greatest area}, {min, max}}; a missing pair keeps the defaults of
    // AreaEnemyCount.
    ForEachRow(reader, "enemy_count_table", field + ".enemy_count_table", [&](const std::string& rowField) {
        AreaEnemyCount row;
        std::int64_t a = 0, b = 0;
        if (ReadElementPair(reader, 1, rowField, a, b)) {
            row.MinArea = static_cast<std::int16_t>(a);
            row.MaxArea = static_cast<std::int16_t>(b);
        }
        if (ReadElementPair(reader, 2, rowField, a, b)) {
            row.Min = static_cast<std::int16_t>(a);
            row.Max = static_cast<std::int16_t>(b);
        }
        record.EnemyCountTable.push_back(row);
    });
    ForEachRow(reader, "enemys", field + ".enemys", [&](const std::string&) {
        // The four elements go by position into the members of the enemy row, each cut to one
        // byte, so 256 would be stored as 0.
        record.Enemies.push_back({static_cast<std::uint8_t>(reader.Element(1, 0)),
                                  static_cast<std::uint8_t>(reader.Element(2, 0)),
                                  static_cast<std::uint8_t>(reader.Element(3, 0)),
                                  static_cast<std::uint8_t>(reader.Element(4, 0))});
    });
    record.ItemCount = ReadCountField(reader, "item_count", field + ".item_count", true);
    ReadDropRows(reader, "items", field + ".items", record.Items);
    record.TrapCount = ReadCountField(reader, "trap_count", field + ".trap_count", true);
    ReadDropRows(reader, "traps", field + ".traps", record.Traps);
    record.LandformCount = ReadCountField(reader, "landform_count", field + ".landform_count", false);
    ReadDropRows(reader, "landforms", field + ".landforms", record.Landforms);
    return record;
}

LayerDesc ReadLayer(DescriptionReader& reader, std::size_t textLimit)
{
    LayerDesc layer;
    layer.Priority = static_cast<std::int32_t>(reader.Number("priority", 0));
    layer.Visible = reader.Boolean("visibility", false);
    layer.TextureId = static_cast<std::int32_t>(reader.Number("texture_id", 0));
    layer.BlendMode = static_cast<std::uint8_t>(reader.Number("blend_mode", 0));
    // HasTiles tells an absent text from an empty one, which lets CheckFixedTexts give each its
    // own message. The limit keeps an overlong text from being copied whole.
    layer.HasTiles = reader.WholeText("base64str", layer.Base64Tiles, textLimit);
    return layer;
}

// A {a, b} field of FloorDesc that must be present.
bool ReadRequiredPair(DescriptionReader& reader, const char* key, std::int16_t& a, std::int16_t& b)
{
    const std::string field = std::string("FloorDesc.") + key;
    // Reads the field directly instead of through PushTableField, so that nil and a wrong type end
    // in the same refusal.
    LuaRawField(reader.State(), -1, key);
    const bool isTable = lua_istable(reader.State(), -1);
    if (isTable) {
        a = static_cast<std::int16_t>(reader.Element(1, 0));
        b = static_cast<std::int16_t>(reader.Element(2, 0));
    }
    // Popped in both cases: the read leaves a value on the stack even when the field is no table.
    reader.Pop();
    if (!isTable)
        reader.Refuse(field, "missing or not a table");
    // On false a and b were not written, so callers must skip their range checks.
    return isTable;
}

std::string SizeText(const FloorDesc& floor)
{
    return std::to_string(floor.Width) + " x " + std::to_string(floor.Height);
}

// A layout text is read only as far as the map's cells reach: what lies past them is not kept,
// however long the text (whole base64 groups of one entry per cell).
std::size_t LayoutTextLimit(const FloorDesc& floor)
{
    const bool sized = floor.Width >= 1 && floor.Height >= 1;
    // A map size out of range is refused earlier but reading goes on, so a size without cells
    // falls back to the largest map to keep the limit meaningful.
    const std::size_t cells = sized ? static_cast<std::size_t>(floor.Width) * static_cast<std::size_t>(floor.Height)
                                    : static_cast<std::size_t>(DungeonDescription::kMaxMapSide) * DungeonDescription::kMaxMapSide;
    // Base64 turns each 3 bytes into 4 characters. Adding 2 rounds up to a whole group: 10 bytes
    // need (10 + 2) / 3 = 4 groups, or 16 characters.
    return (cells * FixedLayoutEntries::kEntryBytes + 2) / 3 * 4;
}

// A floor's tile layers (and likewise its room layouts) each hold an entry per cell: their
// number times the map's cells is bounded before any of their texts is copied, so that no
// floor takes more memory than the game can give it.
void CheckLayoutCount(DescriptionReader& reader, const FloorDesc& floor, const char* key, const char* what,
                      const char* unit)
{
    // After a refusal there is nothing to add, and without a valid size the cell count would mean
    // nothing.
    if (reader.Failed() || floor.Width < 1 || floor.Height < 1)
        return;
    const std::string field = std::string("FloorDesc.") + key;
    if (!reader.PushTableField(key, field))
        return;
    // Takes the plain length, because ListLength would charge the rows to the load's budget here
    // and again when the list is read.
    const std::int64_t count = reader.Length();
    reader.Pop();
    // The count is 64 bits wide, so the whole product is computed in 64 bits and cannot overflow.
    const std::int64_t cells = count * floor.Width * floor.Height;
    // A 127 x 127 map has 16129 cells: 16 layers make 258064 and pass, 17 make 274193 and are
    // refused. A list over the row limit is left to ListLength, which refuses it with its own
    // message.
    if (count <= DescriptionReader::kMaxListRows && cells > DungeonDescription::kMaxFloorTiles)
        reader.Refuse(field, std::to_string(count) + " " + what + " of the " + SizeText(floor) + " map hold " +
                                 std::to_string(cells) + " " + unit + ", more than the " +
                                 std::to_string(DungeonDescription::kMaxFloorTiles) + " a floor may hold");
}

// The leader starts on an inner cell, or on a random room cell for (-1, -1).
void CheckPlayerPoint(DescriptionReader& reader, const FloorDesc& floor)
{
    if (floor.PlayerX == -1 && floor.PlayerY == -1)
        return;
    // The outermost ring of cells is excluded: on a 10 x 8 map x may be 1 to 8 and y 1 to 6. A
    // single -1, as in (-1, 3), is refused as well.
    if (floor.PlayerX < 1 || floor.PlayerY < 1 || floor.PlayerX > floor.Width - 2 || floor.PlayerY > floor.Height - 2)
        reader.Refuse("FloorDesc.player_point", "(" + std::to_string(floor.PlayerX) + ", " +
                                                    std::to_string(floor.PlayerY) + ") is not an inner cell of the " +
                                                    SizeText(floor) + " map");
}

// A fixed layout's texts hold one entry per cell; a short one would leave the rest of the map rock.
void CheckLayoutText(DescriptionReader& reader, const std::string& field, const std::string& text, const FloorDesc& floor)
{
    // Both sides must be at least 1 here, as a negative one would become a huge number in the
    // cast; CheckFixedTexts makes sure of that.
    const std::size_t needed = static_cast<std::size_t>(floor.Width) * static_cast<std::size_t>(floor.Height);
    const std::size_t found = FixedLayoutEntries(text).Count();
    // Only too few entries are refused. A longer text was already cut to the map's need when it
    // was read.
    if (found < needed)
        reader.Refuse(field, "holds " + std::to_string(found) + " cell entries, the " + SizeText(floor) +
                                 " map needs " + std::to_string(needed));
}

void CheckFixedTexts(DescriptionReader& reader, const FloorDesc& floor)
{
    if (floor.Width < 1 || floor.Height < 1)
        return; // the size is refused already
    if (!floor.HasLevelElements)
        reader.Refuse("FloorDesc.level_elements", "a fixed floor needs its cell text");
    else
        CheckLayoutText(reader, "FloorDesc.level_elements", floor.LevelElements, floor);
    // Room layouts are optional, so an empty list passes. An element that was not a string was
    // stored as an empty text and is refused here as too short.
    for (std::size_t i = 0; i < floor.RoomTypes.size(); ++i)
        CheckLayoutText(reader, Indexed("FloorDesc.room_types", static_cast<std::int32_t>(i + 1)), floor.RoomTypes[i],
                        floor);
    for (std::size_t i = 0; i < floor.Layers.size(); ++i) {
        const std::string field = Indexed("FloorDesc.layers", static_cast<std::int32_t>(i + 1)) + ".base64str";
        // Tested before the count, so that a missing text is reported as missing and not as
        // holding 0 entries.
        if (!floor.Layers[i].HasTiles)
            reader.Refuse(field, "a fixed floor's layer needs its tile text");
        else
            CheckLayoutText(reader, field, floor.Layers[i].Base64Tiles, floor);
    }
}

// A generated floor must be at least as large as each generator it may choose needs; with no
// weighted row any of them may be chosen.
void CheckGeneratedSize(DescriptionReader& reader, const FloorDesc& floor)
{
    if (floor.Width < 1 || floor.Height < 1)
        return; // refused already
    // True for an empty list too, which matches ChooseGenerator: without any weight it draws from
    // all generators.
    const bool anyGenerator = std::all_of(floor.Generators.begin(), floor.Generators.end(),
                                          [](const WeightedValue& v) { return v.Weight <= 0; });
    for (std::int32_t generator = 0; generator < DungeonDescription::kGeneratorCount; ++generator) {
        // A row of weight 0 does not count, since the pick cannot land on it while another row has
        // weight.
        const bool chosen = anyGenerator || std::any_of(floor.Generators.begin(), floor.Generators.end(),
                                                        [&](const WeightedValue& v) { return v.Value == generator && v.Weight > 0; });
        const auto needed = DungeonDescription::kMinGeneratedSize[generator];
        // A 20 x 16 map is enough for generator 5 but not for generator 4, which needs 22 x 20.
        // With no weighted row the map must be at least 38 x 24 to satisfy them all.
        if (chosen && (floor.Width < needed.Width || floor.Height < needed.Height)) {
            reader.Refuse("FloorDesc.map_size", "a generated floor needs at least " + std::to_string(needed.Width) +
                                                    " x " + std::to_string(needed.Height) + " cells for generator " +
                                                    std::to_string(generator) + ", not " + SizeText(floor));
            // One generator that does not fit is enough, as later refusals would not be kept.
            return;
        }
    }
}

} // namespace

// Expects chunk 0 to have run and the lists to be empty, since the readers append. Each global
// table may be absent and then leaves its list empty. After a refusal the row loops read no
// further rows, and Load discards the rest.
void DungeonDescription::ReadDungeonTables(DescriptionReader& reader)
{
    ReadDungeonDesc(reader, Dungeon);
    for (std::size_t i = 0; i < DungeonDesc::kBasketTables; ++i)
        ReadGlobalDropRows(reader, kBasketTableNames[i], Dungeon.BasketTables[i]);
    if (reader.PushGlobalTable("DropRangeTable")) {
        for (std::size_t category = 0; category < kDropCategories; ++category) {
            const std::string field = std::string("DropRangeTable.") + kDropRangeKeys[category];
            // Each row is {{first, last}, {min, max}}. The order of the rows matters, because
            // GetDropCount uses the first one that fits the floor.
            ForEachRow(reader, kDropRangeKeys[category], field, [&](const std::string& rowField) {
                DropRange range;
                std::int64_t a = 0, b = 0;
                if (ReadElementPair(reader, 1, rowField, a, b)) {
                    range.First = static_cast<std::int16_t>(a);
                    range.Last = static_cast<std::int16_t>(b);
                }
                if (ReadElementPair(reader, 2, rowField, a, b)) {
                    range.Min = static_cast<std::int16_t>(a);
                    range.Max = static_cast<std::int16_t>(b);
                    // The larger of the two is tested, so a pair written in reverse is caught too.
                    // The test uses the full numbers, not the stored 16-bit ones: 70000 would be
                    // stored as 4464 and look smaller than the script meant.
                    reader.CountFits(std::max(a, b), rowField); // as many drops are made
                }
                DropRanges[category].push_back(range);
            });
        }
        reader.Pop();
    }
    for (std::size_t category = 0; category < kDropCategories; ++category)
        ReadGlobalDropRows(reader, kDropTableNames[category], DropTables[category]);
    // The order of the rows fixes the record numbers that the rate tables refer to: the first row
    // read becomes record 0.
    ForEachGlobalRow(reader, "MonsterHouseTable",
                     [&](const std::string& field) { MonsterHouses.push_back(ReadMonsterHouse(reader, field)); });
    ForEachGlobalRow(reader, "ShopTable", [&](const std::string& field) {
        ShopRecord shop;
        // A shop's item count is a weighted list of values, not the {min, max} pair that the other
        // records use.
        ReadWeightedValues(reader, "item_count", field + ".item_count", shop.ItemCount);
        ReadDropRows(reader, "items", field + ".items", shop.Items);
        Shops.push_back(std::move(shop));
    });
    ForEachGlobalRow(reader, "TreasureTable", [&](const std::string& field) {
        TreasureRecord treasure;
        ReadDropRows(reader, "items", field + ".items", treasure.Items);
        treasure.LandformCount = ReadCountField(reader, "landform_count", field + ".landform_count", false);
        ReadDropRows(reader, "landforms", field + ".landforms", treasure.Landforms);
        Treasures.push_back(std::move(treasure));
    });
}

void DungeonDescription::ReadFloorTable(DescriptionReader& reader)
{
    // LoadFloor sets this global to nil before the chunk runs, so a table found here comes from
    // this floor's chunk. For a value of another type the push has already refused, and this
    // second refusal is dropped.
    if (!reader.PushGlobalTable("FloorDesc")) {
        reader.Refuse("FloorDesc", "missing or not a table");
        return;
    }
    FloorDesc& floor = Floor;
    // Numbers and booleans are written even when the script omits them, because ClearFloor leaves
    // scalars alone and the last floor's values would otherwise stay.
    floor.ZoneId = static_cast<std::int32_t>(reader.Number("zone_id", 0));
    floor.BgmId = static_cast<std::int32_t>(reader.Number("bgm_id", 0));
    floor.FloorId = static_cast<std::uint8_t>(reader.Number("floor_id", 0));
    reader.Text("floor_name", "FloorDesc.floor_name", floor.FloorName, kNameLimit);
    floor.FloorType = static_cast<std::uint8_t>(reader.Number("floor_type", 0));
    const std::int64_t wallType = reader.Number("wall_type", 0);
    floor.WallType = static_cast<std::uint8_t>(wallType);
    // Tested on the full number: 260 cut to a byte would be 4 and pass as a valid cell type.
    if (wallType < 0 || wallType > kLastCellType)
        reader.Refuse("FloorDesc.wall_type", "cell type " + std::to_string(wallType) + " is outside 0 to 9");
    floor.EnableDimness = reader.Boolean("enable_dimness", false);
    floor.EnableShadow = reader.Boolean("enable_shadow", false);
    const std::int64_t initEnemies = reader.Number("init_enemy_count", 0);
    // Comes before the cast to 32 bits, which could turn a huge count into a small one.
    reader.CountFits(initEnemies, "FloorDesc.init_enemy_count"); // as many spawns are tried
    floor.InitEnemyCount = static_cast<std::int32_t>(initEnemies);
    floor.MaxEnemyCount = static_cast<std::int32_t>(reader.Number("max_enemy_count", 0));
    floor.EnemyPopInterval = static_cast<std::int32_t>(reader.Number("enemy_pop_interval", 0));
    floor.MapType = static_cast<std::uint8_t>(reader.Number("map_type", 0));
    // These three are on unless the script turns them off, unlike the dimness and shadow switches
    // above.
    floor.EnableWaterway = reader.Boolean("enable_waterway", true);
    floor.EnableMiss = reader.Boolean("enable_miss", true);
    floor.EnableDropItem = reader.Boolean("enable_dropitem", true);
    // The range test runs only when the pair was read; otherwise Width and Height do not come from
    // this chunk.
    if (ReadRequiredPair(reader, "map_size", floor.Width, floor.Height) &&
        (floor.Width < 1 || floor.Width > kMaxMapSide || floor.Height < 1 || floor.Height > kMaxMapSide))
        reader.Refuse("FloorDesc.map_size", "each side must be 1 to 127 cells, not " + std::to_string(floor.Width) +
                                                " x " + std::to_string(floor.Height));
    // Must follow map_size, as the start cell is judged against the width and height just read.
    if (ReadRequiredPair(reader, "player_point", floor.PlayerX, floor.PlayerY))
        CheckPlayerPoint(reader, floor);
    ForEachRow(reader, "generator", "FloorDesc.generator", [&](const std::string& rowField) {
        const WeightedValue value{static_cast<std::int16_t>(reader.Element(1, 0)),
                                  static_cast<std::int16_t>(reader.Element(2, 0))};
        // ChooseGenerator returns this value unchanged, so a number without a generator has to be
        // stopped here.
        if (value.Value < 0 || value.Value >= kGeneratorCount)
            reader.Refuse(rowField, "generator " + std::to_string(value.Value) + " is outside 0 to 10");
        RefuseNegativeWeight(reader, rowField, value.Weight);
        floor.Generators.push_back(value);
    });
    // Not an error: ChooseGenerator treats such a list like an empty one, so the load goes on with
    // a warning.
    if (!floor.Generators.empty() &&
        std::all_of(floor.Generators.begin(), floor.Generators.end(), [](const WeightedValue& v) { return v.Weight == 0; }))
        reader.Warn("FloorDesc.generator", "every weight is 0: any of the 11 generators is chosen");
    // Columns are taken by position and a missing one reads as 0, so a short row is accepted.
    ForEachRow(reader, "npcs", "FloorDesc.npcs", [&](const std::string&) {
        FloorNpcRow row;
        row.ActorType = static_cast<std::int32_t>(reader.Element(1, 0));
        row.Rank = static_cast<std::int32_t>(reader.Element(2, 0));
        row.Level = static_cast<std::int32_t>(reader.Element(3, 0));
        row.X = static_cast<std::int16_t>(reader.Element(4, 0));
        row.Y = static_cast<std::int16_t>(reader.Element(5, 0));
        row.Kept = static_cast<std::int32_t>(reader.Element(6, 0));
        row.KeptUnsigned = static_cast<std::uint32_t>(reader.Element(7, 0));
        floor.Npcs.push_back(row);
    });
    // The first six columns match those of an npcs row; the seventh is a signed weight here, and
    // there is an eighth.
    ForEachRow(reader, "enemies", "FloorDesc.enemies", [&](const std::string&) {
        FloorEnemyRow row;
        row.ActorType = static_cast<std::int32_t>(reader.Element(1, 0));
        row.Rank = static_cast<std::int32_t>(reader.Element(2, 0));
        row.Level = static_cast<std::int32_t>(reader.Element(3, 0));
        row.X = static_cast<std::int16_t>(reader.Element(4, 0));
        row.Y = static_cast<std::int16_t>(reader.Element(5, 0));
        row.Kept = static_cast<std::int32_t>(reader.Element(6, 0));
        row.Weight = static_cast<std::int32_t>(reader.Element(7, 0));
        row.LastKept = static_cast<std::int32_t>(reader.Element(8, 0));
        floor.Enemies.push_back(row);
    });
    floor.MonsterHouseRate = ReadRate(reader, "monsterhouse_rate");
    floor.ShopRate = ReadRate(reader, "shop_rate");
    floor.TreasureRate = ReadRate(reader, "treasure_rate");
    // The values are record numbers counted from 0. They are not checked here, and PickRecordIndex
    // answers -1 for one without a record.
    ReadWeightedValues(reader, "monsterhouse_rate_table", "FloorDesc.monsterhouse_rate_table",
                       floor.MonsterHouseRateTable);
    ReadWeightedValues(reader, "shop_rate_table", "FloorDesc.shop_rate_table", floor.ShopRateTable);
    ReadWeightedValues(reader, "treasure_rate_table", "FloorDesc.treasure_rate_table", floor.TreasureRateTable);
    // Both checks need the map size from above and must come before the loops that copy the texts.
    CheckLayoutCount(reader, floor, "layers", "layers", "tiles");
    CheckLayoutCount(reader, floor, "room_types", "room layouts", "cells");
    const std::size_t textLimit = LayoutTextLimit(floor);
    // If a count was refused just above, this loop copies no layer, because it stops once the
    // reader has failed.
    ForEachRow(reader, "layers", "FloorDesc.layers",
               [&](const std::string&) { floor.Layers.push_back(ReadLayer(reader, textLimit)); });
    // The list may also be empty because an earlier refusal stopped it; this message is then
    // dropped in favour of the first.
    if (floor.MapType == 0 && floor.Layers.empty())
        reader.Refuse("FloorDesc.layers", "a generated floor needs at least one layer");
    floor.HasLevelElements = reader.WholeText("level_elements", floor.LevelElements, textLimit);
    // The elements are strings, not tables, so ForEachRow cannot be used and the test for an
    // earlier refusal is made by hand.
    if (!reader.Failed() && reader.PushTableField("room_types", "FloorDesc.room_types")) {
        const std::int32_t length = reader.ListLength("FloorDesc.room_types");
        for (std::int32_t i = 1; i <= length; ++i) {
            lua_rawgeti(reader.State(), -1, i);
            std::size_t size = 0;
            // The type is tested first because lua_tolstring would convert a number. An element of
            // another type becomes an empty text, so that later layouts keep their numbers.
            const char* text = lua_type(reader.State(), -1) == LUA_TSTRING ? lua_tolstring(reader.State(), -1, &size) : "";
            // Copied before the Pop, after which the pointer may no longer be valid.
            floor.RoomTypes.emplace_back(text, std::min(size, textLimit));
            reader.Pop();
        }
        reader.Pop();
    }
    // FloorDesc leaves the stack here; the checks below work on the C++ fields alone.
    reader.Pop();
    // These checks come last because they compare the map size with the texts or the generator
    // list, which must all be read by then.
    if (floor.MapType == kFixedMap)
        CheckFixedTexts(reader, floor);
    else
        CheckGeneratedSize(reader, floor);
}
