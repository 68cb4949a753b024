#pragma once
// What one script state holds in memory, and the allocator that keeps it under a limit. The
// limit is enforced only while a script runs (inside a bounded call), where Lua turns a refused
// block into a "not enough memory" error that the call reports; the game's own few pushes
// between calls are never refused, so they can never reach Lua's panic.

#include <cstddef>

struct lua_State;

class ScriptMemory {
public:
    /// The most a state may hold while a script runs: the biggest real state holds under
    /// 1 MB, so only a script that piles up text or tables without end meets it.
    static constexpr std::size_t kLimit = 64u << 20;

    /// The allocator for lua_newstate, with a ScriptMemory as its user data.
    static void* Allocate(void* memory, void* block, std::size_t oldSize, std::size_t newSize);
    /// The memory of a state made with Allocate; null for a state with another allocator.
    static ScriptMemory* Of(lua_State* state);

    /// Bytes the state holds now.
    std::size_t Used() const { return used_; }
    /// A script of the state starts (true) or is done (false); calls may nest.
    void EnterScript() { ++scriptsRunning_; }
    void LeaveScript() { --scriptsRunning_; }

private:
    std::size_t used_ = 0;
    int scriptsRunning_ = 0;
};
