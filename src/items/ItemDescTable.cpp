/*
 * Copies the item parameters of one Lua chunk at a time from its global Desc table into C++
 * records and hands them out by index. LoadItemDescTable picks the reader for the chunk, and Fill
 * runs it on a fresh vector through a DescReader, which checks and converts the fields and holds
 * the message of a failed step. The finished vector moves into g_tables, where the Get functions
 * look records up. Their pointers hold only until that chunk is loaded again or FreeItemDescTables
 * runs; before a load they give null.
 */
#include "items/ItemDescTable.h"

#include "app/LuaHelpers.h"
#include "app/ScriptLoad.h"
#include "items/ItemTypes.h"

#include <lua.hpp>

#include <cmath>
#include <memory>
#include <optional>

namespace {

// Indexed by chunk number when DescReader builds a message, so the order must follow
// eItemDescChunk.
const char* const kChunkNames[kItemDescChunks] = {"weapons", "shields", "amulets", "food", "drugs",
                                                   "cards", "tags", "sukima", "abilities", "other items"};

// The tables, each absent until its chunk has been read.
struct Tables {
    std::optional<std::vector<WeaponDesc>> weapons, shields;
    std::optional<std::vector<AmuletDesc>> amulets;
    std::optional<std::vector<FoodDesc>> food, drugs, cards, tags;
    std::optional<std::vector<SukimaDesc>> sukima;
    std::optional<std::vector<AbilityDesc>> abilities;
    std::optional<std::vector<OtherDesc>> other;
};

// Plain globals without a lock: a load or a free must not run while another thread reads.
Tables g_tables;
// Rewritten by each load of a valid chunk number, so a success clears the message of an earlier
// failure.
std::string g_lastError;

// Reads one chunk's "Desc" with raw lookups only, so nothing in the table can run code or raise a
// Lua error. Every step checks its own field and, on a fault, records a message naming it.
class DescReader {
public:
    // The chunk must be 0..9, as Place indexes kChunkNames with it. The state is borrowed and must
    // outlive the reader.
    DescReader(lua_State* state, std::int32_t chunk) : state_(state), chunk_(chunk) {}

    // Empty as long as no step has failed.
    const std::string& Error() const { return error_; }

    // Always answers false, so a check can return it directly or put it after an ||. Chunk 3 with
    // field "Desc[2]" gives "item_desc.spk, chunk 3 (food): Desc[2] is missing or not a table".
    bool Fail(const std::string& field, const char* what)
    {
        error_ = Place() + field + " " + what;
        return false;
    }

    // Counts `rows` rows about to be walked against the load's budget: lists inside lists
    // multiply, so past it the whole chunk is refused.
    bool Walk(std::int64_t rows)
    {
        std::string why;
        if (ScriptLoad::TakeRows(rows, why))
            return true;
        // Names no field, as the budget is shared by the whole load and not tied to one row.
        error_ = Place() + why;
        return false;
    }

    // Pushes table[index] when it is a table; otherwise nothing is left pushed.
    bool PushTable(int table, lua_Integer index, const std::string& field)
    {
        // An absent index pushes nil, which the check below refuses just like a value of another
        // type.
        lua_rawgeti(state_, table, static_cast<int>(index));
        if (lua_istable(state_, -1))
            return true;
        lua_pop(state_, 1);
        return Fail(field, "is missing or not a table");
    }

    // The same for a named key. The table index must be absolute: the key is pushed before the
    // lookup, which would shift a negative index by one.
    bool PushField(int table, const char* name, const std::string& field)
    {
        lua_pushstring(state_, name);
        lua_rawget(state_, table);
        if (lua_istable(state_, -1))
            return true;
        lua_pop(state_, 1);
        return Fail(field, "is missing or not a table");
    }

    // A number truncated toward zero; absent reads as 0.
    bool Number(int table, lua_Integer index, std::int64_t& out, const std::string& field)
    {
        lua_rawgeti(state_, table, static_cast<int>(index));
        const int type = lua_type(state_, -1);
        out = 0;
        // Tested by type and not with lua_isnumber, which would also accept a string such as "12".
        if (type == LUA_TNUMBER) {
            const double value = lua_tonumber(state_, -1);
            // Clamped before the cast, because converting a double outside the 64-bit range is
            // undefined: 1e300 becomes 9.0e18, -2.7 becomes -2, and NaN or infinity becomes 0.
            out = std::isfinite(value) ? static_cast<std::int64_t>(std::trunc(std::fmax(std::fmin(value, 9.0e18), -9.0e18)))
                                       : 0;
        }
        lua_pop(state_, 1);
        if (type != LUA_TNUMBER && type != LUA_TNIL)
            return Fail(field + "[" + std::to_string(index) + "]", "is not a number");
        return true;
    }

