#pragma once
// Small Lua utilities the game's subsystems use to read script tables, publish
// enumerations, call script functions and run script packs. The state is always an
// explicit argument. Every call into a script is protected: an error is reported on
// the debug output and comes back as a failure, never as the end of the process.

#include "app/ScriptArgument.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct lua_State;
struct CoroutineHandle;

/// Pops the stack top; a string or number comes back as a malloc'ed zero-terminated copy
/// (the caller frees it), anything else as null.
char* LuaPopString(lua_State* state);

/// Reads field `name` of the table on the stack top into `buffer` (`size` bytes, zero
/// included) and pops the field. A string is copied, cut at a character boundary when
/// it does not fit; nil empties the buffer; any other value leaves it as it was.
char* LuaGetStringField(const char* name, lua_State* state, char* buffer, std::size_t size);
/// The same for the integer key `index`.
char* LuaGetStringIndex(std::int32_t index, lua_State* state, char* buffer, std::size_t size);

template <std::size_t N>
char* LuaGetStringField(const char* name, lua_State* state, char (&buffer)[N])
{
    return LuaGetStringField(name, state, buffer, N);
}
template <std::size_t N>
char* LuaGetStringIndex(std::int32_t index, lua_State* state, char (&buffer)[N])
{
    return LuaGetStringIndex(index, state, buffer, N);
}

/// Sets the global `tableName` to a new table mapping names[i] to i (i < count) and
/// `countName` to count.
void LuaRegisterEnum(const char* tableName, lua_State* state, const char* countName,
                     std::int32_t count, const char* const* names);
/// The same with names[i] mapping to values[i].
void LuaRegisterEnumValues(const char* tableName, const std::int32_t* values, lua_State* state,
                           const char* countName, std::int32_t count, const char* const* names);

/// Pushes the arguments in order onto the coroutine's thread; returns how many values were
/// pushed (kinds 4 to 7 push nothing and are not counted, so a call never takes more
/// values than the stack holds).
std::int32_t LuaPushArguments(const CoroutineHandle* coroutine, const std::vector<ScriptArgument>& arguments);
/// Calls the global "isAchievedGoal" on the coroutine's thread with the arguments and no
/// results; false (reported) when it is missing or fails, which counts as "no result".
bool CallIsAchievedGoal(const CoroutineHandle* coroutine, const std::vector<ScriptArgument>& arguments);

/// 1 when the value at `index` is a number, or a string that converts to one, equal to a
/// 32-bit signed integer; 0 otherwise (NaN and values outside the range included).
int lua_isinteger(lua_State* state, int index);

/// Calls the function below its `argumentCount` arguments under protection. On an error
/// the message is reported and popped and false comes back (no results are left).
bool LuaProtectedCall(lua_State* state, int argumentCount, int resultCount);
/// The most Lua instructions a chunk may run while it is loaded: far more than any description
/// needs, so only a chunk that never returns meets it.
inline constexpr int kChunkInstructionLimit = 10'000'000;
/// Loads a chunk of Lua text (with no name) and runs it protected, dropping its results; false
/// when it is precompiled, does not load, fails or runs past kChunkInstructionLimit (each
/// reported, and the reason kept in `why` when given).
bool LuaRunChunk(lua_State* state, const void* data, std::size_t size, std::string* why = nullptr);
/// Writes a script error to the debug output (the text converted from Shift-JIS).
void LuaReportError(const char* where, const char* message);
/// Writes "Warning: <message>" to the debug output for a script value the game falls back
/// from; a message already given in this process is not repeated.
void LuaWarnOnce(const std::string& message);
