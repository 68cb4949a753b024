#include "app/GameEnums.h"
#include "game/ScriptEnumTable.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>

namespace {

struct LuaState {
    LuaState() : state(luaL_newstate()) {}
    ~LuaState() { lua_close(state); }
    lua_State* state;
};

lua_Integer Field(lua_State* state, const char* table, const char* key)
{
    lua_getfield(state, LUA_GLOBALSINDEX, table);
    lua_getfield(state, -1, key);
    const lua_Integer value = lua_isnumber(state, -1) ? lua_tointeger(state, -1) : -1;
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
        for (std::int32_t i = 0; i < table->Count(); ++i)
            EXPECT_EQ(Field(items.state, name, table->names[static_cast<std::size_t>(i)]), i) << name << " " << i;
    }
}

} // namespace
