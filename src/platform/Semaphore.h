#pragma once
// A counting semaphore with a maximum count and timed waits.

#include "platform/Event.h"
#include "platform/OsObject.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

class Semaphore : public OsObject {
public:
    Semaphore(std::int32_t initialCount, std::int32_t maximumCount);

    /// Adds the given count; false (and nothing added) when the maximum would be passed.
    bool Release(std::int32_t count = 1);
    /// Takes one count, waiting for at most the given milliseconds (kWaitForever: no limit).
    /// True when a count was taken, false on time-out.
    bool Wait(std::uint32_t timeoutMs = kWaitForever);

private:
    std::mutex mutex_; // guards count_
    std::condition_variable available_;
    std::int32_t count_;
    const std::int32_t maximum_;
};

} // namespace platform