    // Number, narrowed to the type of the field. No value is refused for its size: an 8-bit
    // unsigned field stores 300 as 44 and -1 as 255.
    template <class T>
    bool Field(int table, lua_Integer index, T& out, const std::string& field)
    {
        std::int64_t value = 0;
        if (!Number(table, index, value, field))
            return false;
        out = static_cast<T>(value); // kept in the field's own width
        return true;
    }

    // Lua's truth rules apply: nil and false give false, while 0 gives true. There is no failing
    // case; the result is true so that the call fits into the && chains of the readers.
    bool Boolean(int table, lua_Integer index, bool& out)
    {
        lua_rawgeti(state_, table, static_cast<int>(index));
        out = lua_toboolean(state_, -1) != 0;
        lua_pop(state_, 1);
        return true;
    }

    // The ids of list table[index] (which must exist), up to `limit` entries, keeping 0..202.
    bool Ids(int table, lua_Integer index, std::int64_t limit, std::vector<std::int16_t>& out, const std::string& field)
    {
        if (!PushTable(table, index, field))
            return false;
        const int list = lua_gettop(state_);
        // The limit counts entries read, not ids kept: with limit 3 the list {500, 7, 8, 9} yields
        // only 7 and 8.
        const std::int64_t count = std::min<std::int64_t>(static_cast<std::int64_t>(lua_objlen(state_, list)), limit);
        if (!Walk(count)) {
            lua_pop(state_, 1);
            return false;
        }
        for (std::int64_t i = 1; i <= count; ++i) {
            std::int64_t value = 0;
            if (!Number(list, i, value, field)) {
                lua_pop(state_, 1);
                return false;
            }
            // Compared as 16 bits unsigned, so -1 turns into 65535 and is dropped without an
            // error. A hole in the list reads as 0 and is kept as id 0.
            if (static_cast<std::uint16_t>(value) < kAbilityCount)
                out.push_back(static_cast<std::int16_t>(value));
        }
        lua_pop(state_, 1);
        return true;
    }

    // {buy, sell} at table[index].
    template <class T>
    bool Pair(int table, lua_Integer index, T& buy, T& sell, const std::string& field)
    {
        if (!PushTable(table, index, field))
            return false;
        const int pair = lua_gettop(state_);
        // A missing price becomes 0; only a missing pair or a value of another type is refused.
        const bool ok = Field(pair, 1, buy, field) && Field(pair, 2, sell, field);
        lua_pop(state_, 1);
        return ok;
    }

    // {A, R, G, B} packed as A << 24 | R << 16 | G << 8 | B, each component modulo 256.
    bool Color(int table, lua_Integer index, std::uint32_t& out, const std::string& field)
    {
        if (!PushTable(table, index, field))
            return false;
        const int color = lua_gettop(state_);
        out = 0;
        // Each step moves the earlier components up by a byte: {255, 16, 32, 48} grows through
        // 0xFF, 0xFF10 and 0xFF1020 to 0xFF102030.
        for (int i = 1; i <= 4; ++i) {
            std::uint8_t part = 0;
            if (!Field(color, i, part, field)) {
                lua_pop(state_, 1);
                return false;
            }
            out = out << 8 | part;
        }
        lua_pop(state_, 1);
        return true;
    }

    // Lent to the row readers, which need the stack top to address the table they have just pushed
    // and to pop it again.
    lua_State* state() const { return state_; }

private:
    std::string Place() const
    {
        return std::string("item_desc.spk, chunk ") + std::to_string(chunk_) + " (" + kChunkNames[chunk_] + "): ";
    }

