/*
 * Checks the bounded replacements for Lua's table, compile and collector functions from two sides.
 * Ordinary chunks run on both the bounded state and a plain Lua state and must give the same text,
 * while chunks that go past a bound run on the bounded state alone and must give a fixed error.
 * Answer turns results and errors alike into one string, so a single comparison covers both. The
 * fixture builds a fresh pair of states for each test.
 */
#include "app/BoundedScriptLibrary.h"
#include "app/LuaHelpers.h"
#include "app/ScriptManager.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace {

// A game's script state with the table library, as the state that reads the item parameters.
class BoundedScriptLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(manager.Init());
        state = manager.GetState();
        lua_pushcfunction(state, luaopen_table);
        lua_call(state, 0, 0);
        // Comes after luaopen_table because it replaces functions in the table library, which has
        // to exist by then. The lua_settop below clears what the open call left on the stack.
        BoundTableLibrary(state);
        lua_settop(state, 0);
    }
    // Only the plain state is closed here; the other one was obtained from the manager.
    void TearDown() override { lua_close(plain); }

    // What the text's chunk returns, as text (an error as "error: <message>").
    static std::string Answer(lua_State* on, const std::string& text)
    {
        lua_settop(on, 0);
        // The chunk runs only if it compiled; either failure leaves its message on top of the
        // stack. Asking for one result makes a chunk that returns nothing answer "nil".
        if (luaL_loadstring(on, text.c_str()) != 0 || lua_pcall(on, 0, 1, 0) != 0)
            return std::string("error: ") + lua_tostring(on, -1);
        // lua_isstring also accepts numbers, so 42 answers as "42"; other values answer with their
        // type name.
        return lua_isstring(on, -1) ? lua_tostring(on, -1) : luaL_typename(on, -1);
    }

    ScriptManager manager;
    lua_State* state = nullptr;
    // The reference to compare with: the base and table libraries just as Lua opens them.
    lua_State* plain = [] {
        lua_State* made = luaL_newstate();
        for (lua_CFunction open : {luaopen_base, luaopen_table}) {
            lua_pushcfunction(made, open);
            lua_call(made, 0, 0);
        }
        return made;
    }();
};

// The replaced functions answer as Lua's own, errors included.
TEST_F(BoundedScriptLibraryTest, AnswersAsLuasOwnLibrary)
{
    // Both states get the same text, so chunk names inside error messages match too. In the
    // 500-element sort, 503 is prime, so (i * 7919) % 503 gives scrambled values without repeats,
    // and the sorted ends are 1 and 502. The setstepmul case puts back 200 after reading the old
    // value.
    const char* const cases[] = {
        "local t = {5, 3, 9, 1, 7, 3} table.sort(t) return table.concat(t, ' ')",
        "local t = {'pear', 'fig', 'apple'} table.sort(t, function(a, b) return a > b end) return table.concat(t, ',')",
        "local t = {3, 1, 2} table.sort(t, nil) return table.concat(t)",
        "local t = {} for i = 1, 500 do t[i] = (i * 7919) % 503 end table.sort(t) "
        "for i = 2, 500 do if t[i - 1] > t[i] then return 'unsorted' end end return t[1] .. ' ' .. t[500]",
        "local ok, m = pcall(table.sort, {1, 'a', 2}) return tostring(ok) .. ' ' .. m",
        "local mt = {__lt = function(a, b) return a.v < b.v end} local t = {} "
        "for i, v in ipairs{4, 2, 8} do t[i] = setmetatable({v = v}, mt) end "
        "table.sort(t) return t[1].v .. t[2].v .. t[3].v",
        "return table.concat({1, 2.5, 'x'}, ', ')",
        "return table.concat({'a', 'b', 'c', 'd'}, '-', 2, 3)",
        "return table.concat({'a', 'b'}, '-', 3)",
        "return table.concat({'a', 'b'}, '-', 2, 2)",
        "return table.concat({})",
        "local ok, m = pcall(table.concat, {'a', {}, 'c'}) return m",
        "local ok, m = pcall(table.concat, {'a'}, '', 1, 2) return m",
        "return table.maxn({1, 2, [10] = true, [2.5] = true, x = 1})",
        "return table.maxn({[-4] = 1})",
        "return loadstring('return 1 + ...')(41)",
        "local f, m = loadstring('return +', 'named') return tostring(f) .. ' ' .. m",
        "local f, m = loadstring('x = ') return m",
        "local parts, i = {'return ', '6 ', '* 7'}, 0 "
        "return load(function() i = i + 1 return parts[i] end)()",
        "local f, m = load(function() return {} end) return tostring(f) .. ' ' .. m",
        "local f, m = load(function() error('no more', 0) end) return tostring(f) .. ' ' .. m",
        "local n = 0 local f = load(function() n = n + 1 if n == 1 then return 'return 5' end return '' end) "
        "return f()",
        "local f, m = load(function() return nil end, '=given') return type(f)",
        "return collectgarbage('setstepmul', 300) .. ' ' .. collectgarbage('setstepmul', 200)",
        "return type(collectgarbage('count'))",
    };
    for (const char* text : cases)
        EXPECT_EQ(Answer(state, text), Answer(plain, text)) << text;
}

