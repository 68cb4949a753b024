#pragma once
// The hand-over of a device reset from the game thread to the window thread.
//
// Any thread requests a reset. The game thread, after a frame it drew, pauses itself and
// posts the reset message to the window; the window thread resets the device while the
// game thread is paused, retrying a failed try a while later, and resumes the game thread.
// When every try has failed the window is closed.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

class DeviceResetExchange {
public:
    enum State : std::int32_t {
        kIdle = 0,       ///< nothing pending
        kRequested = 1,  ///< a reset is requested
        kHandedOver = 2, ///< the request is with the window thread
        kResizing = 3,   ///< the window is being resized by its frame
    };
    static constexpr std::int32_t kMaxTries = 32;
    /// The private window message that carries a reset request to the window thread.
    static constexpr std::uint32_t kResetDeviceMessage = 1025;
    static constexpr std::uint32_t kRetryDelayMs = 250;

    /// What the game thread does after a drawn frame.
    enum class Handover { kNone, kPauseAndPost, kPauseOnly };

    /// What the window thread does to carry out the exchange.
    struct WindowSide {
        /// One try: true when the exchange is over (the device was reset, or there is no
        /// mode to reset it to), false when the try failed.
        std::function<bool()> tryReset;
        std::function<void()> resumeGameThread;
        std::function<void()> postResetMessage;
        std::function<void()> closeWindow;
        std::function<void(std::uint32_t milliseconds)> sleep;
        std::function<void(const char* text)> debugOutput;
    };

    /// Any thread: tries left := 32, state := requested.
    void Request();
    /// Window thread, when a resize by the window frame starts.
    void BeginResize() { state_ = kResizing; }
    /// Window thread, when the resize ends: true when a resize was under way.
    bool IsResizing() const { return state_ == kResizing; }
    /// Window thread, after the resize: resumes the game thread when it paused for the
    /// resize (or still would), then requests the reset that takes the new size.
    void EndResize(const std::function<void()>& resumeGameThread);

    State GetState() const { return static_cast<State>(state_.load()); }
    std::int32_t GetTriesLeft() const { return triesLeft_; }

    /// Game thread, after a drawn frame: requested becomes handed over (pause and post the
    /// message); a resize pauses only. pauseGameThread runs for both, before the answer.
    Handover TakeHandover(const std::function<void()>& pauseGameThread);
    /// Window thread, on the reset message: one try while tries are left, else the close.
    void OnResetMessage(const WindowSide& window);

private:
    // Written by the game thread only while it hands over, and by the window thread only
    // while the game thread is paused or not yet drawing; atomic so neither reads a torn value.
    std::atomic<std::int32_t> state_{kIdle};
    std::atomic<std::int32_t> triesLeft_{0};
    // Makes "the state says resize, so pause" on the game thread and "the state says
    // resize, so resume" on the window thread one step each: a resume can then never come
    // before the pause it is meant for.
    std::mutex resizeMutex_;
};
