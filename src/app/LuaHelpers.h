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

// Every read of a script table from the game is raw: a metamethod of the script's would run
// outside any protection or bound (a loop would freeze the game, an error end the process).

/// Pushes t[key] of the table at `index`, raw; nil when the value there is not a table.
void LuaRawField(lua_State* state, int index, const char* key);
/// Pushes the global `name`, raw.
void LuaRawGlobal(lua_State* state, const char* name);
/// Pops the stack top into the global `name`, raw.
void LuaRawSetGlobal(lua_State* state, const char* name);

/// Reads field `name` of the table on the stack top into `buffer` (`size` bytes, zero
/// included) and pops the field. A string is copied, cut at a character boundary when
/// it does not fit; nil empties the buffer; any other value leaves it as it was.
char* LuaGetStringField(const char* name, lua_State* state, char* buffer, std::size_t size);
/// The same for the integer key `index`; a value that is not a table reads as nil.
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
/// results, under the bound of a rule; false when it is missing or fails, which counts as "no
/// result" (the reason in `why` when given, else reported).
bool CallIsAchievedGoal(const CoroutineHandle* coroutine, const std::vector<ScriptArgument>& arguments,
                        std::string* why = nullptr);

/// The most rows the game walks of one list a script gives, and the most times it repeats what
/// a count in a script table asks for: far more than any content uses, and far fewer than Lua
/// may answer as the length of a table with holes (hundreds of millions for a few dozen entries).
inline constexpr std::int32_t kMaxScriptRows = 4096;
/// Whether the game may walk `count` rows of a script's list, or repeat something `count` times
/// because a script says so. False past kMaxScriptRows, with `why` saying so ("counts <n>, more
/// than the 4096 a script may ask for") for the caller to refuse the field with.
bool LuaCountFits(std::int64_t count, std::string& why);

/// 1 when the value at `index` is a number, or a string that converts to one, equal to a
/// 32-bit signed integer; 0 otherwise (NaN and values outside the range included).
int lua_isinteger(lua_State* state, int index);

/// What a script call is for. Every call the game makes into a script runs under an
/// instruction bound and a time limit that suit its use (a story step may run longer than a
/// rule): a script that would never return is stopped, and once stopped it stays stopped until the call comes
/// back to the game, whatever the script catches with pcall. The time limit holds whatever the
/// script calls: a call ends within one library call of its deadline. A call made inside
/// another ends by the other's deadline too.
enum class ScriptCall {
    Chunk,     ///< a chunk run as it is loaded
    SetUp,     ///< a function that sets a floor up ("init")
    Rule,      ///< a short answer: drop-row rules, "isAchievedGoal"
    StoryStep, ///< a story scene or event function, from one resume to its next yield
};

/// Calls the function below its `argumentCount` arguments under protection and the bounds of
/// `kind` (its instructions and its time, and the state's memory limit); a bound met anywhere
/// in the call, a coroutine the script resumed included, fails the call. On an error the message is popped and false comes back (no results are left); the
/// message is kept in `why` when given (the caller reports it with its place), else reported.
bool LuaProtectedCall(lua_State* state, int argumentCount, int resultCount, ScriptCall kind = ScriptCall::Rule,
                      std::string* why = nullptr);
/// Inside a bounded call: raises the call's bound error once its time is spent, as its hook
/// would at the next instruction. For C functions that may run long without one (a compile, a
/// library function looping over a table); outside a bounded call it does nothing.
void LuaCheckTime(lua_State* state);
/// What a story's whole run has spent so far: every resume counts what it ran, and at least
/// kStoryResumeCharge, so a story that only yields ends as surely as one that only computes.
struct StoryRunBudget {
    std::int64_t instructions = 0;
};
inline constexpr std::int64_t kStoryRunInstructionLimit = 100'000'000;
inline constexpr std::int64_t kStoryResumeCharge = 100'000;
/// Resumes the coroutine `thread` with the `argumentCount` values on its stack under the bound
/// of a story step; lua_resume's status comes back (the error message on the thread's top). A
/// bound met inside a coroutine the script resumed, or a yield that takes `run` past
/// kStoryRunInstructionLimit, answers LUA_ERRRUN with its message.
int LuaResume(lua_State* thread, int argumentCount, StoryRunBudget* run = nullptr);
/// The most Lua instructions a chunk may run while it is loaded: far more than any description
/// needs, so only a chunk that never returns meets it.
inline constexpr int kChunkInstructionLimit = 10'000'000;
/// Loads a chunk of Lua text (with no name) and runs it protected, dropping its results; false
/// when it is precompiled or longer than one compile may take (kMaxCompiledBytes), does not
/// load, fails or meets a bound of a chunk (its time counts the compile). The reason
/// is kept in `why` when given (the caller reports it), else reported.
bool LuaRunChunk(lua_State* state, const void* data, std::size_t size, std::string* why = nullptr);
/// The text of the error value at `index`: a string or number as it is, anything else named by
/// its type (its __tostring is never called).
std::string LuaErrorText(lua_State* state, int index);
/// Writes a script error to the debug output (the text converted from Shift-JIS).
void LuaReportError(const char* where, const char* message);
/// The same, once per process for each text: for a script read again at every use.
void LuaReportErrorOnce(const char* where, const std::string& message);
/// Writes "Warning: <message>" to the debug output for a script value the game falls back
/// from; a message already given in this process is not repeated.
void LuaWarnOnce(const std::string& message);
