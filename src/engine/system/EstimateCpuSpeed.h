#pragma once
// Measures the processor clock by counting time-stamp cycles over short spans of the
// high-resolution counter, repeating until three estimates agree (at most twenty times).
// Chooses the first-run quality settings.

#include "platform/ProcessorProbe.h"

#include <cstdint>

namespace Kavra::System {

struct CpuSpeedRecord {
    std::uint32_t totalCycles = 0;
    std::uint32_t totalMicroseconds = 0;
    std::uint32_t megahertz = 0;        // truncated
    std::uint32_t roundedMegahertz = 0; // rounded
};

/// True with the record filled; false when the measurement cannot be made (no counter, no
/// time-stamp counter, or a span that measured no time).
bool EstimateCpuSpeed(CpuSpeedRecord& record,
                      platform::ProcessorProbe& probe = platform::SystemProcessorProbe());

} // namespace Kavra::System