    lua_State* state_;
    std::int32_t chunk_;
    std::string error_;
};

// The name of a record for messages, in Lua's 1-based count: kind 4 is "Desc[5]".
std::string Entry(std::int32_t kind) { return "Desc[" + std::to_string(kind + 1) + "]"; }

// Reads one rank row, already pushed at index row, and leaves the stack height unchanged, also on
// failure. A false result can leave rank half filled, which no lookup sees because Fill then drops
// the whole vector.
bool ReadRank(DescReader& in, int row, RankDesc& rank, const std::string& name)
{
    lua_State* state = in.state();
    if (!in.Field(row, 1, rank.growthStart, name) || !in.Field(row, 2, rank.buyPrice, name) ||
        !in.Field(row, 3, rank.sellPrice, name) || !in.Ids(row, 4, 16, rank.fixedAbilities, name + "[4]") ||
        !in.Ids(row, 5, 3, rank.initialAbilities, name + "[5]") || !in.Field(row, 6, rank.strikeFlags, name) ||
        !in.Field(row, 7, rank.texType, name))
        return false;
    // [8] = {{sprite, colour}, {value A}}, [9] = {{effect, colour}, {value B}}
    struct Part {
        int slot;
        std::int32_t* first;
        std::uint32_t* color;
        std::int32_t* second;
    };
    // Slots 8 and 9 have the same shape, so one loop fills both through pointers into rank. Slot 8
    // as {{12, {255, 0, 0, 0}}, {3}} gives sprite 12, colour 0xFF000000 and value 3.
    const Part parts[] = {{8, &rank.heldSprite, &rank.heldSpriteColor, &rank.strikeValueA},
                          {9, &rank.strikeEffect, &rank.strikeEffectColor, &rank.strikeValueB}};
    for (const Part& part : parts) {
        const std::string field = name + "[" + std::to_string(part.slot) + "]";
        if (!in.PushTable(row, part.slot, field))
            return false;
        const int outer = lua_gettop(state);
        bool ok = in.PushTable(outer, 1, field + "[1]");
        if (ok) {
            const int head = lua_gettop(state);
            ok = in.Field(head, 1, *part.first, field + "[1]") && in.Color(head, 2, *part.color, field + "[1][2]");
            lua_pop(state, 1);
        }
        // The assignment in the condition is intended: a failed push must turn ok false, and it
        // leaves only the outer table to pop.
        if (ok && (ok = in.PushTable(outer, 2, field + "[2]"))) {
            ok = in.Field(lua_gettop(state), 1, *part.second, field + "[2]");
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
        if (!ok)
            return false;
    }
    return true;
}

// Reads weapons or shields in two passes. The first takes the plain fields of each Desc entry and
// sizes its ranks vector; the second fills those rows from Desc.Ranks. The count from the first
// pass thus decides how many rows must exist in the second: extra rows are ignored, a missing one
// refuses the chunk.
bool ReadWeapons(DescReader& in, int desc, std::vector<WeaponDesc>& table)
{
    lua_State* state = in.state();
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(table.size()); ++k) {
        WeaponDesc& record = table[static_cast<std::size_t>(k)];
        if (!in.PushTable(desc, k + 1, Entry(k)))
            return false;
        const int entry = lua_gettop(state);
        // The chain stops at the first field that fails, so the message names that field and is
        // not overwritten by a later one.
        const bool ok = in.Field(entry, 1, record.rankCount, Entry(k)) && in.Boolean(entry, 2, record.growth) &&
                        in.Field(entry, 3, record.correctionBase, Entry(k)) &&
                        in.Field(entry, 4, record.correctionStep, Entry(k)) &&
                        in.Field(entry, 5, record.pricePerLevel, Entry(k)) &&
                        in.Field(entry, 6, record.pricePerCorrection, Entry(k)) &&
                        in.Field(entry, 7, record.baseSlots, Entry(k));
        lua_pop(state, 1);
        if (!ok)
            return false;
        // As many rank rows are made, then read: a count of billions would be asked of memory.
        std::string why;
        if (!LuaCountFits(record.rankCount, why))
            return in.Fail(Entry(k) + "[1]", why.c_str());
        // A negative count gives no rows, though rankCount itself keeps the negative value.
        record.ranks.resize(static_cast<std::size_t>(std::max(record.rankCount, 0)));
    }
    if (!in.PushField(desc, "Ranks", "Desc.Ranks"))
        return false;
    const int ranks = lua_gettop(state);
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(table.size()); ++k) {
        const std::string kindName = "Desc.Ranks[" + std::to_string(k + 1) + "]";
        if (!in.PushTable(ranks, k + 1, kindName))
            return false;
        const int rows = lua_gettop(state);
        auto& kindRanks = table[static_cast<std::size_t>(k)].ranks;
        // Rank rows are charged kind by kind, on top of the records charged by Fill and the id
        // lists charged by Ids. A return from here leaves Ranks and this list pushed;
        // LoadItemDescTable takes them off.
        if (!in.Walk(static_cast<std::int64_t>(kindRanks.size())))
            return false;
        for (std::size_t r = 0; r < kindRanks.size(); ++r) {
            const std::string rowName = kindName + "[" + std::to_string(r + 1) + "]";
            if (!in.PushTable(rows, static_cast<lua_Integer>(r + 1), rowName))
                return false;
            const bool ok = ReadRank(in, lua_gettop(state), kindRanks[r], rowName);
            lua_pop(state, 1);
            if (!ok)
                return false;
        }
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    return true;
}

// Gathers each amulet from three lists that share one index: its Desc entry, Desc.Price for the
// prices and Desc.Abilities for the fixed ids. All three must hold an entry for each kind, though
// an id list may be empty.
bool ReadAmulets(DescReader& in, int desc, std::vector<AmuletDesc>& table)
{
    lua_State* state = in.state();
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(table.size()); ++k) {
        AmuletDesc& record = table[static_cast<std::size_t>(k)];
        if (!in.PushTable(desc, k + 1, Entry(k)))
            return false;
        const int entry = lua_gettop(state);
        // initialCount has to be read first because it caps the id list after it: with 2, a list
        // of five gives at most two ids.
        bool ok = in.Field(entry, 1, record.initialCount, Entry(k)) &&
                  in.Ids(entry, 2, record.initialCount, record.initialAbilities, Entry(k) + "[2]");
        // Entries 3 to 6 go to slotGroups[0] to slotGroups[3]. Testing ok in the loop head ends it
        // at the first fault.
        for (int g = 0; ok && g < 4; ++g)
            ok = in.Field(entry, 3 + g, record.slotGroups[g], Entry(k));
        ok = ok && in.Field(entry, 7, record.field7, Entry(k)) && in.Field(entry, 8, record.field8, Entry(k));
        lua_pop(state, 1);
        if (!ok)
            return false;
    }
    if (!in.PushField(desc, "Price", "Desc.Price"))
        return false;
    const int prices = lua_gettop(state);
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(table.size()); ++k) {
        AmuletDesc& record = table[static_cast<std::size_t>(k)];
        if (!in.Pair(prices, k + 1, record.buyPrice, record.sellPrice, "Desc.Price[" + std::to_string(k + 1) + "]"))
            return false;
    }
    lua_pop(state, 1);
    if (!in.PushField(desc, "Abilities", "Desc.Abilities"))
        return false;
    const int abilities = lua_gettop(state);
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(table.size()); ++k)
        if (!in.Ids(abilities, k + 1, 10, table[static_cast<std::size_t>(k)].fixedAbilities,
                    "Desc.Abilities[" + std::to_string(k + 1) + "]"))
            return false;
    lua_pop(state, 1);
    return true;
}

