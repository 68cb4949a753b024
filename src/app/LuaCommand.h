#pragma once
// The first command of every script state: the table "Lua" with the game-wide random
// generator and the key reset, the removal of the base library's file functions, and an
// "xpcall" whose handler the instruction bound can stop.

#include "app/ScriptCommandBase.h"

class IGameServices;

class LuaCommand : public ScriptCommandBase<LuaCommand> {
public:
    /// Silences "print", removes "loadfile" and "dofile", replaces "xpcall" by one that calls
    /// its handler after the error has unwound, and sets the global "Lua" to the table of
    /// script functions (replacing the object published under that name); true.
    bool Register(lua_State* state) override;
    /// "Lua".
    const char* GetName() const override { return "Lua"; }

    /// The game whose generator "xorshift" draws from and whose keys "key_reset" disables,
    /// bound once at start-up (Lua calls back into plain functions). Null unbinds: "xorshift"
    /// then answers -1 and "key_reset" does nothing, as they do while the game has no keys.
    static void BindGameServices(IGameServices* services);
};
