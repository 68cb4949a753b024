#include "app/LuaHelpers.h"
#include "app/ScriptManager.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

class LuaHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(manager.Init());
        state = manager.GetState();
    }
    void Run(const char* code) { ASSERT_EQ(luaL_dostring(state, code), 0) << lua_tostring(state, -1); }

    ScriptManager manager;
    lua_State* state = nullptr;
};

TEST_F(LuaHelpersTest, IsIntegerAcceptsOnlyExact32BitIntegers)
{
    struct Case { const char* expression; int expected; };
    const Case cases[] = {
        {"3", 1}, {"3.0", 1}, {"'3'", 1}, {"-2147483648", 1}, {"2147483647", 1}, {"' 0x10 '", 1},
        {"3.5", 0}, {"'abc'", 0}, {"nil", 0}, {"2^40", 0}, {"2147483648", 0}, {"0/0", 0},
        {"1/0", 0}, {"{}", 0}, {"true", 0},
    };
    for (const Case& c : cases) {
        Run((std::string("return ") + c.expression).c_str());
        EXPECT_EQ(lua_isinteger(state, -1), c.expected) << c.expression;
        lua_settop(state, 0);
    }
}

TEST_F(LuaHelpersTest, PopStringCopiesStringsAndNumbersAndAlwaysPops)
{
    Run("return 'keep', nil");
    EXPECT_EQ(LuaPopString(state), nullptr);
    EXPECT_EQ(lua_gettop(state), 1);
    char* text = LuaPopString(state);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "keep");
    std::free(text);
    EXPECT_EQ(lua_gettop(state), 0);

    lua_pushinteger(state, 42);
    text = LuaPopString(state);
    EXPECT_STREQ(text, "42");
    std::free(text);
}

TEST_F(LuaHelpersTest, GetStringFieldCopiesEmptiesOrLeavesTheBuffer)
{
    Run("t = { name = 'Reimu', number = 5, none = nil, [2] = 'second' } return t");
    char buffer[16];

    std::strcpy(buffer, "old");
    EXPECT_STREQ(LuaGetStringField("number", state, buffer), "old");
    EXPECT_STREQ(LuaGetStringField("name", state, buffer), "Reimu");
    EXPECT_STREQ(LuaGetStringField("none", state, buffer), "");
    EXPECT_STREQ(LuaGetStringIndex(2, state, buffer), "second");
    EXPECT_EQ(lua_gettop(state), 1); // each read popped its field
}

TEST_F(LuaHelpersTest, GetStringFieldCutsLongTextWithoutSplittingACharacter)
{
    // "ab" and then two two-byte Shift-JIS characters (the second ends in 0x5C).
    lua_newtable(state);
    lua_pushstring(state, "ab\x82\xa0\x83\x5c");
    lua_setfield(state, -2, "text");
    char small[5]; // room for four bytes: "ab", one whole character
    EXPECT_STREQ(LuaGetStringField("text", state, small), "ab\x82\xa0");
    char tiny[4]; // three bytes: the character would be split, so it is left out
    EXPECT_STREQ(LuaGetStringField("text", state, tiny), "ab");
}

TEST_F(LuaHelpersTest, RegisterEnumMapsNamesToIndicesOrGivenValues)
{
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    const std::int32_t values[] = {0x1, 0x2, 0x4};
    LuaRegisterEnum("eGreek", state, "MaxGreek", 3, names);
    LuaRegisterEnumValues("eGreekFlags", values, state, "MaxFlags", 3, names);
    Run("return eGreek.Alpha, eGreek.Gamma, eGreek.MaxGreek, eGreekFlags.Gamma, eGreekFlags.MaxFlags");
    EXPECT_EQ(lua_tointeger(state, 1), 0);
    EXPECT_EQ(lua_tointeger(state, 2), 2);
    EXPECT_EQ(lua_tointeger(state, 3), 3);
    EXPECT_EQ(lua_tointeger(state, 4), 4);
    EXPECT_EQ(lua_tointeger(state, 5), 3);
}