// Reads food, drugs, cards and tags. On success prices holds exactly priceRowCount rows, or none
// when the count is zero or negative; the list at [4] must exist even then.
bool ReadFood(DescReader& in, int desc, std::vector<FoodDesc>& table)
{
    lua_State* state = in.state();
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(table.size()); ++k) {
        FoodDesc& record = table[static_cast<std::size_t>(k)];
        if (!in.PushTable(desc, k + 1, Entry(k)))
            return false;
        const int entry = lua_gettop(state);
        // Entry 4 comes last because its table stays pushed for the loop below; a failing step
        // after it would leave it lying above the entry.
        bool ok = in.Field(entry, 1, record.priceRowCount, Entry(k)) && in.Field(entry, 2, record.field2, Entry(k)) &&
                  in.Ids(entry, 3, 3, record.abilities, Entry(k) + "[3]") &&
                  in.Field(entry, 5, record.useFlags, Entry(k)) && in.Walk(record.priceRowCount) &&
                  in.PushTable(entry, 4, Entry(k) + "[4]");
        if (ok) {
            const int rows = lua_gettop(state);
            for (int r = 1; ok && r <= record.priceRowCount; ++r) {
                PriceRow row;
                ok = in.Pair(rows, r, row.buy, row.sell, Entry(k) + "[4][" + std::to_string(r) + "]");
                // Appended even when the pair failed, as the whole vector is dropped in that case.
                record.prices.push_back(row);
            }
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
        if (!ok)
            return false;
    }
    return true;
}

