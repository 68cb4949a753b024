#pragma once
// One timed step of an action's presentation: a motion, a sound, an effect, a log line, a
// camera shake or a deferred call into the game rules. The command controller that holds it
// starts it, updates it every frame until it answers done, then finishes and later deletes it.

#include <cstdint>

class ICommand {
public:
    virtual ~ICommand() = default;
    /// The command's type id (0-31; 7, 14, 17 and 28 are unused).
    virtual std::int32_t GetType() const = 0;
    /// Whether the group that this command joins ends with it; asked after Start.
    virtual bool IsBlocking() const { return false; }
    /// Called once when the controller starts the command's group.
    virtual void Start() {}
    /// One frame; true when the command is done.
    virtual bool Update(float) { return true; }
    /// Called once when the command is done.
    virtual void Finish() {}
};
