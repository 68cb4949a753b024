#include "app/IScriptCommand.h"
#include "app/LuaCommand.h"
#include "app/LuaHelpers.h"
#include "app/ScriptCommandBase.h"
#include "app/ScriptManager.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace {

// A command that records its life and can be told to fail either step.
class ProbeCommand : public ScriptCommandBase<ProbeCommand> {
public:
    explicit ProbeCommand(int* deletions = nullptr, bool failRegister = false)
        : deletions_(deletions), failRegister_(failRegister) {}
    ~ProbeCommand() override { if (deletions_) ++*deletions_; }
    bool Register(lua_State* state) override
    {
        if (failRegister_) return false;
        lua_newtable(state);
        lua_pushcfunction(state, &ProbeCommand::Self);
        lua_setfield(state, -2, "self");
        lua_setfield(state, LUA_GLOBALSINDEX, "Probe");
        return true;
    }
    const char* GetName() const override { return "ProbeCommand"; }

    // Probe.self(): whether the script function finds this very object through its global.
    static int Self(lua_State* state)
    {
        lua_pushlightuserdata(state, Lookup(state, "ProbeCommand"));
        return 1;
    }

private:
    int* deletions_;
    bool failRegister_;
};

// Runs a chunk and returns its one result as text ("nil" for nil), failing the test on error.
std::string Eval(lua_State* state, const std::string& code)
{
    const int top = lua_gettop(state);
    if (luaL_loadstring(state, code.c_str()) != 0 || lua_pcall(state, 0, 1, 0) != 0) {
        ADD_FAILURE() << lua_tostring(state, -1);
        lua_settop(state, top);
        return "<error>";
    }
    std::string result = lua_isnil(state, -1) ? "nil" : luaL_typename(state, -1);
    if (lua_isstring(state, -1)) result = lua_tostring(state, -1);
    lua_settop(state, top);
    return result;
}

TEST(ScriptManagerTest, InitOpensOnlyTheBaseLibraryWithoutFileAccess)
{
    ScriptManager manager;
    ASSERT_TRUE(manager.Init());
    lua_State* state = manager.GetState();

    // The base library's print would convert its argument through __tostring.
    EXPECT_EQ(Eval(state, "print(setmetatable({}, {__tostring = function() printed = true; return '' end}))"
                          " return printed"), "nil");
    EXPECT_EQ(Eval(state, "return loadfile"), "nil");
    EXPECT_EQ(Eval(state, "return dofile"), "nil");
    // A userdata's __gc would run with the hooks off, beyond any bound.
    EXPECT_EQ(Eval(state, "return newproxy"), "nil");
    EXPECT_EQ(Eval(state, "return type(Lua)"), "table");
    EXPECT_EQ(Eval(state, "return next(Lua.CoroutineData)"), "nil");
    EXPECT_EQ(Eval(state, "return type(Lua.CoroutineData)"), "table");
    EXPECT_EQ(Eval(state, "return type(coroutine.create)"), "function");
    for (const char* library : {"io", "os", "string", "table", "math", "debug", "package"})
        EXPECT_EQ(Eval(state, std::string("return ") + library), "nil") << library;
    EXPECT_EQ(lua_gettop(state), 0);
}

TEST(ScriptManagerTest, HoldsAtMostSixteenCommands)
{
    int deletions = 0;
    ScriptManager manager; // command 0 is the LuaCommand
    for (int i = 1; i < ScriptManager::kMaxCommands; ++i) ASSERT_TRUE(manager.AddCommand(new ProbeCommand(&deletions)));
    ProbeCommand refused(&deletions);
    EXPECT_FALSE(manager.AddCommand(&refused));
    EXPECT_EQ(manager.GetCommandCount(), 16);
    EXPECT_EQ(deletions, 0); // the refused one stays the caller's
}

TEST(ScriptManagerTest, SecondInitIsRefusedAndKeepsTheState)
{
    ScriptManager manager;
    ASSERT_TRUE(manager.Init());
    lua_State* state = manager.GetState();
    Eval(state, "marker = 7");
    EXPECT_FALSE(manager.Init());
    EXPECT_EQ(manager.GetState(), state);
    EXPECT_EQ(Eval(state, "return marker"), "7");
}

TEST(ScriptManagerTest, CommandsArePublishedAndFoundByTheirFunctions)
{
    ScriptManager manager;
    auto* probe = new ProbeCommand();
    ASSERT_TRUE(manager.AddCommand(probe));
    ASSERT_TRUE(manager.Init());
    lua_State* state = manager.GetState();
    ASSERT_EQ(luaL_dostring(state, "return Probe.self()"), 0);
    EXPECT_EQ(lua_touserdata(state, -1), static_cast<void*>(probe));
}

