#pragma once
// What a talk needs of the run's story player: a coroutine to run on, a named script started
// with the partner's object id, and whether a scene still runs.

#include <cstdint>
#include <string>

struct CoroutineHandle;

class IConversationPlayer {
public:
    virtual ~IConversationPlayer() = default;
    /// A new coroutine, or null.
    virtual CoroutineHandle* CreateCoroutine() = 0;
    virtual void ReleaseCoroutine(CoroutineHandle* handle) = 0;
    /// Starts the script function with the one integer argument; true while it runs.
    virtual bool StartScript(CoroutineHandle* handle, const std::string& name, std::int32_t objectId) = 0;
    /// The story player's state; below 2 no scene runs.
    virtual std::int32_t GetState() const = 0;
};