// What one compile or the collector's tuning may be given: a text past the bound raises an
// error naming its size, however it is given; a precompiled text is refused as a compile error.
TEST_F(BoundedScriptLibraryTest, RefusesWhatCouldRunPastTheLimit)
{
    // Each oversized case is exactly one byte over, so one message fits them all. It carries no
    // chunk name or line in front.
    const std::string tooLong = "the text to compile holds " + std::to_string(kMaxCompiledBytes + 1) +
                                " bytes, more than the " + std::to_string(kMaxCompiledBytes) + " one compile may take";
    struct Case {
        const char* text;
        std::string answer;
    };
    // `fits` is a text of the bound's length (spaces), `long` one byte more.
    const Case cases[] = {
        {"return type(loadstring(fits))", "function"},
        {"loadstring(long) return 'compiled'", "error: " + tooLong},
        {"local given = false load(function() if not given then given = true return long end end) return 'compiled'",
         "error: " + tooLong},
        {"local n = 0 load(function() n = n + 1 if n == 1 then return fits elseif n == 2 then return ' ' end end)",
         "error: " + tooLong},
        {"local f, m = loadstring('\\27Lua') return m", "a precompiled chunk is not loaded"},
        {"local f, m = load(function() return '\\27' end) return m", "a precompiled chunk is not loaded"},
        {"collectgarbage('setstepmul', 0)", "error: a collector step multiplier of 0 is outside 1 to 1000"},
        {"collectgarbage('setstepmul', 1001)", "error: a collector step multiplier of 1001 is outside 1 to 1000"},
        {"return collectgarbage('setstepmul', 1000) .. ''", "200"},
    };
    // Spaces compile to an empty chunk, so only the length can cause a refusal. The case that
    // hands over `fits` and then one space shows that load counts the sum of its pieces, not each
    // piece alone.
    const std::string fits(kMaxCompiledBytes, ' ');
    lua_pushlstring(state, fits.data(), fits.size());
    lua_setglobal(state, "fits");
    lua_pushlstring(state, (fits + ' ').data(), fits.size() + 1);
    lua_setglobal(state, "long");
    // The cases share one state and run in order. The last one reads back 200, which shows that
    // the refused multipliers 0 and 1001 changed nothing.
    for (const Case& each : cases)
        EXPECT_EQ(Answer(state, each.text), each.answer) << each.text;

    std::string why;
    // The same bound holds for chunks run from C++, but here it comes back as false with the
    // message in `why`, not as a raised Lua error. A text of exactly the bound's length still
    // runs.
    EXPECT_FALSE(LuaRunChunk(state, (fits + ' ').data(), fits.size() + 1, &why));
    EXPECT_EQ(why, tooLong);
    EXPECT_TRUE(LuaRunChunk(state, fits.data(), fits.size(), &why)) << why;
}

} // namespace