TEST(ScriptManagerTest, FailingCommandClosesTheManagerAndDeletesEveryCommand)
{
    int deletions = 0;
    ScriptManager manager;
    manager.AddCommand(new ProbeCommand(&deletions));
    manager.AddCommand(new ProbeCommand(&deletions, /*failRegister=*/true));
    EXPECT_FALSE(manager.Init());
    EXPECT_EQ(manager.GetState(), nullptr);
    EXPECT_EQ(manager.GetCommandCount(), 0);
    EXPECT_EQ(deletions, 2);
}

TEST(ScriptManagerTest, InitAfterCloseNeedsANewLuaCommandFirst)
{
    ScriptManager manager;
    ASSERT_TRUE(manager.Init());
    manager.Close();
    EXPECT_EQ(manager.GetCommandCount(), 0);
    // Without the "Lua" table there is nowhere to keep coroutines: refused, not a crash.
    manager.AddCommand(new ProbeCommand());
    EXPECT_FALSE(manager.Init());
    EXPECT_EQ(manager.GetState(), nullptr);
}

TEST(ScriptManagerTest, CoroutineKeysGrowAndSkipTakenOnes)
{
    ScriptManager manager;
    EXPECT_EQ(manager.CreateCoroutine(), nullptr); // no state yet
    ASSERT_TRUE(manager.Init());
    lua_State* state = manager.GetState();

    CoroutineHandle* first = manager.CreateCoroutine();
    CoroutineHandle* second = manager.CreateCoroutine();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->key, 0);
    EXPECT_EQ(second->key, 1);
    EXPECT_EQ(Eval(state, "return type(Lua.CoroutineData[1])"), "thread");

    manager.ReleaseCoroutine(first);
    EXPECT_EQ(Eval(state, "return Lua.CoroutineData[0]"), "nil");
    CoroutineHandle* third = manager.CreateCoroutine();
    EXPECT_EQ(third->key, 2);

    // A key a script took already is passed over.
    Eval(state, "Lua.CoroutineData[3] = true");
    CoroutineHandle* fourth = manager.CreateCoroutine();
    EXPECT_EQ(fourth->key, 4);

    manager.ReleaseCoroutine(nullptr);
    for (CoroutineHandle* handle : {second, third, fourth}) manager.ReleaseCoroutine(handle);
    EXPECT_EQ(lua_gettop(state), 0);

    manager.Close(); // keys start again at 0 only with a new state
    manager.AddCommand(new LuaCommand());
    ASSERT_TRUE(manager.Init());
    CoroutineHandle* again = manager.CreateCoroutine();
    EXPECT_EQ(again->key, 0);
    manager.ReleaseCoroutine(again);
}

// The game's own uses of a state survive whatever a script did to it: a replaced "Lua" table, a
// state filled to its memory limit, and a failure outside any protected call, which leaves as an
// exception rather than ending the process.
TEST(ScriptManagerTest, ScriptsCannotBreakTheGamesOwnUseOfTheState)
{
    ScriptManager manager;
    ASSERT_TRUE(manager.Init());
    lua_State* state = manager.GetState();

    Eval(state, "Lua = nil");
    CoroutineHandle* thread = manager.CreateCoroutine();
    ASSERT_NE(thread, nullptr);
    manager.ReleaseCoroutine(thread);

    const std::string fill = "hold = {} local s = 'x' for i = 1, 20 do s = s .. s end for i = 1, 1e6 do hold[i] = s .. i end";
    std::string why;
    EXPECT_FALSE(LuaRunChunk(state, fill.data(), fill.size(), &why));
    EXPECT_NE(why.find("not enough memory"), std::string::npos) << why;
    EXPECT_FALSE(LuaRunChunk(state, fill.data(), fill.size(), &why)) << "the state is still full";
    lua_pushlstring(state, std::string(1 << 20, 'x').data(), 1 << 20); // the game's push is never refused
    EXPECT_EQ(lua_objlen(state, -1), 1u << 20);
    lua_settop(state, 0);

    lua_pushnil(state);
    EXPECT_THROW(lua_getfield(state, -1, "field"), ScriptStateFailure);
    lua_settop(state, 0);
    EXPECT_EQ(Eval(state, "hold = nil collectgarbage() return 'usable'"), "usable");
}

} // namespace
