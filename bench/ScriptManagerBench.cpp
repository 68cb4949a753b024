// The cost of one story coroutine's life: made, run to its first yield, released (which
// collects the state's garbage) on a state that holds a game's worth of script tables.

#include "app/ScriptManager.h"
#include "support/BenchReport.h"

#include <lua.hpp>

#include <ctime>

namespace {

double Seconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// About as many tables and strings as the item parameters and story scripts leave behind.
constexpr const char* kLoadedScripts = R"(
    Desc = {}
    for i = 1, 4000 do Desc[i] = { name = "item" .. i, price = i * 10, flags = { i, i + 1 } } end
    function scene(a) coroutine.yield() return a end
)";

} // namespace

int main()
{
    ScriptManager manager;
    if (!manager.Init() || luaL_dostring(manager.GetState(), kLoadedScripts) != 0) return 1;

    constexpr int kCycles = 2000;
    const double start = Seconds();
    for (int i = 0; i < kCycles; ++i) {
        CoroutineHandle* coroutine = manager.CreateCoroutine();
        lua_getfield(coroutine->thread, LUA_GLOBALSINDEX, "scene");
        lua_pushinteger(coroutine->thread, i);
        lua_resume(coroutine->thread, 1);
        manager.ReleaseCoroutine(coroutine);
    }
    bench::Report("script_coroutine_cycle", (Seconds() - start) / kCycles * 1e6, "us");
    return 0;
}