TEST_F(LuaHelpersTest, ArgumentsArePushedByKind)
{
    int target = 0;
    CoroutineHandle* coroutine = manager.CreateCoroutine();
    std::vector<ScriptArgument> arguments = {
        ScriptArgument::Nil(),          ScriptArgument::Boolean(true), ScriptArgument::Number(2.5),
        ScriptArgument::String("text"), ScriptArgument::Pointer(&target), ScriptArgument::Integer(-7),
    };
    ScriptArgument ignored;
    ignored.kind = static_cast<ScriptArgumentKind>(5); // kinds 4 to 7 push nothing
    arguments.push_back(ignored);

    EXPECT_EQ(LuaPushArguments(coroutine, arguments), 6);
    lua_State* thread = coroutine->thread;
    ASSERT_EQ(lua_gettop(thread), 6);
    EXPECT_TRUE(lua_isnil(thread, 1));
    EXPECT_TRUE(lua_toboolean(thread, 2));
    EXPECT_EQ(lua_tonumber(thread, 3), 2.5);
    EXPECT_STREQ(lua_tostring(thread, 4), "text");
    EXPECT_EQ(lua_touserdata(thread, 5), &target);
    EXPECT_EQ(lua_tonumber(thread, 6), -7.0);
    lua_settop(thread, 0);
    manager.ReleaseCoroutine(coroutine);
}

TEST_F(LuaHelpersTest, IsAchievedGoalErrorsComeBackAsFailures)
{
    CoroutineHandle* coroutine = manager.CreateCoroutine();
    EXPECT_FALSE(CallIsAchievedGoal(coroutine, {})); // no such function

    Run("function isAchievedGoal(a, b) seen = a + b end");
    EXPECT_TRUE(CallIsAchievedGoal(coroutine, {ScriptArgument::Integer(2), ScriptArgument::Number(0.5)}));
    Run("return seen");
    EXPECT_EQ(lua_tonumber(state, -1), 2.5);

    // A kind that pushes nothing is not counted: the function still gets exactly its arguments.
    ScriptArgument ignored;
    ignored.kind = static_cast<ScriptArgumentKind>(4);
    Run("function isAchievedGoal(...) seen = select('#', ...) end");
    EXPECT_TRUE(CallIsAchievedGoal(coroutine, {ignored, ScriptArgument::Integer(1)}));
    Run("return seen");
    EXPECT_EQ(lua_tonumber(state, -1), 1.0);

    Run("function isAchievedGoal() error('broken floor script') end");
    EXPECT_FALSE(CallIsAchievedGoal(coroutine, {}));
    EXPECT_EQ(lua_gettop(coroutine->thread), 0);
    manager.ReleaseCoroutine(coroutine);
}

TEST_F(LuaHelpersTest, RunChunkReportsLoadAndRunFailures)
{
    const std::string good = "ran = (ran or 0) + 1 return 1, 2";
    const std::string bad = "this is not lua";
    const std::string failing = "ran = 10 error('stop')";
    EXPECT_TRUE(LuaRunChunk(state, good.data(), good.size()));
    EXPECT_EQ(lua_gettop(state), 0); // results dropped
    EXPECT_FALSE(LuaRunChunk(state, bad.data(), bad.size()));
    EXPECT_FALSE(LuaRunChunk(state, failing.data(), failing.size()));
    EXPECT_EQ(lua_gettop(state), 0);
    // A precompiled chunk is refused before Lua reads it: its code would run unchecked.
    std::string dumped;
    ASSERT_EQ(luaL_loadstring(state, "ran = 99"), 0);
    lua_dump(state, [](lua_State*, const void* bytes, size_t size, void* out) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size);
        return 0;
    }, &dumped);
    lua_pop(state, 1);
    EXPECT_FALSE(LuaRunChunk(state, dumped.data(), dumped.size()));
    EXPECT_EQ(lua_gettop(state), 0);
    Run("return ran");
    EXPECT_EQ(lua_tointeger(state, -1), 10); // what ran before the error stays
}

