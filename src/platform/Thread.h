#pragma once
// An operating-system thread with a settable stack size.

#include "platform/OsObject.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include <pthread.h>

namespace platform {

class Thread : public OsObject {
public:
    /// Stacks smaller than this are raised to it: image and codec libraries need room.
    static constexpr std::size_t kMinimumStackBytes = 256 * 1024;

    /// Starts a thread running the body. stackBytes 0 takes the system's default size.
    /// Null when the thread cannot be created.
    static std::unique_ptr<Thread> Start(std::function<void()> body, std::size_t stackBytes = 0);
    /// An object that names the calling thread; it cannot be joined.
    static std::unique_ptr<Thread> Current();

    /// Lets a thread that was never joined end on its own.
    ~Thread() override;

    /// Waits until the thread has ended. False when it cannot be waited for (the calling
    /// thread itself, an object from Current, or a thread already joined).
    bool Join();
    /// The kernel id of the thread (0 when it could not be learnt yet).
    std::int32_t Id() const { return id_; }
    /// True when the calling thread is this thread.
    bool IsCurrent() const;

private:
    Thread(pthread_t thread, bool joinable) : thread_(thread), joinable_(joinable) {}

    pthread_t thread_;
    bool joinable_;
    std::int32_t id_ = 0;
};

} // namespace platform
