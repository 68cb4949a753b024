#pragma once
// One Lua state with up to 16 script-command objects; it also keeps the coroutines that
// run story scenes and floor events alive while the game holds them.

#include "app/ScriptMemory.h"

#include <array>
#include <cstdint>
#include <stdexcept>

struct lua_State;
class IScriptCommand;

/// A script state failed outside any protected call (Lua's panic): the state can no longer be
/// trusted, so whoever runs its scripts leaves for the title with the message.
class ScriptStateFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A coroutine made by ScriptManager::CreateCoroutine: its thread and its key in
/// Lua.CoroutineData, whose entry keeps the thread from being collected.
struct CoroutineHandle {
    lua_State* thread = nullptr;
    std::int32_t key = 0;
};

class ScriptManager {
public:
    static constexpr std::int32_t kMaxCommands = 16;

    /// No state yet; a new LuaCommand is command 0.
    ScriptManager();
    ScriptManager(const ScriptManager&) = delete;
    ScriptManager& operator=(const ScriptManager&) = delete;
    /// Closes the state (see Close).
    virtual ~ScriptManager();

    /// Takes ownership of the command; false (and the caller keeps it) when 16 are held.
    bool AddCommand(IScriptCommand* command);
    /// Creates the state and publishes and registers every command in order; false when a
    /// state exists already (nothing changes) or a command fails (the manager is closed).
    bool Init();
    /// Ends the state and deletes every command; does nothing without a state.
    void Close();

    /// A new coroutine under the next free key; null without a state.
    CoroutineHandle* CreateCoroutine();
    /// Drops the coroutine's entry, collects garbage and frees the handle; accepts null.
    void ReleaseCoroutine(CoroutineHandle* handle);
    /// Runs every chunk of "adv_common.spk" in order; false when the pack cannot be
    /// opened or a chunk does not load or fails (the chunks run before stay in effect).
    bool LoadCommonScripts();

    /// The state; null before Init and after Close.
    lua_State* GetState() const { return state_; }
    /// How many command objects are held.
    std::int32_t GetCommandCount() const { return commandCount_; }

private:
    void DeleteCommands();

    ScriptMemory memory_; // what the state holds, kept under ScriptMemory::kLimit
    lua_State* state_ = nullptr;
    std::int32_t coroutineCounter_ = 0; // the next key to try in Lua.CoroutineData
    std::array<IScriptCommand*, kMaxCommands> commands_{};
    std::int32_t commandCount_ = 0;
};
