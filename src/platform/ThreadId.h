#pragma once
// The operating system's 32-bit id of the calling thread.

#include <cstdint>

namespace platform {

/// The kernel thread id of the calling thread (never 0 or -1).
std::int32_t CurrentThreadId();

} // namespace platform
