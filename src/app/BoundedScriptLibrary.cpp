#include "app/BoundedScriptLibrary.h"

#include "app/LuaHelpers.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// What a compile reads: a text given whole, or the pieces a script's function gives ("load").
struct CompileSource {
    const char* piece = nullptr; // what is being handed out
    std::size_t size = 0;
    std::size_t at = 0;
    std::size_t total = 0;  // bytes of every piece so far
    int reader = 0;         // stack index of the function that gives the next piece; 0: none
    int pieceSlot = 0;      // stack index that keeps the piece alive
    bool started = false;
    bool tooLong = false;
};

std::string TooLongText(std::size_t size)
{
    return "the text to compile holds " + std::to_string(size) + " bytes, more than the " +
           std::to_string(kMaxCompiledBytes) + " one compile may take";
}

int Raise(lua_State* state, const std::string& message)
{
    lua_pushlstring(state, message.data(), message.size());
    return lua_error(state);
}

// Takes the next piece from the script's function, as Lua's own "load" does: nil or an empty
// text ends the chunk. False at the end.
bool TakePiece(lua_State* state, CompileSource& source)
{
    lua_pushvalue(state, source.reader);
    lua_call(state, 0, 1);
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        return false;
    }
    if (!lua_isstring(state, -1))
        luaL_error(state, "reader function must return a string");
    lua_replace(state, source.pieceSlot);
    source.piece = lua_tolstring(state, source.pieceSlot, &source.size);
    source.at = 0;
    source.total += source.size;
    if (source.total > kMaxCompiledBytes) {
        source.tooLong = true;
        Raise(state, TooLongText(source.total));
    }
    return source.size > 0;
}

// The compiler's reader: a slice at a time, with the call's time looked at before each. An
// error raised here ends the compile, which answers it as its own.
const char* ReadSlice(lua_State* state, void* data, std::size_t* size)
{
    auto& source = *static_cast<CompileSource*>(data);
    LuaCheckTime(state);
    *size = 0;
    if (source.at == source.size && (!source.reader || !TakePiece(state, source)))
        return nullptr;
    const char* slice = source.piece + source.at;
    *size = std::min(kCompileSliceBytes, source.size - source.at);
    source.at += *size;
    // Lua runs precompiled chunks without checking them, so a damaged one can take the
    // process down; the game's scripts are text, and only text is loaded.
    if (!source.started && slice[0] == LUA_SIGNATURE[0])
        Raise(state, "a precompiled chunk is not loaded");
    source.started = true;
    return slice;
}

// As Lua's own: the function, or nil and the message.
int LoadResult(lua_State* state, int status)
{
    if (status == 0)
        return 1;
    lua_pushnil(state);
    lua_insert(state, -2);
    return 2;
}

int LoadString(lua_State* state)
{
    std::size_t size = 0;
    const char* text = luaL_checklstring(state, 1, &size);
    const char* name = luaL_optstring(state, 2, text);
    if (size > kMaxCompiledBytes)
        return Raise(state, TooLongText(size));
    return LoadResult(state, LuaCompileText(state, text, size, name));
}

int Load(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TFUNCTION);
    const char* name = luaL_optstring(state, 2, "=(load)");
    lua_settop(state, 3);
    CompileSource source;
    source.reader = 1;
    source.pieceSlot = 3;
    const int status = lua_load(state, ReadSlice, &source, name);
    if (source.tooLong)
        return lua_error(state); // its message is on the top
    return LoadResult(state, status);
}

