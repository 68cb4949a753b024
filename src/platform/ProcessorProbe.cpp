/*
 * Answers the probe's questions from CurrentClock(), asked anew on each call, and from the x86
 * time-stamp instruction where the build targets such a processor.
 */
#include "platform/ProcessorProbe.h"

#include "platform/Clock.h"

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define KAVRA_HAS_TSC 1
#else
#define KAVRA_HAS_TSC 0
#endif

namespace platform {

namespace {

class SystemProbe final : public ProcessorProbe {
public:
    std::uint64_t CounterFrequency() override { return CurrentClock().CounterFrequency(); }
    std::uint64_t ReadCounter() override { return CurrentClock().Counter(); }
    bool HasTimeStampCounter() override { return KAVRA_HAS_TSC != 0; }
    std::uint64_t ReadTimeStampCounter() override
    {
#if KAVRA_HAS_TSC
        return __rdtsc();
#else
        // Not a reading: callers ask HasTimeStampCounter first.
        return 0;
#endif
    }
};

} // namespace

ProcessorProbe& SystemProcessorProbe()
{
    static SystemProbe probe;
    return probe;
}

} // namespace platform