// Reads two price pairs and the flags of each record. The per-place pair is kept in 16 bits,
// unlike the 32-bit base prices, so 40000 there is stored as -25536.
bool ReadSukima(DescReader& in, int desc, std::vector<SukimaDesc>& table)
{
    lua_State* state = in.state();
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(table.size()); ++k) {
        SukimaDesc& record = table[static_cast<std::size_t>(k)];
        if (!in.PushTable(desc, k + 1, Entry(k)))
            return false;
        const int entry = lua_gettop(state);
        const bool ok = in.Pair(entry, 1, record.buyPrice, record.sellPrice, Entry(k) + "[1]") &&
                        in.Pair(entry, 2, record.buyPerPlace, record.sellPerPlace, Entry(k) + "[2]") &&
                        in.Field(entry, 3, record.flags, Entry(k));
        lua_pop(state, 1);
        if (!ok)
            return false;
    }
    return true;
}

// Reads the ability records. The exclusions pass through Ids, so out-of-range entries vanish and
// the stored list can be shorter than the one in the chunk.
bool ReadAbilities(DescReader& in, int desc, std::vector<AbilityDesc>& table)
{
    lua_State* state = in.state();
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(table.size()); ++k) {
        AbilityDesc& record = table[static_cast<std::size_t>(k)];
        if (!in.PushTable(desc, k + 1, Entry(k)))
            return false;
        const int entry = lua_gettop(state);
        const bool ok = in.Pair(entry, 1, record.buyPrice, record.sellPrice, Entry(k) + "[1]") &&
                        in.Ids(entry, 2, 4, record.exclusions, Entry(k) + "[2]") &&
                        in.Field(entry, 3, record.maxCount, Entry(k)) && in.Field(entry, 4, record.flags, Entry(k));
        lua_pop(state, 1);
        if (!ok)
            return false;
    }
    return true;
}

// The shortest layout: a price pair that must exist, and flags that read as 0 when absent.
bool ReadOther(DescReader& in, int desc, std::vector<OtherDesc>& table)
{
    lua_State* state = in.state();
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(table.size()); ++k) {
        OtherDesc& record = table[static_cast<std::size_t>(k)];
        if (!in.PushTable(desc, k + 1, Entry(k)))
            return false;
        const int entry = lua_gettop(state);
        const bool ok = in.Pair(entry, 1, record.buyPrice, record.sellPrice, Entry(k) + "[1]") &&
                        in.Field(entry, 2, record.useFlags, Entry(k));
        lua_pop(state, 1);
        if (!ok)
            return false;
    }
    return true;
}

// Builds a chunk's table aside and publishes it only when whole. The vector is sized by
// kItemDescRecords and the readers loop over that size, so extra entries in Desc are ignored and a
// missing one refuses the chunk.
template <class Record, class Reader>
bool Fill(DescReader& in, int desc, std::int32_t chunk, std::optional<std::vector<Record>>& slot, Reader read)
{
    std::vector<Record> table(static_cast<std::size_t>(kItemDescRecords[chunk]));
    // Dropped before the read, so when the reader refuses a reload no older table stays in use.
    slot.reset();
    if (!in.Walk(kItemDescRecords[chunk]) || !read(in, desc, table))
        return false;
    slot = std::move(table);
    return true;
}

// The unsigned cast folds both bounds into one comparison: -1 becomes 4294967295 and fails like an
// index past the end. The result points into the vector and owns nothing.
template <class Record>
const Record* Lookup(const std::optional<std::vector<Record>>& table, std::int32_t index)
{
    if (!table || static_cast<std::uint32_t>(index) >= table->size())
        return nullptr;
    return &(*table)[static_cast<std::size_t>(index)];
}

// Serves weapons and shields alike and accepts the null of a failed lookup. The rank is checked
// against the rows really stored, since rankCount can be negative.
std::int32_t TexType(const WeaponDesc* desc, std::int32_t rank)
{
    if (!desc || rank < 0 || rank >= static_cast<std::int32_t>(desc->ranks.size()))
        return 0;
    return desc->ranks[static_cast<std::size_t>(rank)].texType;
}

} // namespace

