#include "app/LuaHelpers.h"

#include "app/BoundedScriptLibrary.h"
#include "app/ScriptLoad.h"
#include "app/ScriptManager.h"
#include "app/ScriptMemory.h"
#include "app/ScriptWatchdog.h"

#include "platform/DebugOutput.h"
#include "platform/TextEncoding.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    LuaRawField(state, -1, name);
    return CopyStringTop(state, buffer, size);
}

char* LuaGetStringIndex(std::int32_t index, lua_State* state, char* buffer, std::size_t size)
{
    if (lua_istable(state, -1))
        lua_rawgeti(state, -1, index);
    else
        lua_pushnil(state);
    return CopyStringTop(state, buffer, size);
}

void LuaRawField(lua_State* state, int index, const char* key)
{
    if (index < 0 && index > LUA_REGISTRYINDEX)
        index = lua_gettop(state) + index + 1; // the key pushed below would move it
    if (!lua_istable(state, index)) {
        lua_pushnil(state);
        return;
    }
    lua_pushstring(state, key);
    lua_rawget(state, index);
}

void LuaRawGlobal(lua_State* state, const char* name)
{
    LuaRawField(state, LUA_GLOBALSINDEX, name);
}

void LuaRawSetGlobal(lua_State* state, const char* name)
{
    lua_pushstring(state, name);
    lua_insert(state, -2);
    lua_rawset(state, LUA_GLOBALSINDEX);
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

bool CallIsAchievedGoal(const CoroutineHandle* coroutine, const std::vector<ScriptArgument>& arguments,
                        std::string* why)
{
    lua_State* thread = coroutine->thread;
    LuaRawGlobal(thread, "isAchievedGoal");
    const std::int32_t count = LuaPushArguments(coroutine, arguments);
    return LuaProtectedCall(thread, count, 0, ScriptCall::Rule, why);
}

bool LuaCountFits(std::int64_t count, std::string& why)
{
    if (count <= kMaxScriptRows)
        return true;
    why = "counts " + std::to_string(count) + ", more than the " + std::to_string(kMaxScriptRows) +
          " a script may ask for";
    return false;
}

int lua_isinteger(lua_State* state, int index)
{
    if (!lua_isnumber(state, index)) return 0;
    const lua_Number value = lua_tonumber(state, index);
    if (!(value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()))
        return 0; // NaN fails both comparisons
    return std::nearbyint(value) == value ? 1 : 0;
}

namespace {

// The bounds of each kind of call, with what is said when a script meets them. The time limit
// catches what the instruction count cannot see: a few instructions that copy or join
// megabytes each, or call a library function that runs long; the watchdog keeps it.
struct CallBound {
    int instructions;
    int seconds;
    const char* pastInstructions; // takes the instruction limit
    const char* pastTime;         // takes the seconds
};
constexpr CallBound kBounds[] = {
    {kChunkInstructionLimit, 5, "the chunk ran past %d instructions without returning",
     "the chunk ran past %d seconds without returning"},
    {10'000'000, 5, "the function ran past %d instructions without returning",
     "the function ran past %d seconds without returning"},
    {1'000'000, 2, "the function ran past %d instructions without returning",
     "the function ran past %d seconds without returning"},
    {20'000'000, 5, "the story ran past %d instructions without yielding", "the story ran past %d seconds without yielding"},
};
// What is left of the time of the load a call is made for, when it ends before the call's own.
constexpr CallBound kLoadTime{0, ScriptLoad::kSeconds, nullptr, ScriptLoad::kPastTimeFormat};

// The hook charges the bound once per this many instructions; it costs next to nothing. It
// also fires at every function call, where it only looks whether the time is spent: the
// watchdog reaches the hook of the state the call was made on, and a coroutine the script
// resumed sees the deadline at its next call.
constexpr int kHookStep = 1000;
constexpr int kHookMask = LUA_MASKCOUNT | LUA_MASKCALL;

using DeadlineClock = ScriptWatchdog::Clock;

// The bound of the call the game is in on this thread. Calls nest (a script function that
// creates a character runs the character's status chunk on another state), and a coroutine the
// script makes inherits its creator's hook, so the hook charges whatever call is active rather
// than counting per Lua thread.
struct ActiveBound {
    const CallBound* bound;
    std::int64_t left;
    // Whose seconds the deadline keeps: this call's, or an enclosing call's that ends sooner (a
    // nested call ends with the call it serves).
    const CallBound* timeBound;
    ScriptWatchdog::Deadline deadline;
    bool reached = false;
    bool timedOut = false;
    ActiveBound* outer;
};
thread_local ActiveBound* tActiveBound = nullptr;

std::string BoundMessage(const ActiveBound& active)
{
    char text[128];
    if (active.timedOut)
        std::snprintf(text, sizeof text, active.timeBound->pastTime, active.timeBound->seconds);
    else
        std::snprintf(text, sizeof text, active.bound->pastInstructions, active.bound->instructions);
    return text;
}

// Marks the bound as met once its time is spent: when the watchdog says so, or when the clock
// does (should the watchdog be missing, the count step still sees it).
void CheckTime(ActiveBound& active)
{
    if (active.reached)
        return;
    active.timedOut = active.deadline.expired.load() || DeadlineClock::now() >= active.deadline.at;
    active.reached = active.timedOut;
}

// Marks the bound as met when its instructions or its time are spent.
void Charge(ActiveBound& active, std::int64_t instructions)
{
    if (active.reached)
        return;
    active.left -= instructions;
    active.reached = active.left <= 0;
    CheckTime(active);
}

void ChargeBound(lua_State* state, lua_Debug* event)
{
    ActiveBound* active = tActiveBound;
    const bool counted = event->event == LUA_HOOKCOUNT;
    if (active && counted)
        Charge(*active, kHookStep);
    else if (active && !active->reached && active->deadline.expired.load())
        CheckTime(*active);
    if (!active || !active->reached) {
        if (counted) // undoes a step of 1 the watchdog or a met bound set
            lua_sethook(state, ChargeBound, kHookMask, kHookStep);
        return;
    }
    // Once met, the bound raises again at every instruction: a pcall in the script only moves
    // the error outward, until the call is back in the game.
    lua_sethook(state, ChargeBound, kHookMask, 1);
    lua_pushstring(state, BoundMessage(*active).c_str());
    lua_error(state);
}

// A call event: the hook then only looks whether the bound is met.
lua_Debug CallEvent()
{
    lua_Debug event{};
    event.event = LUA_HOOKCALL;
    return event;
}

// Puts a call under the bounds of its kind for as long as it lives, and lets its state's
// memory limit hold while the script runs.
class BoundedCall {
public:
    BoundedCall(lua_State* state, ScriptCall kind)
        : state_(state), memory_(ScriptMemory::Of(state)), load_(ScriptLoad::Current())
    {
        const CallBound& bound = kBounds[static_cast<int>(kind)];
        active_.bound = &bound;
        active_.left = bound.instructions;
        active_.timeBound = &bound;
        active_.deadline.state = state;
        active_.deadline.hook = ChargeBound;
        active_.deadline.hookMask = kHookMask;
        const DeadlineClock::time_point now = DeadlineClock::now();
        active_.deadline.at = now + std::chrono::seconds(bound.seconds);
        active_.outer = tActiveBound;
        if (ActiveBound* outer = active_.outer; outer && outer->deadline.at < active_.deadline.at) {
            active_.deadline.at = outer->deadline.at;
            active_.timeBound = outer->timeBound;
        }
        if (load_) {
            if (const DeadlineClock::time_point left = load_->CallDeadline(now); left < active_.deadline.at) {
                active_.deadline.at = left;
                active_.timeBound = &kLoadTime;
            }
            load_->CallBegins(now);
        }
        tActiveBound = &active_;
        if (memory_)
            memory_->EnterScript();
        // A call of a load whose time is spent stops at its first instruction, or is refused
        // when it runs none.
        CheckTime(active_);
        lua_sethook(state_, ChargeBound, kHookMask, active_.reached ? 1 : kHookStep);
        ScriptWatchdog::Instance().Arm(active_.deadline);
    }
    ~BoundedCall()
    {
        // First of all: the watchdog must not set the hook of a state the call no longer runs.
        ScriptWatchdog::Instance().Disarm(active_.deadline);
        if (load_)
            load_->CallEnds(DeadlineClock::now());
        if (memory_)
            memory_->LeaveScript();
        tActiveBound = active_.outer;
        if (ActiveBound* outer = active_.outer) {
            // The inner call's instructions count for the outer one too.
            Charge(*outer, Used());
            lua_sethook(state_, ChargeBound, kHookMask, kHookStep);
            if (outer->reached) // the outer call stops at its next instruction
                lua_sethook(outer->deadline.state, ChargeBound, kHookMask, 1);
        } else {
            lua_sethook(state_, nullptr, 0, 0);
        }
    }
    BoundedCall(const BoundedCall&) = delete;
    BoundedCall& operator=(const BoundedCall&) = delete;

    /// True once the bound was met, even where the script caught the error and returned (a
    /// coroutine it resumed met it, and "coroutine.resume" answered false).
    bool Reached() const { return active_.reached; }
    std::string Message() const { return BoundMessage(active_); }
    /// The instructions run so far, to the hook's step.
    std::int64_t Used() const { return active_.bound->instructions - std::max<std::int64_t>(active_.left, 0); }

private:
    lua_State* state_;
    ScriptMemory* memory_;
    ScriptLoad* load_; // the load the call is made for, if any
    ActiveBound active_{};
};

// Pops the error value on the top: its text kept in `why` when given, else reported.
bool FailCall(lua_State* state, const char* where, std::string* why)
{
    const std::string text = LuaErrorText(state, -1);
    if (why)
        *why = text;
    else
        LuaReportError(where, text.c_str());
    lua_pop(state, 1);
    return false;
}

// A call that returned although its bound was met: its results go and the bound's message
// takes their place, so the refusal is said as any other.
int RefuseReached(lua_State* state, int base, const BoundedCall& bound)
{
    lua_settop(state, base);
    lua_pushstring(state, bound.Message().c_str());
    return LUA_ERRRUN;
}

} // namespace

std::string LuaErrorText(lua_State* state, int index)
{
    const int type = lua_type(state, index);
    if (type == LUA_TSTRING || type == LUA_TNUMBER)
        return lua_tostring(state, index);
    // Never the value's __tostring: a script's metamethod would run outside any bound.
    return std::string("the script raised a value of type ") + lua_typename(state, type) + ", not a message";
}

void LuaCheckTime(lua_State* state)
{
    if (ActiveBound* active = tActiveBound) {
        CheckTime(*active);
        lua_Debug event = CallEvent();
        ChargeBound(state, &event); // raises once the bound is met
    }
}

bool LuaProtectedCall(lua_State* state, int argumentCount, int resultCount, ScriptCall kind, std::string* why)
{
    const int base = lua_gettop(state) - argumentCount - 1;
    int status = 0;
    {
        BoundedCall bound(state, kind);
        status = lua_pcall(state, argumentCount, resultCount, 0);
        if (status == 0 && bound.Reached())
            status = RefuseReached(state, base, bound);
    }
    return status == 0 || FailCall(state, "script call", why);
}

int LuaResume(lua_State* thread, int argumentCount, StoryRunBudget* run)
{
    BoundedCall bound(thread, ScriptCall::StoryStep);
    int status = lua_resume(thread, argumentCount);
    if ((status == 0 || status == LUA_YIELD) && bound.Reached())
        return RefuseReached(thread, 0, bound);
    if (run && status == LUA_YIELD) {
        run->instructions += std::max(bound.Used(), kStoryResumeCharge);
        if (run->instructions > kStoryRunInstructionLimit) {
            lua_settop(thread, 0);
            lua_pushfstring(thread, "the story ran past %d instructions in all (a resume counts %d at least)",
                            static_cast<int>(kStoryRunInstructionLimit), static_cast<int>(kStoryResumeCharge));
            status = LUA_ERRRUN;
        }
    }
    return status;
}

bool LuaRunChunk(lua_State* state, const void* data, std::size_t size, std::string* why)
{
    const int base = lua_gettop(state);
    int status = 0;
    {
        // Loading runs on the game thread: a chunk that never returns would freeze the game.
        // Compiling allocates too, so it counts against the memory limit as the run does, and
        // its time against the chunk's.
        BoundedCall bound(state, ScriptCall::Chunk);
        if (LuaCompileText(state, static_cast<const char*>(data), size, nullptr) != 0)
            return FailCall(state, "script load", why);
        status = lua_pcall(state, 0, LUA_MULTRET, 0);
        if (status == 0 && bound.Reached())
            status = RefuseReached(state, base, bound);
    }
    if (status != 0)
        return FailCall(state, "script call", why);
    lua_settop(state, base);
    return true;
}

void LuaReportError(const char* where, const char* message)
{
    platform::DebugOutput(std::string("Lua error (") + where + "): " + message + "\n");
}

namespace {

// Floors and characters are read again and again: one line per fault is enough to find it.
bool FirstTimeSaid(const std::string& text)
{
    static std::mutex lock;
    static std::set<std::string> given;
    const std::lock_guard<std::mutex> guard(lock);
    return given.insert(text).second;
}

} // namespace

void LuaWarnOnce(const std::string& message)
{
    if (FirstTimeSaid("Warning: " + message))
        platform::DebugOutput("Warning: " + message + "\n");
}

void LuaReportErrorOnce(const char* where, const std::string& message)
{
    if (FirstTimeSaid(std::string(where) + ": " + message))
        LuaReportError(where, message.c_str());
}
