/*
 * Calls Lua.xorshift and Lua.key_reset from Lua code and compares their effect with the game
 * services behind them. Both work on whatever game BindGameServices was last given, so the tests
 * try them unbound first and then bound to a FramePump.
 */
#include "app/LuaCommand.h"
#include "app/ScriptManager.h"

#include "engine/input_system/KaVirtualKey.h"
#include "engine/random/KaXorshiftRandomGenerator.h"
#include "support/FramePump.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace {

class LuaCommandTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(manager.Init()); }
    // The bound game is a local of the test body and is gone by now, so the pointer must not
    // remain for the next test.
    void TearDown() override { LuaCommand::BindGameServices(nullptr); }

    lua_Integer Call(const std::string& code)
    {
        lua_State* state = manager.GetState();
        EXPECT_EQ(luaL_dostring(state, code.c_str()), 0) << lua_tostring(state, -1);
        const lua_Integer result = lua_tointeger(state, -1);
        lua_settop(state, 0);
        return result;
    }

    ScriptManager manager;
};

TEST_F(LuaCommandTest, XorshiftDrawsFromTheGameGenerator)
{
    EXPECT_EQ(Call("return Lua.xorshift()"), -1); // no generator bound yet

    Kavra::Testing::FramePump game(1234);
    // Stays in step only if it draws as often and in the same order as the scripts do.
    Kavra::Random::KaXorshiftRandomGenerator twin; // predicts every draw
    twin.Seed(1234);
    LuaCommand::BindGameServices(&game);

    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Call("return Lua.xorshift()"), static_cast<lua_Integer>(twin.Next())); // unsigned, never negative
        const lua_Integer one = Call("return Lua.xorshift(5)");
        EXPECT_EQ(one, twin.NextIntRange(1, 5));
        EXPECT_TRUE(one >= 1 && one <= 5) << one;
        // Bounds given in reverse are swapped: (4, 2) draws from 2 to 4.
        const lua_Integer two = Call("return Lua.xorshift(4, 2)");
        EXPECT_EQ(two, twin.NextIntRange(2, 4));
        EXPECT_TRUE(two >= 2 && two <= 4) << two;
        EXPECT_EQ(Call("return Lua.xorshift(1, 2, 3)"), -1); // draws nothing
    }
    // Shows that no call drew more or less than expected, including the refused ones with three
    // arguments.
    EXPECT_EQ(game.GetRandom().Next(), twin.Next());
}

TEST_F(LuaCommandTest, KeyResetDisablesTheGameKeys)
{
    constexpr int kUpArrow = 120; // game button 0 by default
    Kavra::Testing::FramePump game;
    game.Keys().Hold(kUpArrow);
    game.Run(1);
    auto& keys = *game.GetVirtualKey();
    ASSERT_TRUE(keys.IsDown(0));

    Call("Lua.key_reset()"); // unbound: nothing happens
    EXPECT_TRUE(keys.IsDown(0));

    LuaCommand::BindGameServices(&game);
    // select('#', ...) counts the returned values, so this checks that key_reset returns nothing
    // at all, not even nil.
    EXPECT_EQ(Call("return select('#', Lua.key_reset())"), 0);
    EXPECT_FALSE(keys.IsDown(0)); // held through the reset, the key no longer counts
    game.Run(1);
    EXPECT_FALSE(keys.IsDown(0)) << "until every key is up";
}

} // namespace
