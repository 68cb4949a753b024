#pragma once
// The game-side thread: a run callback with user data on a thread of its own, with a
// small stack. Used by the worker pool, the movie player and the picture streamer;
// separate from the engine threads.

#include "platform/Thread.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class Thread {
public:
    using RunCallback = std::function<void(void* userData)>;
    /// The stack every game-side thread asks for (raised by the platform where too small).
    static constexpr std::size_t kStackBytes = 0x10000;

    Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    /// Waits for the thread without limit when one was started, then forgets it.
    virtual ~Thread();

    /// Calls the run callback with the user data.
    virtual void Run();

    /// Starts the thread when none was started yet; true when it now runs.
    bool Start();
    /// Waits for a started thread to end and forgets it, so it can start again.
    void Join();

    void SetRunCallback(RunCallback callback, void* userData);
    /// True from Start until Join.
    bool HasHandle() const { return handle_ != nullptr; }
    /// The kernel id of the started thread; -1 until started.
    std::int32_t GetThreadId() const { return threadId_; }

private:
    std::unique_ptr<platform::Thread> handle_;
    std::int32_t threadId_ = -1;
    RunCallback runCallback_;
    void* userData_ = nullptr;
};
