/*
 * Runs the clock-speed estimate against a simulated processor whose two counters keep a fixed
 * ratio, so totals and megahertz are exact. Failure cases take away one counter at a time, and a
 * last test uses the real processor, where only a nonzero result can be expected.
 */
#include "engine/system/EstimateCpuSpeed.h"

#include <gtest/gtest.h>

using Kavra::System::CpuSpeedRecord;
using Kavra::System::EstimateCpuSpeed;

namespace {

// A 10 MHz counter that moves one tick per read, and a time-stamp counter that runs at
// cyclesPerTick (in hundredths) of the counter.
class SteadyProbe : public platform::ProcessorProbe {
public:
    // A rate of 0 makes a probe without a time-stamp counter.
    SteadyProbe(std::uint64_t hundredthCyclesPerTick, std::uint64_t frequency = 10000000)
        : rate_(hundredthCyclesPerTick), frequency_(frequency)
    {
    }
    std::uint64_t CounterFrequency() override { return frequency_; }
    std::uint64_t ReadCounter() override { return ++counter_; }
    bool HasTimeStampCounter() override { return rate_ != 0; }
    // Derived from the last counter value without advancing it, so both clocks agree however long
    // the test really takes. At rate 30000, one tick is 300 cycles.
    std::uint64_t ReadTimeStampCounter() override { return counter_ * rate_ / 100; }

private:
    std::uint64_t rate_;
    std::uint64_t frequency_;
    std::uint64_t counter_ = 12345;
};

} // namespace

TEST(EstimateCpuSpeed, MeasuresASteadyClock)
{
    struct Case {
        std::uint64_t hundredthCyclesPerTick;
        std::uint32_t cycles, microseconds, megahertz, rounded;
    };
    // 1000 ticks of 100 ns are 100 us per measurement; three agree at once.
    const Case cases[] = {
        {30000, 900000, 300, 3000, 3000},
        {29996, 899880, 300, 2999, 3000}, // 2999.6 rounds up
        {29994, 899820, 300, 2999, 2999}, // 2999.4 does not
    };
    for (const Case& c : cases) {
        SteadyProbe probe(c.hundredthCyclesPerTick);
        CpuSpeedRecord record;
        ASSERT_TRUE(EstimateCpuSpeed(record, probe));
        EXPECT_EQ(record.totalCycles, c.cycles);
        EXPECT_EQ(record.totalMicroseconds, c.microseconds);
        // The plain figure drops the fraction and the rounded one goes to the nearest: 899880
        // cycles / 300 us = 2999.6 gives 2999 and 3000.
        EXPECT_EQ(record.megahertz, c.megahertz);
        EXPECT_EQ(record.roundedMegahertz, c.rounded);
    }
}

TEST(EstimateCpuSpeed, FailsWithoutCounters)
{
    CpuSpeedRecord record;
    SteadyProbe noTimeStamps(0);
    EXPECT_FALSE(EstimateCpuSpeed(record, noTimeStamps));
    SteadyProbe noFrequency(30000, 0);
    EXPECT_FALSE(EstimateCpuSpeed(record, noFrequency));
    // A failed estimate leaves no speed in the record.
    EXPECT_EQ(record.megahertz, 0u);
}

TEST(EstimateCpuSpeed, TheRealProcessorMeasuresSomething)
{
    CpuSpeedRecord record;
    if (!platform::SystemProcessorProbe().HasTimeStampCounter())
        GTEST_SKIP() << "no time-stamp counter on this processor";
    ASSERT_TRUE(EstimateCpuSpeed(record));
    EXPECT_GT(record.roundedMegahertz, 0u);
}
