#pragma once
// The first command of every script state: the table "Lua" with the game-wide random
// generator and the key reset, and the removal of the base library's file functions.

#include "app/ScriptCommandBase.h"

namespace Kavra::Random { class IKavraRandomGenerator; }
namespace Kavra::InputSystem { class KaVirtualKey; }

class LuaCommand : public ScriptCommandBase<LuaCommand> {
public:
    /// Silences "print", removes "loadfile" and "dofile" and sets the global "Lua" to the
    /// table of script functions (replacing the object published under that name); true.
    bool Register(lua_State* state) override;
    /// "Lua".
    const char* GetName() const override { return "Lua"; }

    /// The generator "xorshift" draws from and the keys "key_reset" disables: the game
    /// manager's own, bound once at start-up. Null unbinds; an unbound generator makes
    /// "xorshift" answer -1 and unbound keys make "key_reset" do nothing.
    static void BindGameServices(Kavra::Random::IKavraRandomGenerator* random,
                                 Kavra::InputSystem::KaVirtualKey* keys);
};
