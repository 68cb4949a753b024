#pragma once
// Numbered virtual buttons made of the keys of several devices. Each button is bound to
// (device, key) pairs and is down while any of them is down. Two buffers (this frame's
// and the previous frame's) answer down, pressed, released and repeat like a device.
// Game thread only.

#include "engine/input_system/IKavraKeyBase.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Kavra::InputSystem {

class KaVirtualKey : public IKavraKeyBase {
public:
    static constexpr std::int32_t kMaxButtons = 32;
    static constexpr std::uint32_t kDisabled = 0x1; // flags bit

    KaVirtualKey() = default;

    /// Clears every button (both buffers) and ends a Disable.
    void ClearAll() override;
    /// Up with hold count 0 in both buffers.
    void Clear(std::int32_t button) override;
    /// These three answer false while disabled and for a button that does not exist.
    bool IsDown(std::int32_t button) const override;
    bool IsPressed(std::int32_t button) const override;
    bool IsReleased(std::int32_t button) const override;
    std::int32_t GetKeyCount() const override { return GetButtonCount(); }
    std::int32_t GetButtonCount() const { return static_cast<std::int32_t>(buttons_[0].size()); }

    ~KaVirtualKey() override = default;
    /// Reads every bound device key into this frame's buffer; the flags afterwards.
    virtual std::uint32_t Update();
    /// Forgets devices and buttons.
    virtual void ResetBinds();
    /// Appends a device; false for null. Binds name devices by their position.
    virtual bool AddDevice(IKavraKeyBase* device);
    /// Removes the device at this position, when there is one. Binds are not renumbered.
    virtual void RemoveDeviceAt(std::int32_t index);
    /// Removes the first entry of this device.
    virtual void RemoveDevice(IKavraKeyBase* device);
    /// The device at this position, or null.
    virtual IKavraKeyBase* GetDevice(std::int32_t index) const;
    virtual std::int32_t GetDeviceCount() const;
    /// Removes every button and its binds; the devices stay.
    virtual void ClearBinds();
    /// Binds a device key to a button, growing the buttons up to it. False for a button
    /// outside 0..31 or a device position that is not in the list.
    virtual bool Bind(std::int32_t button, std::int32_t device, std::int32_t key);
    /// The current record's hold count: 0 in the first frame down, then one more per frame.
    virtual std::int32_t GetHoldFrames(std::int32_t button) const;
    virtual void SetHoldFrames(std::int32_t button, std::int32_t frames);
    virtual void SetDown(std::int32_t button, bool down);
    virtual std::uint32_t GetRepeatDelay() const { return repeatDelay_; }
    virtual void SetRepeatDelay(std::uint32_t frames) { repeatDelay_ = frames; }
    virtual std::uint32_t GetRepeatInterval() const { return repeatInterval_; }
    virtual void SetRepeatInterval(std::uint32_t frames) { repeatInterval_ = frames; }
    /// True in the second frame a button is down, then from the repeat delay on at every
    /// multiple of the interval; false while disabled.
    virtual bool IsRepeat(std::int32_t button) const;
    /// Every query answers false until an Update finds no button down.
    virtual void Disable();
    virtual void FlipBuffer() { current_ ^= 1; }

private:
    struct Button {
        std::vector<std::pair<std::int32_t, std::int32_t>> binds; // (device position, key)
        std::uint8_t down = 0;
        std::int32_t hold = 0;
    };

    bool Exists(std::int32_t button) const { return button >= 0 && button < GetButtonCount(); }
    bool IsDisabled() const { return (flags_ & kDisabled) != 0; }
    const Button& Current(std::int32_t button) const { return buttons_[current_][button]; }
    const Button& Previous(std::int32_t button) const { return buttons_[current_ ^ 1][button]; }
    bool AnyBindDown(const Button& button) const;

    std::vector<IKavraKeyBase*> devices_;
    std::vector<Button> buttons_[2]; // same length and binds; [current_] is this frame's
    std::int32_t current_ = 0;
    std::uint32_t repeatDelay_ = 20;
    std::uint32_t repeatInterval_ = 6;
    std::uint32_t anyDown_ = 0;
    std::uint32_t flags_ = 0;
};

} // namespace Kavra::InputSystem
