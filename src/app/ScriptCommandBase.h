#pragma once
// The shared half of every script-command class T: each class has one process-wide
// lock, held only while an object of the class is published or looked up.

#include "app/IScriptCommand.h"
#include "engine/thread/KaCriticalSection.h"

#include <lua.hpp>

template <typename T>
class ScriptCommandBase : public IScriptCommand {
public:
    /// Sets the global GetName() to a light userdata holding this object; always true.
    bool Publish(lua_State* state) override
    {
        Kavra::Thread::KaCriticalLock lock(Lock());
        lua_pushlightuserdata(state, this);
        lua_setfield(state, LUA_GLOBALSINDEX, GetName());
        return true;
    }

    /// The object published under the global `name`; null when that global holds none.
    static T* Lookup(lua_State* state, const char* name)
    {
        Kavra::Thread::KaCriticalLock lock(Lock());
        lua_pushstring(state, name);
        lua_rawget(state, LUA_GLOBALSINDEX);
        void* object = lua_islightuserdata(state, -1) ? lua_touserdata(state, -1) : nullptr;
        lua_pop(state, 1);
        return static_cast<T*>(static_cast<ScriptCommandBase*>(object));
    }

    /// The lock of class T (tables sharing objects use the lock of the class that registers them).
    static Kavra::Thread::KaCriticalSection& Lock()
    {
        // Built during static initialisation of the first user, as the engine's locks are.
        static Kavra::Thread::KaCriticalSection section;
        return section;
    }
};
