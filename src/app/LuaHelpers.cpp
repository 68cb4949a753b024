#include "app/LuaHelpers.h"

#include "app/ScriptManager.h"

#include "platform/DebugOutput.h"
#include "platform/TextEncoding.h"

#include <lua.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <set>
#include <string>

namespace {

// The longest prefix of `text` that fits `limit` bytes without splitting a character.
std::size_t FittingLength(const char* text, std::size_t length, std::size_t limit)
{
    if (length <= limit) return length;
    std::size_t end = 0;
    while (end < limit) {
        const std::size_t step = platform::IsCp932LeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        if (end + step > limit) break;
        end += step;
    }
    return end;
}

// Copies the string at the stack top into the buffer, or empties it for nil, then pops.
char* CopyStringTop(lua_State* state, char* buffer, std::size_t size)
{
    const int type = lua_type(state, -1);
    if (type == LUA_TSTRING && size > 0) {
        std::size_t length = 0;
        const char* text = lua_tolstring(state, -1, &length);
        const std::size_t kept = FittingLength(text, length, size - 1);
        std::memcpy(buffer, text, kept);
        buffer[kept] = '\0';
    } else if (type == LUA_TNIL && size > 0) {
        buffer[0] = '\0';
    }
    lua_pop(state, 1);
    return buffer;
}

// Pushes one argument; false for the kinds that push nothing.
bool PushArgument(lua_State* state, const ScriptArgument& argument)
{
    switch (argument.kind) {
    case ScriptArgumentKind::Nil: lua_pushnil(state); return true;
    case ScriptArgumentKind::Boolean: lua_pushboolean(state, argument.value.boolean != 0); return true;
    case ScriptArgumentKind::Number: lua_pushnumber(state, argument.value.number); return true;
    case ScriptArgumentKind::String: lua_pushlstring(state, argument.text.data(), argument.text.size()); return true;
    case ScriptArgumentKind::LightUserData: lua_pushlightuserdata(state, argument.value.pointer); return true;
    case ScriptArgumentKind::Integer: lua_pushinteger(state, argument.value.integer); return true;
    default: return false; // kinds 4 to 7
    }
}

} // namespace

char* LuaPopString(lua_State* state)
{
    char* copy = nullptr;
    const int type = lua_type(state, -1);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        std::size_t length = 0;
        const char* text = lua_tolstring(state, -1, &length);
        copy = static_cast<char*>(std::malloc(length + 1));
        if (copy) {
            std::memcpy(copy, text, length);
            copy[length] = '\0';
        }
    }
    lua_pop(state, 1);
    return copy;
}

char* LuaGetStringField(const char* name, lua_State* state, char* buffer, std::size_t size)
{
    lua_getfield(state, -1, name);
    return CopyStringTop(state, buffer, size);
}

char* LuaGetStringIndex(std::int32_t index, lua_State* state, char* buffer, std::size_t size)
{
    lua_pushinteger(state, index);
    lua_gettable(state, -2);
    return CopyStringTop(state, buffer, size);
}

void LuaRegisterEnum(const char* tableName, lua_State* state, const char* countName,
                     std::int32_t count, const char* const* names)
{
    lua_newtable(state);
    for (std::int32_t i = 0; i < count; ++i) {
        lua_pushinteger(state, i);
        lua_setfield(state, -2, names[i]);
    }
    lua_pushinteger(state, count);
    lua_setfield(state, -2, countName);
    lua_setfield(state, LUA_GLOBALSINDEX, tableName);
}

void LuaRegisterEnumValues(const char* tableName, const std::int32_t* values, lua_State* state,
                           const char* countName, std::int32_t count, const char* const* names)
{
    lua_newtable(state);
    for (std::int32_t i = 0; i < count; ++i) {
        lua_pushinteger(state, values[i]);
        lua_setfield(state, -2, names[i]);
    }
    lua_pushinteger(state, count);
    lua_setfield(state, -2, countName);
    lua_setfield(state, LUA_GLOBALSINDEX, tableName);
}

std::int32_t LuaPushArguments(const CoroutineHandle* coroutine, const std::vector<ScriptArgument>& arguments)
{
    std::int32_t pushed = 0;
    for (const ScriptArgument& argument : arguments)
        if (PushArgument(coroutine->thread, argument)) ++pushed;
    return pushed;
}

bool CallIsAchievedGoal(const CoroutineHandle* coroutine, const std::vector<ScriptArgument>& arguments)
{
    lua_State* thread = coroutine->thread;
    lua_getfield(thread, LUA_GLOBALSINDEX, "isAchievedGoal");
    const std::int32_t count = LuaPushArguments(coroutine, arguments);
    return LuaProtectedCall(thread, count, 0);
}

int lua_isinteger(lua_State* state, int index)
{
    if (!lua_isnumber(state, index)) return 0;
    const lua_Number value = lua_tonumber(state, index);
    if (!(value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()))
        return 0; // NaN fails both comparisons
    return std::nearbyint(value) == value ? 1 : 0;
}

bool LuaProtectedCall(lua_State* state, int argumentCount, int resultCount)
{
    if (lua_pcall(state, argumentCount, resultCount, 0) != 0) {
        const char* message = lua_tostring(state, -1);
        LuaReportError("script call", message ? message : "(no message)");
        lua_pop(state, 1);
        return false;
    }
    return true;
}

namespace {

// The count hook fires once the chunk has run its whole allowance: it stops the chunk as an error.
void StopEndlessChunk(lua_State* state, lua_Debug*)
{
    lua_pushfstring(state, "the chunk ran past %d instructions without returning", kChunkInstructionLimit);
    lua_error(state);
}

bool FailChunk(lua_State* state, const char* where, std::string* why)
{
    const char* message = lua_tostring(state, -1);
    LuaReportError(where, message ? message : "(no message)");
    if (why)
        *why = message ? message : "(no message)";
    lua_pop(state, 1);
    return false;
}

} // namespace

bool LuaRunChunk(lua_State* state, const void* data, std::size_t size, std::string* why)
{
    // Lua runs precompiled chunks without checking them, so a damaged one can take the process
    // down; the game's scripts are text, and only text is loaded.
    if (size > 0 && static_cast<const char*>(data)[0] == LUA_SIGNATURE[0]) {
        LuaReportError("script load", "a precompiled chunk is not loaded");
        if (why)
            *why = "a precompiled chunk is not loaded";
        return false;
    }
    if (luaL_loadbuffer(state, static_cast<const char*>(data), size, nullptr) != 0)
        return FailChunk(state, "script load", why);
    const int base = lua_gettop(state) - 1;
    // Loading runs on the game thread: a chunk that never returns would freeze the game.
    lua_sethook(state, StopEndlessChunk, LUA_MASKCOUNT, kChunkInstructionLimit);
    const int status = lua_pcall(state, 0, LUA_MULTRET, 0);
    lua_sethook(state, nullptr, 0, 0);
    if (status != 0)
        return FailChunk(state, "script call", why);
    lua_settop(state, base);
    return true;
}

void LuaReportError(const char* where, const char* message)
{
    platform::DebugOutput(std::string("Lua error (") + where + "): " + message + "\n");
}

void LuaWarnOnce(const std::string& message)
{
    // Floors and characters are read again and again: one line per fault is enough to find it.
    static std::mutex lock;
    static std::set<std::string> given;
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (!given.insert(message).second)
            return;
    }
    platform::DebugOutput("Warning: " + message + "\n");
}
