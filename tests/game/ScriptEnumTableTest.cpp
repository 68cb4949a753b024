/*
 * Checks the enum tables that ScriptEnumTable publishes to Lua as global tables of integers. Each
 * test works on Lua states of its own, registers single tables or exports the whole dungeon set,
 * and reads numbers back through Field, so the values compared are the ones a script would see.
 * Single tables are sampled by one member and their count key, the two item tables are held
 * against what RegisterGameEnums publishes, and the dungeon set is pinned by its order and by
 * sampled values.
 */
#include "app/GameEnums.h"
#include "game/ScriptEnumTable.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>

namespace {

// Owns a bare Lua state, with no standard libraries opened, and closes it at the end of the scope.
// Use it in place: a copy would close the same state a second time.
struct LuaState {
    LuaState() : state(luaL_newstate()) {}
    ~LuaState() { lua_close(state); }
    lua_State* state;
};

// Reads table[key] from the globals; -1 stands for a key that is absent or not a number, so no
// case may expect -1. The table itself must already be registered, because indexing a nil global
// raises a Lua error, and no protected call is there to catch it.
lua_Integer Field(lua_State* state, const char* table, const char* key)
{
    lua_getfield(state, LUA_GLOBALSINDEX, table);
    lua_getfield(state, -1, key);
    const lua_Integer value = lua_isnumber(state, -1) ? lua_tointeger(state, -1) : -1;
    // Takes off both the value and the table, so the stack is level again and loops can call this
    // freely.
    lua_pop(state, 2);
    return value;
}

TEST(ScriptEnumTableTest, TablesHoldTheirMembersAndCountKeys)
{
    struct Case {
        const char* table;
        const char* countKey;
        std::int32_t count;
        const char* member;
        std::int32_t value;
    };
    // Where the sampled member is the last one, its value is the count less one: NorthWest is 7 of
    // 8 directions. Others come from further inside, such as CounterCurse, 37 of 53.
    const Case cases[] = {
        {"eDirectionType", "MaxDirection", 8, "NorthWest", 7},
        {"eActorCategory", "MaxCategory", 4, "Enemy", 3},
        {"eActorRank", "MaxRank", 7, "Boss", 6},
        {"eActorType", "MaxActor", 89, "BossYamame", 88},
        {"eActorRace", "MaxRace", 20, "ExtraBoss", 19},
        {"eConditionType", "MaxCondition", 53, "CounterCurse", 37},
        {"eStableState", "MaxStableState", 4, "OverHard", 3},
        {"eGrowthType", "MaxGrowth", 4, "InvCos", 1},
        {"eActorTexType", "MaxActorTex", 215, "Sanae", 131},
        {"eItemFlags", "MaxFlags", 3, "Unique", 2},
        {"eAmuletType", "MaxAmulet", 58, "Ring", 57},
        {"eCardType", "MaxCard", 41, "YasakasKamikaze", 40},
        {"eNewspaperType", "MaxNewspaper", 1, "Newspaper1", 0},
        {"eGV", "Max", 9, "robo_phase", 8},
        {"eGF", "Max", 214, "route_09_F07_clear", 213},
    };
    LuaState lua;
    for (const Case& entry : cases) {
        const ScriptEnumTable* table = ScriptEnumTable::Find(entry.table);
        ASSERT_NE(table, nullptr) << entry.table;
        table->Register(lua.state);
        EXPECT_EQ(Field(lua.state, entry.table, entry.countKey), entry.count) << entry.table;
        EXPECT_EQ(Field(lua.state, entry.table, entry.member), entry.value) << entry.table;
    }
    EXPECT_EQ(ScriptEnumTable::Find("eNothing"), nullptr);
}

TEST(ScriptEnumTableTest, ItemTablesMatchTheItemScriptsOwn)
{
    // The item scripts' state publishes item categories and orb kinds too: both must agree.
    LuaState own, items;
    RegisterGameEnums(items.state);
    for (const char* name : {"eItemCategory", "eOrbType"}) {
        const ScriptEnumTable* table = ScriptEnumTable::Find(name);
        ASSERT_NE(table, nullptr);
        table->Register(own.state);
        // A name's position in the table is the value expected for it in the item scripts' state;
        // a name missing there reads as -1 and fails.
        for (std::int32_t i = 0; i < table->Count(); ++i)
            EXPECT_EQ(Field(items.state, name, table->names[static_cast<std::size_t>(i)]), i) << name << " " << i;
    }
}

TEST(ScriptEnumTableTest, DungeonTablesArePublishedInOrderWithTheirValues)
{
    const char* const order[] = {
        "eGV", "eGF", "eDrawPriority", "eBlendMode", "eSoundCategory", "eBGMType", "eSEType", "eZoneType",
        "eDirectionType", "eFloorType", "eMapType", "eGenerateType", "eRoomType", "eCellType", "eEventType",
        "eEventMode", "eActorCategory", "eFriendType", "eFriendshipType", "eActorRank", "eActorType", "eActorRace",
        "eConditionType", "eStableState", "eActorTexType", "eItemCategory", "eItemFlags", "eRarityType",
        "eWeaponType", "eShieldType", "eAmuletType", "eFoodType", "eDrugType", "eCardType", "eTagType",
        "eSukimaType", "eOrbType", "eOtherType", "eTrapType", "ePowerType", "eNewspaperType", "eStairType",
        "eLandformType", "eMovieType", "eRPFlags", "eEnding", "eGameFlags"};
    const auto tables = ScriptEnumTable::DungeonTables();
    // Has to stop the test on a mismatch, since the loop below indexes order by the size of
    // tables.
    ASSERT_EQ(tables.size(), std::size(order));
    for (std::size_t i = 0; i < tables.size(); ++i)
        EXPECT_STREQ(tables[i].name, order[i]) << i;

    LuaState lua;
    ExportDungeonEnums(lua.state);
    struct Case {
        const char* table;
        const char* key;
        std::int32_t value;
    };
    // Values need not be unique or consecutive. OnCell and Actor are both 0 in eEventMode, and
    // eGameFlags holds bits: Return is 64, the seventh bit, and Max is 7, the number of flags and
    // not the highest value.
    const Case cases[] = {
        {"eEventMode", "MaxMode", 8}, {"eEventMode", "OnCell", 0}, {"eEventMode", "Actor", 0},
        {"eEventMode", "Talk", 1}, {"eEventMode", "TakeItem", 1}, {"eEventMode", "EquipItem", 5},
        {"eGameFlags", "NextFloor", 4}, {"eGameFlags", "Return", 64}, {"eGameFlags", "Max", 7},
        {"eRPFlags", "WithoutLandform", 16}, {"eRPFlags", "MaxFlags", 5},
        {"eItemFlags", "MaxFlags", 3}, {"eRarityType", "MaxFlags", 8}, {"eRarityType", "R8", 7},
        {"eGF", "chapter_00_OP", 34}, {"eGF", "chapter_06_ED", 49}, {"eGF", "route_06_clear", 17},
        {"eSEType", "MaxSEType", 228}, {"eSEType", "JG007", 227}, {"eOrbType", "LifeUpHigh", 202},
        {"eBGMType", "BGM41", 40}, {"eZoneType", "OldWell", 30}, {"eCellType", "Door", 9},
        {"eEventType", "OldWell", 21}, {"eLandformType", "Poisonswamp", 46}, {"eEnding", "OldWell", 25},
        {"eDrawPriority", "BackGround", 13}, {"eMovieType", "StaffCredit2", 8}, {"eStairType", "MaxStair", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Field(lua.state, c.table, c.key), c.value) << c.table << "." << c.key;
    // Find knows eGrowthType, as the first test shows, yet the export must leave the global nil.
    // It is read directly because Field would index that nil.
    lua_getfield(lua.state, LUA_GLOBALSINDEX, "eGrowthType");
    EXPECT_TRUE(lua_isnil(lua.state, -1)) << "the status scripts' own table stays theirs";
    lua_pop(lua.state, 1);
}

} // namespace
