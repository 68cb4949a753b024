/*
 * Reads the system keyboard into two buffers and answers key queries from them. Create starts the
 * source and the main-window hook, Poll switches buffers and reads, and the queries translate a
 * key number to a keyboard code before looking at the current or the previous buffer.
 */
#include "engine/input_system/KaDI8KeyboardDevice.h"

#include "engine/input_system/MainWindowHooks.h"

#include <algorithm>

namespace Kavra::InputSystem {
namespace {

bool NeedsAcquire(std::uint32_t result)
{
    return result == platform::input_result::kNotAcquired || result == platform::input_result::kInputLost;
}

} // namespace

KaDI8KeyboardDevice::~KaDI8KeyboardDevice() { ReleaseKeyboard(); }

bool KaDI8KeyboardDevice::Create(platform::InputContext* input)
{
    if (!input || !MainWindowHandle())
        return false;
    // Creating again first drops the old source and its hook, so the device is not left hooked
    // with stale keys.
    ReleaseKeyboard();
    source_ = std::make_unique<platform::KeyboardSource>();
    ListenToMainWindow(this);
    source_->Acquire();
    active_ = true;
    return true;
}

void KaDI8KeyboardDevice::ReleaseKeyboard()
{
    if (!source_)
        return;
    // Unhooked before the source is destroyed, since OnMessage passes the source pointer on.
    StopListeningToMainWindow(this);
    source_->Unacquire();
    source_.reset();
    std::lock_guard guard(mutex_);
    // The elements are single bytes, so sizeof gives the element count of both buffers together.
    std::fill(&keys_[0][0], &keys_[0][0] + sizeof keys_, 0);
    current_ = 0;
    active_ = false;
}

std::int32_t KaDI8KeyboardDevice::GetState() const
{
    if (state_ == kDeviceReleased)
        return kDeviceReleased;
    return active_ ? state_.load() : kDeviceUnavailable;
}

void KaDI8KeyboardDevice::Poll()
{
    if (!active_ || !source_)
        return;
    std::lock_guard guard(mutex_);
    current_ ^= 1;
    auto& keys = keys_[current_];
    std::uint32_t result = source_->Read(keys);
    // A lost keyboard is acquired and read once more within the same poll; if that fails too, the
    // fill below leaves every key up rather than old data from two polls ago.
    if (NeedsAcquire(result)) {
        source_->Acquire();
        result = source_->Read(keys);
    }
    if (result != platform::input_result::kOk)
        std::fill(std::begin(keys), std::end(keys), 0);
}

// The previous buffer is kept, so a key that was down there reads as released until the next poll;
// if it is still held then, it reads as pressed again.
void KaDI8KeyboardDevice::ClearAll()
{
    std::lock_guard guard(mutex_);
    std::fill(std::begin(keys_[current_]), std::end(keys_[current_]), 0);
}

void KaDI8KeyboardDevice::Clear(std::int32_t key)
{
    // Code 0 stands for no key, so an unknown number changes nothing.
    std::uint8_t code = platform::KeyCodeAt(key);
    if (code == 0)
        return;
    std::lock_guard guard(mutex_);
    keys_[current_][code] = 0;
}

bool KaDI8KeyboardDevice::Down(std::int32_t buffer, std::int32_t key) const
{
    std::uint8_t code = platform::KeyCodeAt(key); // 0 (never down) outside 0..143
    return code != 0 && (keys_[buffer][code] & platform::kKeyDownBit) != 0;
}

bool KaDI8KeyboardDevice::IsDown(std::int32_t key) const
{
    std::lock_guard guard(mutex_);
    return Down(current_, key);
}

bool KaDI8KeyboardDevice::IsPressed(std::int32_t key) const
{
    std::lock_guard guard(mutex_);
    return Down(current_, key) && !Down(current_ ^ 1, key);
}

bool KaDI8KeyboardDevice::IsReleased(std::int32_t key) const
{
    std::lock_guard guard(mutex_);
    return !Down(current_, key) && Down(current_ ^ 1, key);
}

// The pointer leads into the device's own buffer, and the lock covers only the choice of buffer.
// The next poll makes the other buffer current, and the one after that overwrites this one.
const std::uint8_t* KaDI8KeyboardDevice::GetKeyStates() const
{
    std::lock_guard guard(mutex_);
    return keys_[current_];
}

std::int32_t KaDI8KeyboardDevice::OnMessage(Window::KaWindowHandle, std::uint32_t message, std::uintptr_t wParam,
                                            std::intptr_t)
{
    FollowActivation(message, wParam, source_.get(), active_, *this);
    return 0;
}

} // namespace Kavra::InputSystem
