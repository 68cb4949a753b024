#pragma once
// The Lua library functions whose cost can grow faster than what a script gives them, replaced
// by ones the bounds of a script call hold. A bounded call looks at its limits between
// instructions only, so a single library call or compile ran on for as long as its input
// allowed: a sort of a list ordered against the sort, a compile of a text whose jump lists grow
// with every "and", a join made slow by a garbage collector tuned to collect at every step.

#include <cstddef>

struct lua_State;

/// The most bytes of text one compile is given: a chunk of a script pack, or what "loadstring"
/// and "load" are given. The biggest real chunk, a fixed floor with its tile texts, is some
/// 200 kB.
inline constexpr std::size_t kMaxCompiledBytes = 4u << 20;
/// The compiler is handed the text this many bytes at a time, and the time limit of the call
/// is looked at before each: a text whose compile grows with the square of its length is
/// stopped within a slice of its deadline.
inline constexpr std::size_t kCompileSliceBytes = 64;
/// The range a script may set the collector's step multiplier to: at 0, or in the thousands,
/// every allocation of a library call runs a whole collection of the state.
inline constexpr int kMinCollectorStepMultiplier = 1;
inline constexpr int kMaxCollectorStepMultiplier = 1000;

/// Compiles Lua text as a function named `name` (null: "?"), under the bounds of the call the
/// game is in: a precompiled chunk, or text past kMaxCompiledBytes, is refused, and the compile
/// stops with the call's bound error once the call's time is spent. Pushes the function, or
/// the error message; Lua's status of a load comes back (0 when compiled).
int LuaCompileText(lua_State* state, const char* text, std::size_t size, const char* name);

/// In a state with the base library: "loadstring" and "load" compile through LuaCompileText (a
/// text past kMaxCompiledBytes raises an error naming its size; other failures answer nil and
/// the message, as Lua's own do), and "collectgarbage" refuses a step multiplier outside
/// kMinCollectorStepMultiplier to kMaxCollectorStepMultiplier.
void BoundBaseLibrary(lua_State* state);
/// In a state with the table library: "table.sort" compares through a function call the
/// call's hook sees, and "table.concat" and "table.maxn" look at the call's time as they walk.
/// Their results are Lua's own.
void BoundTableLibrary(lua_State* state);
