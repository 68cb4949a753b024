/*
 * Reads the system mouse into two buffers and keeps the cursor position beside them. Create starts
 * the source and the main-window hook; Poll switches buffers, takes the cursor and reads movement
 * and buttons. Button edges come from comparing the two buffers, while movement comes from the
 * current one only. The cursor values are atomics, so their getters take no lock.
 */
#include "engine/input_system/KaDI8MouseDevice.h"

#include "engine/input_system/MainWindowHooks.h"

namespace Kavra::InputSystem {

KaDI8MouseDevice::~KaDI8MouseDevice() { Release(); }

bool KaDI8MouseDevice::Create(platform::InputContext* input)
{
    if (!input || !MainWindowHandle())
        return false;
    Release();
    source_ = std::make_unique<platform::MouseSource>();
    ListenToMainWindow(this);
    // Has to follow Release, which sets the count to 0.
    buttonCount_ = source_->GetButtonCount();
    source_->Acquire();
    active_ = true;
    return true;
}

void KaDI8MouseDevice::Release()
{
    // Only the source and hook depend on an earlier Create; the states, count and cursor are reset
    // in either case.
    if (source_) {
        StopListeningToMainWindow(this);
        source_->Unacquire();
        source_.reset();
    }
    std::lock_guard guard(mutex_);
    states_[0] = states_[1] = platform::MouseReading{};
    current_ = 0;
    buttonCount_ = 0;
    active_ = false;
    cursorX_ = cursorY_ = 0;
}

std::int32_t KaDI8MouseDevice::GetState() const
{
    if (state_ == kDeviceReleased)
        return kDeviceReleased;
    return active_ ? state_.load() : kDeviceUnavailable;
}

void KaDI8MouseDevice::Poll()
{
    if (!active_ || !source_)
        return;
    std::lock_guard guard(mutex_);
    current_ ^= 1;
    // GetCursor fills plain ints, so the values pass through locals before going into the atomics.
    int x = 0, y = 0;
    platform::mouse_state::GetCursor(x, y);
    cursorX_ = x;
    cursorY_ = y;
    platform::MouseReading& reading = states_[current_];
    std::uint32_t result = source_->Read(reading);
    if (result == platform::input_result::kNotAcquired || result == platform::input_result::kInputLost) {
        // One new attempt after the mouse was lost. If the read still fails, the reading is
        // zeroed, so old movement from two polls ago is not reported again.
        source_->Acquire();
        result = source_->Read(reading);
    }
    if (result != platform::input_result::kOk)
        reading = platform::MouseReading{};
}

// With both buffers cleared, no button reads as released afterwards; one still held at the next
// poll reads as newly pressed.
void KaDI8MouseDevice::ClearAll()
{
    std::lock_guard guard(mutex_);
    states_[0] = states_[1] = platform::MouseReading{};
}

void KaDI8MouseDevice::Clear(std::int32_t button)
{
    if (button < 0 || button >= platform::kMouseButtonCount)
        return;
    std::lock_guard guard(mutex_);
    // The previous buffer keeps its byte, so a button that was down there reads as released until
    // the next poll.
    states_[current_].buttons[button] = 0;
}

bool KaDI8MouseDevice::Down(std::int32_t buffer, std::int32_t button) const
{
    // The range check comes before the indexing and uses the size of the state, not the button
    // count the mouse reported.
    return button >= 0 && button < platform::kMouseButtonCount && (states_[buffer].buttons[button] & 0x80) != 0;
}

bool KaDI8MouseDevice::IsDown(std::int32_t button) const
{
    std::lock_guard guard(mutex_);
    return Down(current_, button);
}

bool KaDI8MouseDevice::IsPressed(std::int32_t button) const
{
    std::lock_guard guard(mutex_);
    return Down(current_, button) && !Down(current_ ^ 1, button);
}

bool KaDI8MouseDevice::IsReleased(std::int32_t button) const
{
    std::lock_guard guard(mutex_);
    return !Down(current_, button) && Down(current_ ^ 1, button);
}

// Returns a copy made under the lock, so callers can use it after a later poll has changed the
// buffers.
platform::MouseReading KaDI8MouseDevice::Current() const
{
    std::lock_guard guard(mutex_);
    return states_[current_];
}

std::int32_t KaDI8MouseDevice::GetX() const { return Current().x; }

std::int32_t KaDI8MouseDevice::GetY() const { return Current().y; }

std::int32_t KaDI8MouseDevice::GetZ() const { return Current().z; }

void KaDI8MouseDevice::GetXYZ(std::int32_t& x, std::int32_t& y, std::int32_t& z) const
{
    // One copy serves all three values, so they belong to the same poll; separate GetX, GetY and
    // GetZ calls could straddle two.
    platform::MouseReading reading = Current();
    x = reading.x;
    y = reading.y;
    z = reading.z;
}

void KaDI8MouseDevice::GetXY(std::int32_t& x, std::int32_t& y) const
{
    platform::MouseReading reading = Current();
    x = reading.x;
    y = reading.y;
}

void KaDI8MouseDevice::GetCursorPosition(std::int32_t& x, std::int32_t& y) const
{
    x = cursorX_;
    y = cursorY_;
}

void KaDI8MouseDevice::SetCursorPosition(std::int32_t x, std::int32_t y)
{
    // Stored at once, so the cursor getters give the new position without waiting for the next
    // poll.
    cursorX_ = x;
    cursorY_ = y;
    platform::mouse_state::WarpCursor(MainWindowHandle(), x, y);
}

std::int32_t KaDI8MouseDevice::OnMessage(Window::KaWindowHandle, std::uint32_t message, std::uintptr_t wParam,
                                         std::intptr_t)
{
    FollowActivation(message, wParam, source_.get(), active_, *this);
    return 0;
}

} // namespace Kavra::InputSystem
