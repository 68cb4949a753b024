#include "platform/ThreadId.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

std::int32_t CurrentThreadId()
{
    // Cached per thread: the id never changes and the syscall is not free.
    thread_local const std::int32_t id = static_cast<std::int32_t>(::syscall(SYS_gettid));
    return id;
}

} // namespace platform