// Finds Desc, lets Fill read it into the slot of the chunk, then restores the stack and stores the
// message. A chunk number out of range returns before g_tables or g_lastError is touched.
bool LoadItemDescTable(std::int32_t chunk, lua_State* state)
{
    if (chunk < 0 || chunk >= kItemDescChunks)
        return true;
    DescReader in(state, chunk);
    // Restoring this height at the end lets the readers return from inside nested lists without
    // popping each level.
    const int top = lua_gettop(state);
    LuaRawGlobal(state, "Desc");
    const int desc = lua_gettop(state);
    bool ok = lua_istable(state, desc) || in.Fail("Desc", "is missing or not a table");
    if (ok) {
        Tables& t = g_tables;
        switch (chunk) {
        case kWeaponChunk: ok = Fill(in, desc, chunk, t.weapons, ReadWeapons); break;
        case kShieldChunk: ok = Fill(in, desc, chunk, t.shields, ReadWeapons); break;
        case kAmuletChunk: ok = Fill(in, desc, chunk, t.amulets, ReadAmulets); break;
        case kFoodChunk: ok = Fill(in, desc, chunk, t.food, ReadFood); break;
        case kDrugChunk: ok = Fill(in, desc, chunk, t.drugs, ReadFood); break;
        case kCardChunk: ok = Fill(in, desc, chunk, t.cards, ReadFood); break;
        case kTagChunk: ok = Fill(in, desc, chunk, t.tags, ReadFood); break;
        case kSukimaChunk: ok = Fill(in, desc, chunk, t.sukima, ReadSukima); break;
        case kAbilityChunk: ok = Fill(in, desc, chunk, t.abilities, ReadAbilities); break;
        // Only kOtherChunk arrives here, as the range check above has turned away every other
        // number without a case.
        default: ok = Fill(in, desc, chunk, t.other, ReadOther); break;
        }
    }
    lua_settop(state, top);
    g_lastError = in.Error();
    return ok;
}

// Assigning an empty Tables destroys the vectors with their nested rows and lists, so record
// pointers obtained earlier become invalid. The last error message stays.
void FreeItemDescTables()
{
    g_tables = Tables{};
}

// True only after a complete read, since Fill sets the slot last. An unknown number answers false
// here, whereas LoadItemDescTable answers true for it.
bool HasItemDescTable(std::int32_t chunk)
{
    const Tables& t = g_tables;
    switch (chunk) {
    case kWeaponChunk: return t.weapons.has_value();
    case kShieldChunk: return t.shields.has_value();
    case kAmuletChunk: return t.amulets.has_value();
    case kFoodChunk: return t.food.has_value();
    case kDrugChunk: return t.drugs.has_value();
    case kCardChunk: return t.cards.has_value();
    case kTagChunk: return t.tags.has_value();
    case kSukimaChunk: return t.sukima.has_value();
    case kAbilityChunk: return t.abilities.has_value();
    case kOtherChunk: return t.other.has_value();
    default: return false;
    }
}

// Refers to the global string itself: the next load changes its text, so copy it to keep it.
const std::string& LastItemDescError() { return g_lastError; }

// Kinds count from 0 here, so kind 0 is Desc[1] of the chunk.
const WeaponDesc* GetWeaponDesc(std::int32_t kind) { return Lookup(g_tables.weapons, kind); }
const ShieldDesc* GetShieldDesc(std::int32_t kind) { return Lookup(g_tables.shields, kind); }
const AmuletDesc* GetAmuletDesc(std::int32_t kind) { return Lookup(g_tables.amulets, kind); }
const FoodDesc* GetFoodDesc(std::int32_t kind) { return Lookup(g_tables.food, kind); }
const DrugDesc* GetDrugDesc(std::int32_t kind) { return Lookup(g_tables.drugs, kind); }
const CardDesc* GetCardDesc(std::int32_t kind) { return Lookup(g_tables.cards, kind); }
const TagDesc* GetTagDesc(std::int32_t kind) { return Lookup(g_tables.tags, kind); }
const SukimaDesc* GetSukimaDesc(std::int32_t kind) { return Lookup(g_tables.sukima, kind); }
const AbilityDesc* GetAbilityDesc(std::int32_t id) { return Lookup(g_tables.abilities, id); }
const OtherDesc* GetOtherDesc(std::int32_t kind) { return Lookup(g_tables.other, kind); }
// A bad kind gives a null record, which TexType turns into 0 just as it does a bad rank.
std::int32_t GetWeaponTexType(std::int32_t kind, std::int32_t rank) { return TexType(GetWeaponDesc(kind), rank); }
std::int32_t GetShieldTexType(std::int32_t kind, std::int32_t rank) { return TexType(GetShieldDesc(kind), rank); }
