/*
 * Evaluates Lua expressions against the tables that RegisterGameEnums puts into a script manager's
 * state and compares each result with its expected number. The manager must be initialised before
 * its state is taken.
 */
#include "app/GameEnums.h"
#include "app/ScriptManager.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace {

TEST(GameEnumsTest, TablesMapNamesToTheirValues)
{
    ScriptManager manager;
    ASSERT_TRUE(manager.Init());
    lua_State* state = manager.GetState();
    RegisterGameEnums(state);

    struct Case { const char* expression; lua_Integer expected; };
    const Case cases[] = {
        {"eItemCategory.Weapon", 0}, {"eItemCategory.Stair", 13}, {"eItemCategory.MaxItem", 14},
        {"eWeponFlags.GOURD", 0x4}, {"eWeponFlags.MaxFlags", 3}, {"eAmuletFlags.REIMU", 0x10},
        {"eSukimaFlags.RETRIEVE", 0x4}, {"eItemUseFlags.CHOOSE", 0x2}, {"eOrbFlags.REIMU", 0x1000},
        {"eOrbFlags.MaxFlags", 13}, {"eAbilityFlags.SECRET", 0x1}, {"eOrbType.Ear", 0},
        {"eOrbType.MaxOrb", 203}, {"eSEType.SE0000", 0}, {"eSEType.JG000", 220}, {"eSEType.JG007", 227},
        {"eSEType.MaxSEType", 228}, {"eGV.ending_type", 3}, {"eGV.Max", 9}, {"eGF.route_06_clear", 17},
        {"eGF.chapter_11_G", 80}, {"eGF.route_09_F07_clear", 213}, {"eGF.Max", 214},
        {"eWeaponTexType.MaxWeapon", 85}, {"eShieldTexType.MaxShield", 75}, {"eEffectType.MaxEffect", 339},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(luaL_dostring(state, (std::string("return ") + c.expression).c_str()), 0);
        // lua_tointeger gives 0 for nil, so without this check a missing name expected to be 0,
        // such as eOrbType.Ear, would pass.
        EXPECT_TRUE(lua_isnumber(state, -1)) << c.expression;
        EXPECT_EQ(lua_tointeger(state, -1), c.expected) << c.expression;
        // Empties the stack so that results do not pile up from case to case.
        lua_settop(state, 0);
    }
}

} // namespace
