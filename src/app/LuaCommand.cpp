#include "app/LuaCommand.h"

#include "app/IGameServices.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/random/IKavraRandomGenerator.h"

#include <lua.hpp>

#include <atomic>
#include <cstdint>

namespace {

std::atomic<IGameServices*> gameServices{nullptr};

int DoNothing(lua_State* /*state*/)
{
    return 0;
}

// Lua.xorshift(): the next raw 32-bit value; (n): 1..n; (a, b): a..b; more arguments: -1.
int Xorshift(lua_State* state)
{
    IGameServices* services = gameServices;
    Kavra::Random::IKavraRandomGenerator* random = services ? &services->GetRandom() : nullptr;
    const int count = lua_gettop(state);
    const auto argument = [state](int index) { return static_cast<std::int32_t>(lua_tointeger(state, index)); };
    if (!random || count > 2) lua_pushinteger(state, -1);
    else if (count == 0) lua_pushinteger(state, static_cast<lua_Integer>(random->Next()));
    else if (count == 1) lua_pushinteger(state, random->NextIntRange(1, argument(1)));
    else lua_pushinteger(state, random->NextIntRange(argument(1), argument(2)));
    return 1;
}

// Lua.key_reset(): forgets every held button, so a key held into a scene does not act there.
int KeyReset(lua_State* /*state*/)
{
    IGameServices* services = gameServices;
    if (Kavra::InputSystem::KaVirtualKey* keys = services ? services->GetVirtualKey() : nullptr) keys->Disable();
    return 0;
}

// xpcall(f, handler) as Lua's, except that the handler is called once the error has unwound
// rather than inside it: Lua runs a handler inside an error raised by the instruction bound with
// the hook switched off, so a handler that never returned could not be stopped.
int XpcallAfterUnwinding(lua_State* state)
{
    luaL_checkany(state, 2);
    lua_settop(state, 2);
    lua_pushvalue(state, 1);
    if (lua_pcall(state, 0, LUA_MULTRET, 0) == 0) {
        lua_pushboolean(state, 1);
        lua_replace(state, 1);
        lua_remove(state, 2); // true, the results
        return lua_gettop(state);
    }
    lua_pushboolean(state, 0);
    lua_replace(state, 1); // false, handler, message
    lua_pcall(state, 1, 1, 0); // the handler's answer, or its own error
    return 2;
}

const luaL_Reg kLuaFunctions[] = {
    {"xorshift", Xorshift},
    {"key_reset", KeyReset},
};

} // namespace

void LuaCommand::BindGameServices(IGameServices* services)
{
    gameServices = services;
}

bool LuaCommand::Register(lua_State* state)
{
    lua_pushcfunction(state, DoNothing);
    lua_setfield(state, LUA_GLOBALSINDEX, "print");
    lua_pushnil(state);
    lua_setfield(state, LUA_GLOBALSINDEX, "loadfile");
    lua_pushnil(state);
    lua_setfield(state, LUA_GLOBALSINDEX, "dofile");
    lua_pushcfunction(state, XpcallAfterUnwinding);
    lua_setfield(state, LUA_GLOBALSINDEX, "xpcall");

    lua_newtable(state);
    for (const luaL_Reg& function : kLuaFunctions) {
        lua_pushcfunction(state, function.func);
        lua_setfield(state, -2, function.name);
    }
    lua_setfield(state, LUA_GLOBALSINDEX, GetName());
    return true;
}
