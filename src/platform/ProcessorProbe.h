#pragma once
// The counters a processor-clock measurement reads: the high-resolution counter and the
// processor's time-stamp counter. Tests hand in counters of their own.

#include <cstdint>

namespace platform {

class ProcessorProbe {
public:
    virtual ~ProcessorProbe() = default;
    /// Counts per second of ReadCounter; 0 when there is no counter.
    virtual std::uint64_t CounterFrequency() = 0;
    virtual std::uint64_t ReadCounter() = 0;
    /// False when the processor has no time-stamp counter this program can read.
    virtual bool HasTimeStampCounter() = 0;
    /// Processor cycles since an arbitrary start.
    virtual std::uint64_t ReadTimeStampCounter() = 0;
};

/// The real counters: the current clock's counter and the processor's time-stamp counter.
ProcessorProbe& SystemProcessorProbe();

} // namespace platform