int CollectGarbage(lua_State* state)
{
    if (std::strcmp(luaL_optstring(state, 1, "collect"), "setstepmul") == 0) {
        const lua_Number multiplier = luaL_optnumber(state, 2, 0);
        if (!(multiplier >= kMinCollectorStepMultiplier && multiplier <= kMaxCollectorStepMultiplier)) {
            lua_pushfstring(state, "a collector step multiplier of %f is outside %d to %d", multiplier,
                            kMinCollectorStepMultiplier, kMaxCollectorStepMultiplier);
            return lua_error(state);
        }
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

int LessThan(lua_State* state)
{
    lua_pushboolean(state, lua_lessthan(state, 1, 2));
    return 1;
}

// Lua's own sort, but a comparison is a function call: its hook sees the deadline there. Some
// orders make the sort compare a quadratic number of times, and texts with a long common start
// make each comparison long.
int Sort(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    if (!lua_isnoneornil(state, 2))
        luaL_checktype(state, 2, LUA_TFUNCTION);
    else {
        lua_settop(state, 1);
        lua_pushcfunction(state, LessThan);
    }
    lua_settop(state, 2);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, 2, 0);
    return 0;
}

// The rows or keys walked between two looks at the time.
constexpr int kRowsBetweenLooks = 64;

int Concat(lua_State* state)
{
    std::size_t separatorSize = 0;
    const char* separator = luaL_optlstring(state, 2, "", &separatorSize);
    luaL_checktype(state, 1, LUA_TTABLE);
    const int first = luaL_optint(state, 3, 1);
    const int last = luaL_opt(state, luaL_checkint, 4, luaL_getn(state, 1));
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    for (int i = first, walked = 1; i <= last; ++i, ++walked) {
        if (walked % kRowsBetweenLooks == 0)
            LuaCheckTime(state);
        lua_rawgeti(state, 1, i);
        if (!lua_isstring(state, -1))
            return luaL_error(state, "invalid value (%s) at index %d in table for 'concat'",
                              luaL_typename(state, -1), i);
        luaL_addvalue(&buffer);
        if (i == last)
            break; // before ++i could pass the largest int
        luaL_addlstring(&buffer, separator, separatorSize);
    }
    luaL_pushresult(&buffer);
    return 1;
}

// Walking keys a script made to share one hash slot costs the square of their number.
int Maxn(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    lua_Number largest = 0;
    lua_pushnil(state);
    for (int walked = 1; lua_next(state, 1); ++walked) {
        lua_pop(state, 1);
        if (lua_type(state, -1) == LUA_TNUMBER)
            largest = std::max(largest, lua_tonumber(state, -1));
        if (walked % kRowsBetweenLooks == 0)
            LuaCheckTime(state);
    }
    lua_pushnumber(state, largest);
    return 1;
}

// Sets field `name` of the table at `index` to the function, given the one it replaces as its
// upvalue when `keepsOld`.
void Replace(lua_State* state, int index, const char* name, lua_CFunction function, bool keepsOld)
{
    if (keepsOld) {
        lua_getfield(state, index, name);
        lua_pushcclosure(state, function, 1);
    } else {
        lua_pushcfunction(state, function);
    }
    lua_setfield(state, index < 0 && index > LUA_REGISTRYINDEX ? index - 1 : index, name);
}

} // namespace

int LuaCompileText(lua_State* state, const char* text, std::size_t size, const char* name)
{
    if (size > kMaxCompiledBytes) {
        lua_pushstring(state, TooLongText(size).c_str());
        return LUA_ERRSYNTAX;
    }
    CompileSource source;
    source.piece = text;
    source.size = size;
    return lua_load(state, ReadSlice, &source, name);
}

void BoundBaseLibrary(lua_State* state)
{
    Replace(state, LUA_GLOBALSINDEX, "loadstring", LoadString, false);
    Replace(state, LUA_GLOBALSINDEX, "load", Load, false);
    Replace(state, LUA_GLOBALSINDEX, "collectgarbage", CollectGarbage, true);
}

void BoundTableLibrary(lua_State* state)
{
    lua_getfield(state, LUA_GLOBALSINDEX, "table");
    if (lua_istable(state, -1)) {
        Replace(state, -1, "sort", Sort, true);
        Replace(state, -1, "concat", Concat, false);
        Replace(state, -1, "maxn", Maxn, false);
    }
    lua_pop(state, 1);
}
