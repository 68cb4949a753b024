/*
 * Moves a reset through requested, handed over and idle. TakeHandover turns a request into a pause
 * and a posted message; OnResetMessage posts that message again after a failed try until one
 * succeeds or the count reaches 0. The end of a resize makes a new request, so it takes the same
 * path.
 */
#include "app/DeviceResetExchange.h"

void DeviceResetExchange::Request()
{
    triesLeft_ = kMaxTries;
    state_ = kRequested;
}

DeviceResetExchange::Handover DeviceResetExchange::TakeHandover(const std::function<void()>& pauseGameThread)
{
    std::lock_guard lock(resizeMutex_);
    if (state_ == kRequested) {
        // Paused before the hand-over is visible, so the window thread's resume finds it.
        pauseGameThread();
        state_ = kHandedOver;
        return Handover::kPauseAndPost;
    }
    if (state_ == kResizing) {
        pauseGameThread();
        return Handover::kPauseOnly;
    }
    return Handover::kNone;
}

void DeviceResetExchange::EndResize(const std::function<void()>& resumeGameThread)
{
    {
        std::lock_guard lock(resizeMutex_);
        if (state_ == kResizing)
            resumeGameThread();
    }
    // Overwrites kResizing, so it has to follow the test above, which would otherwise miss the
    // resize.
    Request();
}

void DeviceResetExchange::OnResetMessage(const WindowSide& window)
{
    if (triesLeft_ <= 0) {
        window.debugOutput("Failed DeviceReset.\n");
        window.closeWindow(); // the game thread stays paused; the shutdown stops it
        return;
    }
    if (window.tryReset()) {
        state_ = kIdle;
        window.resumeGameThread();
        return;
    }
    window.sleep(kRetryDelayMs);
    // From 32, the message after the 32nd failure finds 0 and closes the window.
    triesLeft_ -= 1;
    state_ = kHandedOver;
    window.postResetMessage();
}
