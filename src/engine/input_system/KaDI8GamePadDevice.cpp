/*
 * Turns one joystick's raw readings into key states and scaled axes. Create opens the source and
 * hooks the main window; each Poll of an active pad then switches buffers, fills the new current
 * one and lets the binds add their keys, so press and release queries compare that buffer with the
 * other. Add extra keys and binds after Create: AddBind checks them against the pad's button count
 * and extra keys, and Release resets both.
 */
#include "engine/input_system/KaDI8GamePadDevice.h"

#include "engine/input_system/IKavraGamePadKeyBind.h"
#include "engine/input_system/MainWindowHooks.h"

#include <algorithm>

namespace Kavra::InputSystem {
namespace {

constexpr std::int32_t kDeadZone = 8192;
// The raw range reaches 32767 upwards but -32768 downwards, so each side has its own span. Being
// doubles, they also keep AxisValue from dividing as integers.
constexpr double kPlusSpan = 32767 - kDeadZone;  // 24575
constexpr double kMinusSpan = 32768 - kDeadZone; // 24576
constexpr std::uint8_t kDown = 0x80;

bool IsLost(std::uint32_t result)
{
    return result == platform::input_result::kNotAcquired || result == platform::input_result::kInputLost;
}

} // namespace

KaDI8GamePadDevice::KaDI8GamePadDevice(const platform::JoystickInfo& info, std::int32_t index)
    : info_(info), index_(index)
{
    Release();
}

KaDI8GamePadDevice::~KaDI8GamePadDevice() { Release(); }

// For example 20480 gives 12288 / 24575, about 0.5, and -32768 gives -24576 / 24576, exactly -1.
// Subtracting the dead zone first makes the value grow from 0 at its edge instead of jumping to
// about 0.25.
float KaDI8GamePadDevice::AxisValue(std::int32_t raw)
{
    if (raw > kDeadZone)
        return static_cast<float>((raw - kDeadZone) / kPlusSpan);
    if (raw < -kDeadZone)
        return static_cast<float>((raw + kDeadZone) / kMinusSpan);
    return 0.0f;
}

void KaDI8GamePadDevice::Release()
{
    if (source_) {
        // The hook goes first, because OnMessage passes this source on.
        StopListeningToMainWindow(this);
        source_->Unacquire();
        source_.reset();
    }
    active_ = false;
    polled_ = false;
    caps_ = platform::JoystickCaps{};
    std::lock_guard guard(mutex_);
    states_[0] = states_[1] = platform::JoystickReading{};
    // No extra keys remain after this, so AddExtraKeys has to run again before they can be bound
    // or read; the binds themselves are kept.
    extraKeys_[0].clear();
    extraKeys_[1].clear();
    current_ = 0;
    exclusive_ = false;
    needsPoll_ = false;
}

bool KaDI8GamePadDevice::Create(platform::InputContext* input)
{
    if (!input || !MainWindowHandle())
        return false;
    if (source_)
        Release();
    source_ = platform::JoystickSource::Open(info_);
    if (!source_)
        return false;
    source_->Unacquire();
    caps_ = source_->GetCaps();
    exclusive_ = false;
    needsPoll_ = caps_.needsPoll;
    ListenToMainWindow(this);
    source_->Acquire();
    active_ = true;
    return true;
}

void KaDI8GamePadDevice::AddExtraKeys(std::int32_t n)
{
    if (n <= 0)
        return;
    std::lock_guard guard(mutex_);
    // Both buffers grow together, so an extra key has a byte on each side of a press or release
    // comparison.
    for (auto& keys : extraKeys_)
        keys.resize(keys.size() + n, 0);
}

std::int32_t KaDI8GamePadDevice::GetState() const
{
    if (state_ == kDeviceReleased)
        return kDeviceReleased;
    if (!active_ || polled_)
        return kDeviceUnavailable;
    return state_;
}

void KaDI8GamePadDevice::FlipBuffer()
{
    std::lock_guard guard(mutex_);
    current_ ^= 1;
}

void KaDI8GamePadDevice::ClearCurrent()
{
    states_[current_] = platform::JoystickReading{};
    std::fill(extraKeys_[current_].begin(), extraKeys_[current_].end(), 0);
}

void KaDI8GamePadDevice::Poll()
{
    // The mutex is recursive because FlipBuffer and the axis reads made by the binds lock it again
    // on this thread.
    std::lock_guard guard(mutex_);
    if (!active_ || !source_) {
        ClearCurrent();
        polled_ = true;
        return;
    }
    FlipBuffer();
    std::uint32_t acquired = source_->Acquire();
    if (acquired != platform::input_result::kOk && acquired != platform::input_result::kAlreadyAcquired) {
        // The flip has already happened, so the last reading stays as the previous state and a
        // button held until now reads as released until the next flip.
        ClearCurrent();
        polled_ = false;
        return;
    }
    polled_ = true;
    if (needsPoll_)
        source_->Poll();
    std::uint32_t result = source_->Read(states_[current_]);
    // Extra keys are stored outside the reading; without this fill, keys set by binds two polls
    // ago would still be down in the reused buffer.
    std::fill(extraKeys_[current_].begin(), extraKeys_[current_].end(), 0);
    if (IsLost(result)) {
        ClearCurrent();
        polled_ = false;
        return;
    }
    // The binds query the pad's current state, so they can run only after the read has filled it.
    ApplyBinds();
}

// Setting the bit with OR lets several binds share a key and leaves a real button press in place.
// A key the pad does not have is skipped.
void KaDI8GamePadDevice::ApplyBinds()
{
    for (const auto& bind : binds_)
        if (bind->IsActive(*this))
            if (std::uint8_t* key = KeyByte(current_, bind->GetKey()))
                *key |= kDown;
}

// With 128 buttons, key 130 is extra index 2 and exists only once three extra keys have been
// added. The pointer leads into the buffers, so callers hold the lock while using it.
std::uint8_t* KaDI8GamePadDevice::KeyByte(std::int32_t buffer, std::int32_t key)
{
    if (key < 0)
        return nullptr;
    if (key < kMaxButtons)
        return &states_[buffer].buttons[key];
    std::size_t extra = static_cast<std::size_t>(key - kMaxButtons);
    return extra < extraKeys_[buffer].size() ? &extraKeys_[buffer][extra] : nullptr;
}

bool KaDI8GamePadDevice::Down(std::int32_t buffer, std::int32_t key) const
{
    const std::uint8_t* byte = const_cast<KaDI8GamePadDevice*>(this)->KeyByte(buffer, key);
    return byte && (*byte & kDown) != 0;
}

void KaDI8GamePadDevice::ClearAll()
{
    std::lock_guard guard(mutex_);
    states_[0] = states_[1] = platform::JoystickReading{};
}

// Only the current buffer changes, so a key that was down in both reads as released until the next
// flip.
void KaDI8GamePadDevice::Clear(std::int32_t key)
{
    std::lock_guard guard(mutex_);
    if (std::uint8_t* byte = KeyByte(current_, key))
        *byte = 0;
}

bool KaDI8GamePadDevice::IsDown(std::int32_t key) const
{
    std::lock_guard guard(mutex_);
    return Down(current_, key);
}

bool KaDI8GamePadDevice::IsPressed(std::int32_t key) const
{
    std::lock_guard guard(mutex_);
    return Down(current_, key) && !Down(current_ ^ 1, key);
}

bool KaDI8GamePadDevice::IsReleased(std::int32_t key) const
{
    std::lock_guard guard(mutex_);
    return !Down(current_, key) && Down(current_ ^ 1, key);
}

float KaDI8GamePadDevice::Axis(int axis) const
{
    std::lock_guard guard(mutex_);
    return AxisValue(states_[current_].axes[axis]);
}

std::int32_t KaDI8GamePadDevice::GetPOV() const
{
    std::lock_guard guard(mutex_);
    return static_cast<std::int32_t>(states_[current_].povs[0]);
}

platform::JoystickReading KaDI8GamePadDevice::GetCurrentState() const
{
    std::lock_guard guard(mutex_);
    return states_[current_];
}

void KaDI8GamePadDevice::ClearBinds() { binds_.clear(); }

void KaDI8GamePadDevice::AddBind(const std::shared_ptr<IKavraGamePadKeyBind>& bind)
{
    if (!bind)
        return;
    std::int32_t key = bind->GetKey();
    std::lock_guard guard(mutex_);
    // A bind to a button beyond the pad's count, or to an extra key not yet added, is dropped
    // silently.
    bool exists = key >= 0 && (key < kMaxButtons ? key < caps_.buttonCount
                                                 : static_cast<std::size_t>(key - kMaxButtons) <
                                                       extraKeys_[current_].size());
    if (exists)
        binds_.push_back(bind);
}

void KaDI8GamePadDevice::RemoveBind(const std::shared_ptr<IKavraGamePadKeyBind>& bind)
{
    // Compares pointers, so only the very object that was added is found, not another bind with
    // the same key.
    auto found = std::find(binds_.begin(), binds_.end(), bind);
    if (found != binds_.end())
        binds_.erase(found);
}

std::int32_t KaDI8GamePadDevice::OnMessage(Window::KaWindowHandle, std::uint32_t message, std::uintptr_t wParam,
                                           std::intptr_t)
{
    FollowActivation(message, wParam, source_.get(), active_, *this, /*inactiveLast=*/true);
    return 0;
}

} // namespace Kavra::InputSystem
