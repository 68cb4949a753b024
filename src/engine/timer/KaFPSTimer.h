#pragma once
// Paces the game thread at a fixed frame rate and says when the loop runs so late that
// drawing should be skipped. Frame lengths are kept in 16.16 fixed-point milliseconds, so
// the average rate is exact without floating point. Used on the game thread only.

#include <cstdint>

namespace Kavra::Timer {

class KaFPSTimer {
public:
    static constexpr std::uint32_t kDefaultRate = 60;
    /// The longest run of skipped drawing, in milliseconds.
    static constexpr std::uint32_t kMaximumSkipMs = 250;

    KaFPSTimer();
    virtual ~KaFPSTimer() = default;

    /// Sets the frame rate (at least 1) and restarts the schedule.
    void Init(std::uint32_t rate);
    /// Restarts the schedule, so that time spent on slow work is not taken as lateness.
    void Reset();
    /// Ends a frame: sleeps until the frame's slot is over when the loop is early, and
    /// measures the frame. The first call after Init or Reset only takes the time.
    void Wait();

    /// The last measured frame length in milliseconds (the frame loop's dt).
    std::uint32_t GetElapsed() const { return elapsed_; }
    /// True while the loop runs two or more frame periods late.
    bool IsSkipping() const { return skip_; }
    std::uint32_t GetRate() const { return rate_; }
    /// The frame period in 1/65536 ms.
    std::uint32_t GetPeriod() const { return period_; }
    /// High 16 bits: the last frame's length in whole ms; low 16 bits: the fraction carried.
    std::uint32_t GetAccumulator() const { return accumulator_; }

private:
    void ClearSchedule();

    std::uint32_t rate_;
    std::uint32_t period_;
    std::uint32_t accumulator_;
    std::uint32_t last_;   // clock time at the end of the previous frame
    std::uint32_t target_; // clock time at which the current frame's slot began; 0: not started
    std::uint32_t elapsed_;
    bool skip_;
    std::uint32_t skipStart_;
};

} // namespace Kavra::Timer
