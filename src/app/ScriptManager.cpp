#include "app/ScriptManager.h"

#include "app/BoundedScriptLibrary.h"
#include "app/IScriptCommand.h"
#include "app/LuaCommand.h"
#include "app/LuaHelpers.h"
#include "app/ScriptMemory.h"
#include "app/ScriptPackRunner.h"
#include "engine/file_archiver/KaArchiveManager.h"

#include <lua.hpp>

#include <cstdlib>

namespace {

// The key in the registry of the table of held coroutines (also published as
// Lua.CoroutineData): a script may replace its globals, never the registry.
constexpr const char* kCoroutineDataKey = "CoroutineData";

// Lua ends the process when the panic function returns, on the game thread with the other
// threads running. The game reads script tables raw and refuses memory only inside a
// protected call, so no failure should get here; if one does, it leaves the state as a C++
// exception that the scene running the scripts turns into a message and the title.
[[noreturn]] int ScriptPanic(lua_State* state)
{
    throw ScriptStateFailure(LuaErrorText(state, -1));
}

// Pushes the table of held coroutines of the given state (one value).
void PushCoroutineData(lua_State* state)
{
    lua_getfield(state, LUA_REGISTRYINDEX, kCoroutineDataKey);
}

} // namespace

ScriptManager::ScriptManager()
{
    AddCommand(new LuaCommand());
}

ScriptManager::~ScriptManager()
{
    Close();
    // Without a state Close keeps the commands; they are still owned here.
    DeleteCommands();
}

bool ScriptManager::AddCommand(IScriptCommand* command)
{
    if (commandCount_ >= kMaxCommands) return false;
    commands_[commandCount_++] = command;
    return true;
}

bool ScriptManager::Init()
{
    if (state_) return false;
    state_ = lua_newstate(&ScriptMemory::Allocate, &memory_);
    if (!state_) return false;

    lua_atpanic(state_, ScriptPanic);
    lua_pushcfunction(state_, luaopen_base);
    lua_call(state_, 0, 0);
    lua_settop(state_, 0);
    // Lua runs a userdata's __gc finaliser with the hooks off, where no bound could stop a
    // loop; "newproxy" is the only way a script makes such a userdata.
    lua_pushnil(state_);
    LuaRawSetGlobal(state_, "newproxy");
    BoundBaseLibrary(state_);

    for (std::int32_t i = 0; i < commandCount_; ++i) {
        if (!commands_[i]->Publish(state_) || !commands_[i]->Register(state_)) {
            Close();
            return false;
        }
    }

    lua_getfield(state_, LUA_GLOBALSINDEX, "Lua");
    if (!lua_istable(state_, -1)) { // only when command 0 is not a LuaCommand
        Close();
        return false;
    }
    lua_newtable(state_);
    lua_pushvalue(state_, -1);
    lua_setfield(state_, LUA_REGISTRYINDEX, kCoroutineDataKey);
    lua_setfield(state_, -2, "CoroutineData");
    lua_settop(state_, 0);
    return true;
}

void ScriptManager::Close()
{
    if (!state_) return;
    lua_close(state_);
    state_ = nullptr;
    coroutineCounter_ = 0;
    DeleteCommands();
}

void ScriptManager::DeleteCommands()
{
    for (std::int32_t i = 0; i < commandCount_; ++i) {
        delete commands_[i];
        commands_[i] = nullptr;
    }
    commandCount_ = 0;
}

CoroutineHandle* ScriptManager::CreateCoroutine()
{
    if (!state_) return nullptr;
    lua_State* thread = lua_newthread(state_); // also pushed on the main stack

    PushCoroutineData(thread);
    for (;;) {
        lua_rawgeti(thread, -1, coroutineCounter_);
        const bool free = lua_isnil(thread, -1);
        lua_pop(thread, 1);
        if (free) break;
        ++coroutineCounter_;
    }
    lua_xmove(state_, thread, 1); // the thread object, from the main stack
    lua_rawseti(thread, -2, coroutineCounter_);
    lua_settop(thread, 0);

    auto* handle = new CoroutineHandle{thread, coroutineCounter_};
    ++coroutineCounter_;
    return handle;
}

void ScriptManager::ReleaseCoroutine(CoroutineHandle* handle)
{
    if (!handle) return;
    if (state_) {
        lua_State* thread = handle->thread;
        PushCoroutineData(thread);
        lua_rawgeti(thread, -1, handle->key);
        lua_xmove(thread, state_, 1);
        lua_pushnil(thread);
        lua_rawseti(thread, -2, handle->key);
        lua_settop(thread, 0);
        lua_settop(state_, 0);
        lua_gc(state_, LUA_GCCOLLECT, 0);
    }
    delete handle;
}

bool ScriptManager::LoadCommonScripts()
{
    if (!state_) return false;
    Kavra::FileArchiver::KaArchiveManager pack;
    const bool ran = OpenScriptPack(pack, "adv_common.spk") && RunScriptPackChunks(pack, "adv_common.spk", state_, pack.GetEntryCount());
    pack.Close();
    return ran;
}
