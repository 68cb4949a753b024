#pragma once
// The process's resident memory as the system counts it: what the soak prints after each leg
// and the memory bench reports, to follow how much of what the runs used stays with the
// process.

#include <cstddef>
#include <fstream>
#include <unistd.h>

namespace test {

/// The resident megabytes of this process (0 where the system does not say).
inline double ResidentMegabytes()
{
    std::size_t size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace test
