#include "app/DeviceResetExchange.h"

void DeviceResetExchange::Request()
{
    triesLeft_ = kMaxTries;
    state_ = kRequested;
}

DeviceResetExchange::Handover DeviceResetExchange::TakeHandover()
{
    std::int32_t requested = kRequested;
    if (state_.compare_exchange_strong(requested, kHandedOver))
        return Handover::kPauseAndPost;
    return state_ == kResizing ? Handover::kPauseOnly : Handover::kNone;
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
    triesLeft_ -= 1;
    state_ = kHandedOver;
    window.postResetMessage();
}
