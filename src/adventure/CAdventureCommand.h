#pragma once
// The story player's script command: publishes the player as the global "AdventureCommand"
// and registers the table "AdvSys" of 94 functions through which scenes drive it.

#include "app/ScriptCommandBase.h"

class AdventurePlayer;

class CAdventureCommand : public ScriptCommandBase<CAdventureCommand> {
public:
    static constexpr int kFunctionCount = 94;

    /// The player the scripts drive (not owned).
    explicit CAdventureCommand(AdventurePlayer* player) : player_(player) {}
    /// Sets the global "AdvSys" to the table of script functions; true.
    bool Register(lua_State* state) override;
    /// "AdventureCommand".
    const char* GetName() const override { return "AdventureCommand"; }
    AdventurePlayer* Player() const { return player_; }

    /// The names of the table's functions, in table order.
    static const char* const* FunctionNames();

private:
    AdventurePlayer* player_;
};
