#pragma once
// An input device as the engine's devices drive it: acquired before it can be read,
// read into a buffer of the engine's layout. Acquire and Unacquire may come from the
// window thread while the game thread reads.

#include <atomic>
#include <cstdint>

namespace platform {

/// Results of acquiring and reading.
namespace input_result {
inline constexpr std::uint32_t kOk = 0;
inline constexpr std::uint32_t kAlreadyAcquired = 1;
inline constexpr std::uint32_t kNotAcquired = 0x8007000C;
inline constexpr std::uint32_t kInputLost = 0x8007001E;
} // namespace input_result

class InputSource {
public:
    virtual ~InputSource() = default;

    /// kOk, kAlreadyAcquired, or kInputLost when the device is gone.
    virtual std::uint32_t Acquire()
    {
        return acquired_.exchange(true) ? input_result::kAlreadyAcquired : input_result::kOk;
    }
    void Unacquire() { acquired_ = false; }
    bool IsAcquired() const { return acquired_; }

private:
    std::atomic<bool> acquired_{false};
};

} // namespace platform
