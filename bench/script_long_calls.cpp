// How far past its time limit a script call runs when its time goes to one library call or one
// compile that the limit cannot look into between instructions: the worst inputs of each, at
// the largest size the game lets a script give. Each is a rule (2 seconds) on a game script
// state; its input is made beforehand, outside any limit. Wall time, since the limit is wall
// time: the goal is at most about a second past the limit.

#include "app/BoundedScriptLibrary.h"
#include "app/LuaHelpers.h"
#include "app/ScriptManager.h"
#include "support/BenchReport.h"

#include <lua.hpp>

#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

double Seconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

constexpr double kRuleSeconds = 2;

// A text of `unit` repeated up to the compile bound, after `head`, with `tail` at its end.
std::string Longest(const std::string& head, const std::string& unit, const std::string& tail)
{
    std::string text = head;
    while (text.size() + unit.size() + tail.size() <= kMaxCompiledBytes)
        text += unit;
    return text + tail;
}

// The order of 1..n that makes Lua 5.1's table.sort compare about n * n / 4 times: its
// quicksort (median of three, the pivot kept beside the end) replayed against a comparison that
// fixes each value only when it must, always so that the pivot is among the smallest.
std::vector<int> QuadraticOrder(int n)
{
    std::vector<int> list(n + 1), value(n + 1, n + 1);
    const int unfixed = n + 1;
    int fixed = 0, candidate = 0;
    const auto less = [&](int x, int y) {
        if (value[x] == unfixed && value[y] == unfixed)
            value[x == candidate ? x : y] = fixed++;
        if (value[x] == unfixed)
            candidate = x;
        else if (value[y] == unfixed)
            candidate = y;
        return value[x] < value[y];
    };
    for (int i = 1; i <= n; ++i)
        list[i] = i;
    // Lua's loop: the smaller part sorted by recursion, the larger by the loop.
    const auto sortPart = [&](auto& self, int low, int up) -> void {
        while (low < up) {
            if (less(list[up], list[low]))
                std::swap(list[low], list[up]);
            if (up - low == 1)
                break;
            int i = (low + up) / 2;
            if (less(list[i], list[low]))
                std::swap(list[i], list[low]);
            else if (less(list[up], list[i]))
                std::swap(list[i], list[up]);
            if (up - low == 2)
                break;
            const int pivot = list[i];
            std::swap(list[i], list[up - 1]);
            i = low;
            int j = up - 1;
            for (;;) {
                while (less(list[++i], pivot)) {
                }
                while (less(pivot, list[--j])) {
                }
                if (j < i)
                    break;
                std::swap(list[i], list[j]);
            }
            std::swap(list[up - 1], list[i]);
            if (i - low < up - i) {
                j = low;
                i = i - 1;
                low = i + 2;
            } else {
                j = i + 1;
                i = up;
                up = j - 2;
            }
            self(self, j, i);
        }
    };
    sortPart(sortPart, 1, n);
    return std::vector<int>(value.begin() + 1, value.end());
}

struct LongCall {
    const char* name;
    std::string setUp; // run outside any limit
    const char* rule;  // the body of the rule
};

} // namespace

int main()
{
    ScriptManager manager;
    if (!manager.Init())
        return 1;
    lua_State* state = manager.GetState();
    lua_pushcfunction(state, luaopen_table);
    lua_call(state, 0, 0);
    BoundTableLibrary(state);

    // The quadratic order's list, as a global.
    const std::vector<int> order = QuadraticOrder(32768);
    lua_createtable(state, int(order.size()), 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        lua_pushinteger(state, order[i]);
        lua_rawseti(state, -2, int(i + 1));
    }
    lua_setglobal(state, "ordered");

    const auto quoted = [](const std::string& text) { return "text = [[" + text + "]]"; };
    const LongCall calls[] = {
        // Each "and" or "or" walks the jump list of those before it.
        {"compile_and_chain", quoted(Longest("x = a", " and a", "")), "loadstring(text)"},
        {"compile_or_chain", quoted(Longest("x = a", " or a", "")), "loadstring(text)"},
        // Each break joins the loop's list of exits.
        {"compile_breaks", quoted(Longest("while x do ", "do break end ", "end")), "loadstring(text)"},
        {"compile_elseifs", quoted(Longest("if a then ", "elseif a then ", "end")), "loadstring(text)"},
        // 32,768 numbers in the order that makes the sort quadratic (Lua's own takes 6 s).
        {"sort_quadratic_order", "", "table.sort(ordered)"},
        // Each comparison reads two 8 MB texts whole.
        {"sort_long_texts",
         "local s = 'x' for i = 1, 23 do s = s .. s end a, b = s .. 'a', s .. 'b' "
         "list = {} for i = 1, 4096 do list[i] = i % 2 == 0 and a or b end",
         "table.sort(list)"},
        // As many one-byte rows as the memory limit leaves room for.
        {"concat_rows", "parts = {} for i = 1, 2000000 do parts[i] = 'x' end", "table.concat(parts)"},
        // The collector at its busiest setting a script may give, over a heap of small tables.
        {"concat_busiest_collector",
         "heap = {} for i = 1, 300000 do heap[i] = {i} end collectgarbage('setpause', 0) "
         "collectgarbage('setstepmul', 1000) local piece = 'x' for i = 1, 10 do piece = piece .. piece end "
         "parts = {} for i = 1, 4096 do parts[i] = piece end",
         "table.concat(parts, ',')"},
        // Keys whose two 32-bit halves add to one sum share a hash slot.
        {"maxn_colliding_keys",
         "keys = {} for k = 0, 31999 do keys[1 + k * 2^-20 + (1000000 - k) * 2^-52] = true end", "table.maxn(keys)"},
    };
    for (const LongCall& call : calls) {
        if (luaL_dostring(state, call.setUp.c_str()) != 0) {
            bench::ReportMissing(std::string("script_long_call_") + call.name, lua_tostring(state, -1));
            lua_settop(state, 0);
            continue;
        }
        luaL_loadstring(state, call.rule);
        const double start = Seconds();
        std::string why;
        LuaProtectedCall(state, 0, 0, ScriptCall::Rule, &why);
        const double took = Seconds() - start;
        bench::Report(std::string("script_long_call_") + call.name + "_past_limit", took - kRuleSeconds, "s");
        if (took < kRuleSeconds)
            std::printf("  (ended before its limit: %s)\n", why.empty() ? "returned" : why.c_str());
        luaL_dostring(state, "text, a, b, list, parts, keys, heap = nil collectgarbage('setpause', 200) "
                             "collectgarbage('setstepmul', 200) collectgarbage()");
        lua_settop(state, 0);
    }
    return 0;
}
