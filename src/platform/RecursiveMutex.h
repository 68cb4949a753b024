#pragma once
// A recursive, try-lockable mutex: what the engine's critical sections stand on.

#include "platform/OsObject.h"

#include <mutex>

namespace platform {

class RecursiveMutex : public OsObject {
public:
    RecursiveMutex() = default;

    /// Blocks until the calling thread holds the mutex; recursive for the holder.
    void Lock() { mutex_.lock(); }
    /// True when the calling thread now holds the mutex; never blocks.
    bool TryLock() { return mutex_.try_lock(); }
    /// Leaves the mutex once; the caller must hold it.
    void Unlock() { mutex_.unlock(); }

private:
    std::recursive_mutex mutex_;
};

} // namespace platform
