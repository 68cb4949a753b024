#pragma once
// Ends the test program when a test runs past a limit of real time. A script that escapes its
// bounds freezes the game thread inside one frame, where no frame count can see it: this says
// which test froze and stops the program in seconds rather than at the test runner's time-out.

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <unistd.h>

namespace test {

class WallClockLimit {
public:
    /// Starts counting; `what` names the test in the message. The standard error is taken as it
    /// is now, so a capture started later does not swallow the message.
    WallClockLimit(std::string what, int seconds)
        : what_(std::move(what)), seconds_(seconds), errorOut_(::dup(2)), watcher_([this] { Watch(); })
    {
    }
    ~WallClockLimit()
    {
        done_ = true;
        watcher_.join();
        if (errorOut_ >= 0)
            ::close(errorOut_);
    }
    WallClockLimit(const WallClockLimit&) = delete;
    WallClockLimit& operator=(const WallClockLimit&) = delete;

private:
    static double Now()
    {
        timespec time{};
        ::clock_gettime(CLOCK_MONOTONIC, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
    }

    void Watch()
    {
        const double deadline = Now() + seconds_;
        while (!done_) {
            if (Now() > deadline) {
                const std::string message = what_ + " ran past " + std::to_string(seconds_) + " s of real time: stopped\n";
                if (errorOut_ >= 0 && ::write(errorOut_, message.data(), message.size()) < 0) {
                    // nothing more can be said
                }
                std::_Exit(EXIT_FAILURE);
            }
            ::usleep(20'000);
        }
    }

    std::string what_;
    int seconds_;
    int errorOut_;
    std::atomic<bool> done_{false};
    std::thread watcher_; // last: it starts once the rest is set
};

} // namespace test
