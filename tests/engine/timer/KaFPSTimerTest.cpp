/*
 * Checks a timer that spaces frames evenly, using a fake clock that moves by Advance and by the
 * timer's sleeps. Frame lengths are 16.16 fixed point: whole milliseconds in the upper half, a
 * remainder carried to the next frame in the lower. An early Wait sleeps, a late one does not, and
 * one that is two periods late starts a run of skipped frames.
 */
#include "engine/timer/KaFPSTimer.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <vector>

using Kavra::Timer::KaFPSTimer;

TEST(KaFPSTimer, SixtyFramesPerSecondInWholeMilliseconds)
{
    test::FakeClock clock;
    KaFPSTimer timer;
    // 65536000 / 60, rounded down: 16 * 65536 + 43690, or about 16.67 ms.
    EXPECT_EQ(timer.GetPeriod(), 1092266u);

    struct Frame {
        std::uint32_t length;
        std::uint32_t fraction;
    };
    // Each frame adds the period to the remainder before it. Second frame: 43690 + 1092266 =
    // 1135956 = 17 * 65536 + 21844.
    const Frame expected[] = {{16, 43690}, {17, 21844}, {16, 65534},
                              {17, 43688}, {17, 21842}, {16, 65532}};
    for (const Frame& frame : expected) {
        timer.Wait();
        EXPECT_EQ(timer.GetAccumulator() >> 16, frame.length);
        EXPECT_EQ(timer.GetAccumulator() & 0xFFFF, frame.fraction);
    }

    struct Span {
        int frames;
        std::uint32_t milliseconds;
    };
    // Rounding the period down loses a little: 60 * 1092266 is 40 units short of 1000 * 65536, so
    // the whole milliseconds add up to 999.
    for (const Span span : {Span{60, 999}, Span{180, 2999}}) {
        // Drops the carried remainder too; with the 65532 left by the six frames above, the first
        // total would be 1000.
        timer.Reset();
        std::uint32_t total = 0;
        for (int i = 0; i < span.frames; ++i) {
            timer.Wait();
            total += timer.GetAccumulator() >> 16;
        }
        EXPECT_EQ(total, span.milliseconds) << span.frames << " frames";
    }
}

TEST(KaFPSTimer, AnEarlyLoopSleepsOutEachFrame)
{
    test::FakeClock clock;
    KaFPSTimer timer;
    timer.Wait(); // the first frame only takes the time
    EXPECT_EQ(clock.TotalSlept(), 0u);
    EXPECT_EQ(timer.GetElapsed(), 0u);
    for (int i = 0; i < 5; ++i) {
        clock.Advance(5); // the frame's work
        timer.Wait();
        EXPECT_EQ(timer.GetElapsed(), timer.GetAccumulator() >> 16);
        EXPECT_FALSE(timer.IsSkipping());
    }
    // Frames two to six last 83 ms together and the work takes 25 of them, which leaves 58 ms of
    // sleep.
    EXPECT_EQ(clock.TotalSlept(), 17u + 16 + 17 + 17 + 16 - 5 * 5);
}

TEST(KaFPSTimer, SkippingStartsAtTwoPeriodsLate)
{
    struct Case {
        std::uint32_t late;
        bool skip;
    };
    // The second frame is 17 ms long: 34 ms late is two periods.
    for (const Case c : {Case{34, true}, Case{33, false}}) {
        test::FakeClock clock;
        KaFPSTimer timer;
        timer.Wait();
        clock.Advance(c.late);
        timer.Wait();
        EXPECT_EQ(timer.IsSkipping(), c.skip) << c.late << " ms late";
        EXPECT_EQ(timer.GetElapsed(), c.late);
        EXPECT_EQ(clock.TotalSlept(), 0u) << "a late loop never sleeps";
    }
}

TEST(KaFPSTimer, ALateLoopDrawsAtLeastOnceEvery250Milliseconds)
{
    test::FakeClock clock;
    KaFPSTimer timer;
    timer.Wait();
    std::uint32_t runStart = 0;
    bool inRun = false;
    int runs = 0;
    for (int frame = 0; frame < 100; ++frame) {
        clock.Advance(40); // every frame takes far longer than its slot
        timer.Wait();
        const std::uint32_t now = clock.Milliseconds();
        if (timer.IsSkipping()) {
            if (!inRun) {
                runStart = now;
                inRun = true;
                ++runs;
            }
            // In steps of 40 ms the last skipped frame lies 240 ms into the run; the next one, at
            // 280, is drawn.
            EXPECT_LT(now - runStart, 250u);
        } else if (inRun) {
            EXPECT_GE(now - runStart, 250u) << "drawing resumes only when the run is over";
            inRun = false;
        }
    }
    // 100 frames cover 4000 ms, enough for skipping to start anew several times after a drawn
    // frame.
    EXPECT_GE(runs, 3);
}

TEST(KaFPSTimer, AfterResetTheNextFrameMeasuresNothing)
{
    test::FakeClock clock;
    KaFPSTimer timer;
    timer.Init(30);
    EXPECT_EQ(timer.GetPeriod(), 65536000u / 30);
    timer.Wait();
    clock.Advance(10);
    timer.Wait();
    EXPECT_NE(timer.GetElapsed(), 0u);

    clock.Advance(5000); // slow work, not lateness
    // Without it, the next Wait would take the 5000 ms as lateness; with it, that Wait only takes
    // the time, like a first frame.
    timer.Reset();
    const std::uint64_t sleptBefore = clock.TotalSlept();
    timer.Wait();
    EXPECT_EQ(clock.TotalSlept(), sleptBefore);
    EXPECT_EQ(timer.GetElapsed(), 0u);
    EXPECT_FALSE(timer.IsSkipping());
    // Reset clears the timing but keeps the rate given to Init.
    EXPECT_EQ(timer.GetRate(), 30u);
}
