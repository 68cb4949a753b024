#pragma once
// The process's CPU time, which varies less than wall time on a shared machine.

#include <time.h>

namespace bench {

/// Microseconds of CPU the process has spent so far.
inline double CpuMicroseconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

} // namespace bench
