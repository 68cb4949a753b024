/*
 * Merges the keys of several devices into numbered buttons and keeps two records of each, so that
 * a change between updates can be seen. Update flips the buffers, asks the bound devices for their
 * keys and writes the current record; pressed and released then come from comparing it with the
 * previous one. Hold counts advance once per Update, not by time. Devices have to be added before
 * Bind can name their positions.
 */
#include "engine/input_system/KaVirtualKey.h"

#include <algorithm>

namespace Kavra::InputSystem {

void KaVirtualKey::ClearAll()
{
    for (std::int32_t button = GetButtonCount() - 1; button >= 0; --button)
        Clear(button);
    flags_ &= ~kDisabled;
}

void KaVirtualKey::Clear(std::int32_t button)
{
    if (!Exists(button))
        return;
    // Clearing only the current record would leave the previous one down, and IsReleased would
    // report a release.
    for (auto& buffer : buttons_) {
        buffer[button].down = 0;
        buffer[button].hold = 0;
    }
}

bool KaVirtualKey::IsDown(std::int32_t button) const
{
    return !IsDisabled() && Exists(button) && Current(button).down;
}

bool KaVirtualKey::IsPressed(std::int32_t button) const
{
    return !IsDisabled() && Exists(button) && Current(button).down && !Previous(button).down;
}

bool KaVirtualKey::IsReleased(std::int32_t button) const
{
    return !IsDisabled() && Exists(button) && !Current(button).down && Previous(button).down;
}

bool KaVirtualKey::AnyBindDown(const Button& button) const
{
    for (const auto& [device, key] : button.binds) {
        // A bind whose device has been removed reads as up.
        IKavraKeyBase* source = GetDevice(device);
        if (source && source->IsDown(key))
            return true;
    }
    return false;
}

std::uint32_t KaVirtualKey::Update()
{
    FlipBuffer();
    std::int32_t count = GetButtonCount();
    if (count <= 0)
        return flags_;
    anyDown_ = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        // The current record still holds the values of two updates ago.
        Button& now = buttons_[current_][i];
        const Button& before = Previous(i);
        // A button without binds is left alone, so a value given by SetDown stays in the buffer it
        // was written to.
        if (now.binds.empty())
            continue;
        if (AnyBindDown(now)) {
            now.down = 1;
            // The count continues from the other buffer: a button down for three updates running
            // holds 0, 1, 2.
            now.hold = before.down ? before.hold + 1 : 0;
            anyDown_ = 1;
        } else {
            now.down = 0;
            now.hold = 0;
        }
    }
    // The disabled state ends only when all bound buttons are up, so a key held through it is not
    // reported as a new press afterwards.
    if (IsDisabled() && anyDown_ == 0)
        flags_ &= ~kDisabled;
    return flags_;
}

void KaVirtualKey::ResetBinds()
{
    devices_.clear();
    ClearBinds();
    anyDown_ = 0;
}

bool KaVirtualKey::AddDevice(IKavraKeyBase* device)
{
    if (!device)
        return false;
    devices_.push_back(device);
    return true;
}

void KaVirtualKey::RemoveDeviceAt(std::int32_t index)
{
    // Later devices move down one place: with A, B, C in the list, removing position 0 makes binds
    // to position 1 read C.
    if (index >= 0 && index < GetDeviceCount())
        devices_.erase(devices_.begin() + index);
}

void KaVirtualKey::RemoveDevice(IKavraKeyBase* device)
{
    auto found = std::find(devices_.begin(), devices_.end(), device);
    if (found != devices_.end())
        devices_.erase(found);
}

IKavraKeyBase* KaVirtualKey::GetDevice(std::int32_t index) const
{
    return index >= 0 && index < GetDeviceCount() ? devices_[index] : nullptr;
}

std::int32_t KaVirtualKey::GetDeviceCount() const { return static_cast<std::int32_t>(devices_.size()); }

void KaVirtualKey::ClearBinds()
{
    // Both buffers must keep the same length, because Exists measures only the first.
    buttons_[0].clear();
    buttons_[1].clear();
}

bool KaVirtualKey::Bind(std::int32_t button, std::int32_t device, std::int32_t key)
{
    if (button < 0)
        return false;
    if (button >= GetButtonCount()) {
        if (button >= kMaxButtons)
            return false;
        // Binding button 5 first makes buttons 0 to 5; those still without binds are skipped by
        // Update.
        buttons_[0].resize(button + 1);
        buttons_[1].resize(button + 1);
    }
    if (device < 0 || device >= GetDeviceCount())
        return false;
    // Update reads the binds of whichever buffer is current, so both need the pair.
    for (auto& buffer : buttons_)
        buffer[button].binds.emplace_back(device, key);
    return true;
}

std::int32_t KaVirtualKey::GetHoldFrames(std::int32_t button) const
{
    // Answers even while disabled. A 0 can mean the first frame down, a button that is up, or one
    // that does not exist.
    return Exists(button) ? Current(button).hold : 0;
}

void KaVirtualKey::SetHoldFrames(std::int32_t button, std::int32_t frames)
{
    if (Exists(button))
        buttons_[current_][button].hold = frames;
}

void KaVirtualKey::SetDown(std::int32_t button, bool down)
{
    if (Exists(button))
        buttons_[current_][button].down = down ? 1 : 0;
}

bool KaVirtualKey::IsRepeat(std::int32_t button) const
{
    if (IsDisabled() || !Exists(button))
        return false;
    // With the default delay 20 and interval 6, a held button repeats at hold 1, then at 24, 30,
    // 36. Counts of 0 or less are refused before the unsigned cast, which would turn a negative
    // one into a huge number.
    std::int32_t hold = Current(button).hold;
    if (hold == 1)
        return true;
    if (hold <= 0 || static_cast<std::uint32_t>(hold) < repeatDelay_)
        return false;
    // An interval of 0 would divide by zero: such a button repeats no more.
    return repeatInterval_ != 0 && static_cast<std::uint32_t>(hold) % repeatInterval_ == 0;
}

// Update goes on recording keys and hold counts meanwhile; the flag only silences the queries.
void KaVirtualKey::Disable() { flags_ |= kDisabled; }

} // namespace Kavra::InputSystem
