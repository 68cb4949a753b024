#pragma once
// A script-command object: publishes itself to a script state and registers one table
// of script functions there.

struct lua_State;

class IScriptCommand {
public:
    /// Publishes the object as the global named GetName(); false when that fails.
    virtual bool Publish(lua_State* state) = 0;
    /// Registers the object's table of script functions; false when that fails.
    virtual bool Register(lua_State* state) = 0;
    virtual ~IScriptCommand() = default;
    /// The name of the global the object is published under.
    virtual const char* GetName() const = 0;
};
