#include "app/LuaCommand.h"
#include "app/ScriptManager.h"

#include "engine/input_system/IKavraKeyBase.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/random/KaXorshiftRandomGenerator.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace {

using Kavra::InputSystem::KaVirtualKey;

// One key that is held down.
class HeldKey : public Kavra::InputSystem::IKavraKeyBase {
public:
    void ClearAll() override {}
    void Clear(std::int32_t) override {}
    bool IsDown(std::int32_t key) const override { return key == 0; }
    bool IsPressed(std::int32_t) const override { return false; }
    bool IsReleased(std::int32_t) const override { return false; }
    std::int32_t GetKeyCount() const override { return 1; }
};

class LuaCommandTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(manager.Init()); }
    void TearDown() override { LuaCommand::BindGameServices(nullptr, nullptr); }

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

    Kavra::Random::KaXorshiftRandomGenerator random;
    Kavra::Random::KaXorshiftRandomGenerator twin; // predicts every draw
    random.Seed(1234);
    twin.Seed(1234);
    LuaCommand::BindGameServices(&random, nullptr);

    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Call("return Lua.xorshift()"), static_cast<lua_Integer>(twin.Next())); // unsigned, never negative
        const lua_Integer one = Call("return Lua.xorshift(5)");
        EXPECT_EQ(one, twin.NextIntRange(1, 5));
        EXPECT_TRUE(one >= 1 && one <= 5) << one;
        const lua_Integer two = Call("return Lua.xorshift(4, 2)");
        EXPECT_EQ(two, twin.NextIntRange(2, 4));
        EXPECT_TRUE(two >= 2 && two <= 4) << two;
        EXPECT_EQ(Call("return Lua.xorshift(1, 2, 3)"), -1); // draws nothing
    }
    EXPECT_EQ(random.Next(), twin.Next());
}

TEST_F(LuaCommandTest, KeyResetDisablesTheGameKeys)
{
    HeldKey device;
    KaVirtualKey keys;
    keys.AddDevice(&device);
    keys.Bind(0, 0, 0);
    keys.Update();
    ASSERT_TRUE(keys.IsDown(0));

    Call("Lua.key_reset()"); // unbound: nothing happens
    EXPECT_TRUE(keys.IsDown(0));

    LuaCommand::BindGameServices(nullptr, &keys);
    EXPECT_EQ(Call("return select('#', Lua.key_reset())"), 0);
    EXPECT_FALSE(keys.IsDown(0)); // held through the reset, the key no longer counts
}

} // namespace
