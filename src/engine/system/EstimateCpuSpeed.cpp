/*
 * Estimates the processor clock by reading the time-stamp counter against the high-resolution
 * counter. Each measurement spins through a settling span and then a timed one, and its cycles per
 * microsecond join a window of the last three estimates. Agreement in that window only ends the
 * loop; the result comes from the totals of all measurements. The record is cleared first and
 * stays zero when the answer is false.
 */
#include "engine/system/EstimateCpuSpeed.h"

#include <array>
#include <cstdlib>

namespace Kavra::System {

namespace {

constexpr std::uint32_t kSettleTicks = 50;
constexpr std::uint32_t kMeasureTicks = 1000;
constexpr int kMaximumMeasurements = 20;
constexpr std::int64_t kAgreement = 3; // |3e - sum of the last three| for each of them

struct Measurement {
    std::uint32_t cycles;
    std::uint32_t microseconds;
};

// Spins until the counter has passed start by the given ticks; answers the last counter
// value and leaves the time-stamp reading taken right after it in tsc.
std::uint32_t SpinPast(platform::ProcessorProbe& probe, std::uint32_t start, std::uint32_t ticks,
                       std::uint32_t& tsc)
{
    std::uint32_t counter;
    // The unsigned difference stays right even when the truncated counter wraps during the spin.
    do {
        counter = static_cast<std::uint32_t>(probe.ReadCounter());
        tsc = static_cast<std::uint32_t>(probe.ReadTimeStampCounter());
    } while (counter - start < ticks);
    return counter;
}

Measurement MeasureOnce(platform::ProcessorProbe& probe, std::uint32_t frequency)
{
    std::uint32_t tsc0 = 0;
    std::uint32_t tsc1 = 0;
    std::uint32_t start = static_cast<std::uint32_t>(probe.ReadCounter());
    // The end of the settling span becomes the start, so start and tsc0 are read back to back,
    // just as end and tsc1 are.
    start = SpinPast(probe, start, kSettleTicks, tsc0);
    const std::uint32_t end = SpinPast(probe, start, kMeasureTicks, tsc1);
    const std::uint64_t ticks = end - start;
    const std::uint64_t divisor = frequency / 10;
    // Rounded to nearest: at 10,000,000 ticks a second the divisor is 1,000,000, and 1000 ticks
    // give 100. A frequency below 10 gives 0, which makes the caller give up.
    const std::uint64_t microseconds = divisor == 0 ? 0 : (ticks * 100000 + divisor / 2) / divisor;
    return {tsc1 - tsc0, static_cast<std::uint32_t>(microseconds)};
}

std::uint32_t RoundedQuotient(std::uint32_t dividend, std::uint32_t divisor)
{
    const std::uint32_t quotient = dividend / divisor;
    const std::uint32_t remainder = dividend % divisor;
    return remainder * 2 > divisor ? quotient + 1 : quotient;
}

bool LastThreeAgree(const std::array<std::uint32_t, 3>& estimates)
{
    // Comparing tripled estimates with the sum avoids a division: 2999, 3000 and 3001 agree (8997
    // against 9000), while 3000, 3000 and 3002 do not (9006 against 9002).
    const std::int64_t sum = std::int64_t(estimates[0]) + estimates[1] + estimates[2];
    for (std::uint32_t estimate : estimates)
        if (std::llabs(3 * std::int64_t(estimate) - sum) > kAgreement)
            return false;
    return true;
}

} // namespace

bool EstimateCpuSpeed(CpuSpeedRecord& record, platform::ProcessorProbe& probe)
{
    record = CpuSpeedRecord{};
    const std::uint32_t frequency = static_cast<std::uint32_t>(probe.CounterFrequency());
    if (frequency == 0 || !probe.HasTimeStampCounter())
        return false;

    std::uint64_t totalCycles = 0;
    std::uint64_t totalMicroseconds = 0;
    std::array<std::uint32_t, 3> lastEstimates{};
    for (int n = 1;; ++n) {
        const Measurement m = MeasureOnce(probe, frequency);
        if (m.microseconds == 0)
            return false;
        totalCycles += m.cycles;
        totalMicroseconds += m.microseconds;
        lastEstimates = {lastEstimates[1], lastEstimates[2], RoundedQuotient(m.cycles, m.microseconds)};
        // Before the third measurement the window still holds its initial zeros.
        if (n >= 3 && (n >= kMaximumMeasurements || LastThreeAgree(lastEstimates)))
            break;
    }

    const std::uint64_t megahertz = totalCycles / totalMicroseconds;
    std::uint64_t tenths = totalCycles * 10 / totalMicroseconds;
    // Rounding goes digit by digit, up from 6: 2999.56 becomes 2999.6 and then 3000, while 2999.55
    // stays at 2999.5 and gives 2999.
    const std::uint64_t hundredthsDigit = totalCycles * 100 / totalMicroseconds - 10 * tenths;
    if (hundredthsDigit >= 6)
        ++tenths;
    record.totalCycles = static_cast<std::uint32_t>(totalCycles);
    record.totalMicroseconds = static_cast<std::uint32_t>(totalMicroseconds);
    record.megahertz = static_cast<std::uint32_t>(megahertz);
    record.roundedMegahertz =
        static_cast<std::uint32_t>(tenths - 10 * megahertz >= 6 ? megahertz + 1 : megahertz);
    return true;
}

} // namespace Kavra::System