// Endless scripts of every shape a designer could write: each call comes back with the bound's
// message, whatever the script catches, and the state serves the next call as before.
TEST_F(LuaHelpersTest, NoScriptOutlivesItsInstructionBound)
{
    const std::string chunkMessage = "the chunk ran past 10000000 instructions without returning";
    const char* const endless[] = {
        "while true do end",
        "while true do pcall(function() while true do end end) end",
        "local function f() while true do end end while true do pcall(pcall, f) end",
        "while true do xpcall(function() while true do end end, function() while true do end end) end",
        // Coroutines the script makes are charged to the same call.
        "local co = coroutine.create(function() while true do end end) while true do coroutine.resume(co) end",
        "while true do coroutine.resume(coroutine.create(function() for i = 1, 100 do end end)) end",
        "local co = coroutine.wrap(function() while true do pcall(function() while true do end end) coroutine.yield() end end)"
        " while true do pcall(co) end",
    };
    // A loop that allocates at every turn may meet the time limit first under a sanitizer.
    const std::string timeMessage = "the chunk ran past 5 seconds without returning";
    for (const char* code : endless) {
        std::string why;
        EXPECT_FALSE(LuaRunChunk(state, code, std::strlen(code), &why)) << code;
        EXPECT_TRUE(why == chunkMessage || why == timeMessage) << code << ": " << why;
        EXPECT_EQ(lua_gettop(state), 0) << code;
        // A long chunk within the bound still runs whole afterwards.
        const std::string counted = "local n = 0 for i = 1, 3000000 do n = n + 1 end"; // some 6,000,000 instructions
        std::string after;
        EXPECT_TRUE(LuaRunChunk(state, counted.data(), counted.size(), &after)) << code << ": " << after;
    }

    // xpcall keeps its answers; its handler just runs once the error has unwound.
    Run("okA, a = xpcall(function() return 5 end, error) okB, b = xpcall(function() error('x', 0) end,"
        " function(m) return 'handled ' .. m end)");
    Run("return okA, a, okB, b");
    EXPECT_TRUE(lua_toboolean(state, 1));
    EXPECT_EQ(lua_tointeger(state, 2), 5);
    EXPECT_FALSE(lua_toboolean(state, 3));
    EXPECT_STREQ(lua_tostring(state, 4), "handled x");
    lua_settop(state, 0);

    Run("function rule() while true do pcall(function() while true do end end) end end");
    lua_getglobal(state, "rule");
    std::string why;
    EXPECT_FALSE(LuaProtectedCall(state, 0, 1, ScriptCall::Rule, &why));
    EXPECT_EQ(why, "the function ran past 1000000 instructions without returning");
    EXPECT_EQ(lua_gettop(state), 0);

    // A story step is bounded from one resume to its next yield; yielding scenes go on.
    CoroutineHandle* story = manager.CreateCoroutine();
    Run("function scene() coroutine.yield() while true do pcall(function() while true do end end) end end");
    lua_getglobal(story->thread, "scene");
    EXPECT_EQ(LuaResume(story->thread, 0), LUA_YIELD);
    EXPECT_EQ(LuaResume(story->thread, 0), LUA_ERRRUN);
    EXPECT_STREQ(lua_tostring(story->thread, -1), "the story ran past 20000000 instructions without yielding");
    manager.ReleaseCoroutine(story);
}

// A library call the hook cannot see into: each takes 50 ms, so a thousand instructions of a
// loop around it hold the game for some 17 s.
int SlowCall(lua_State*)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return 0;
}

// Why the chunk run by RunOnOtherState was refused.
std::string innerWhy;

// Runs an endless chunk on the state of the first upvalue, as a script function that makes a
// character runs its status chunk.
int RunOnOtherState(lua_State* state)
{
    auto* other = static_cast<lua_State*>(lua_touserdata(state, lua_upvalueindex(1)));
    const std::string chunk = "while true do slow() end";
    LuaRunChunk(other, chunk.data(), chunk.size(), &innerWhy);
    return 0;
}

// The time limit holds whatever the script calls: a rule looping over slow calls ends within a
// call of its 2 seconds, wherever the loop runs, and a call made inside it ends with it.
TEST_F(LuaHelpersTest, NoScriptOutlivesItsTimeLimitWhateverItCalls)
{
    ScriptManager other;
    ASSERT_TRUE(other.Init());
    for (lua_State* each : {state, other.GetState()}) {
        lua_pushcfunction(each, SlowCall);
        lua_setglobal(each, "slow");
    }
    lua_pushlightuserdata(state, other.GetState());
    lua_pushcclosure(state, RunOnOtherState, 1);
    lua_setglobal(state, "nested");

    const std::string timeMessage = "the function ran past 2 seconds without returning";
    const char* const rules[] = {
        "function rule() while true do slow() end end",
        "function rule() while true do pcall(function() while true do slow() end end) end end",
        "function rule() coroutine.wrap(function() while true do slow() end end)() end",
        // The chunk run inside may take 5 seconds of its own, but not past the rule's 2.
        "function rule() nested() while true do slow() end end",
    };
    for (const char* code : rules) {
        Run(code);
        lua_getglobal(state, "rule");
        const auto start = std::chrono::steady_clock::now();
        std::string why;
        EXPECT_FALSE(LuaProtectedCall(state, 0, 0, ScriptCall::Rule, &why)) << code;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // coroutine.wrap passes the error on with the place it was raised at.
        EXPECT_NE(why.find(timeMessage), std::string::npos) << code << ": " << why;
        EXPECT_LT(took.count(), 3.0) << code;
        EXPECT_EQ(lua_gettop(state), 0) << code;
    }
    EXPECT_EQ(innerWhy, timeMessage);
}

} // namespace
