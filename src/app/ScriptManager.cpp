#include "app/ScriptManager.h"

#include "app/IScriptCommand.h"
#include "app/LuaCommand.h"
#include "app/LuaHelpers.h"
#include "app/ScriptPackRunner.h"
#include "engine/file_archiver/KaArchiveManager.h"

#include <lua.hpp>

#include <cstdlib>

namespace {

// The game's allocator: frees on a new size of 0, otherwise reallocates.
void* ScriptAlloc(void* /*manager*/, void* block, size_t /*oldSize*/, size_t newSize)
{
    if (newSize == 0) {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, newSize);
}

// Returning from the panic function lets Lua end the process; every call the game makes
// into scripts is protected, so only a failure outside any call can get here.
int ScriptPanic(lua_State* /*state*/)
{
    return 0;
}

// Pushes Lua.CoroutineData of the given state (one value).
void PushCoroutineData(lua_State* state)
{
    lua_getfield(state, LUA_GLOBALSINDEX, "Lua");
    lua_getfield(state, -1, "CoroutineData");
    lua_remove(state, -2);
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
    state_ = lua_newstate(ScriptAlloc, this);
    if (!state_) return false;

    lua_pushcfunction(state_, luaopen_base);
    lua_call(state_, 0, 0);
    lua_settop(state_, 0);
    lua_atpanic(state_, ScriptPanic);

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
    const bool ran = OpenScriptPack(pack, "adv_common.spk") && RunScriptPackChunks(pack, state_, pack.GetEntryCount());
    pack.Close();
    return ran;
}
