#pragma once
// A game pad found by enumeration. Two joystick states and two extra-key arrays; each
// poll reads into the spare state and makes it current, then lets every bind set its
// key when its direction is held. Listens on the main window like the keyboard.
// A cleared state has every axis 0, every button up and the hats centred.

#include "engine/input_system/KaGamePadDevice.h"
#include "engine/window/IKavraWinHook.h"
#include "platform/window/JoystickSource.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
class InputContext;
}

namespace Kavra::InputSystem {

class KaDI8GamePadDevice : public KaGamePadDevice, public Window::IKavraWinHook {
public:
    /// The number of buttons a pad state holds; extra keys are numbered from here.
    static constexpr std::int32_t kMaxButtons = platform::kJoystickButtons;

    KaDI8GamePadDevice(const platform::JoystickInfo& info, std::int32_t index);
    ~KaDI8GamePadDevice() override;

    void SetState(std::int32_t state) { state_ = state; }
    static std::int32_t GetMaxButtons() { return kMaxButtons; }
    /// Appends n extra keys, all up, to both extra-key arrays.
    void AddExtraKeys(std::int32_t n);
    /// The axis value of a raw reading: 0 within +-8192, else scaled so that the full
    /// range gives exactly -1..1.
    static float AxisValue(std::int32_t raw);

    std::int32_t GetKind() const override { return kGamePadDevice; }
    /// 2 when released; 3 when not active or after a poll that read the pad; else the state.
    std::int32_t GetState() const override;
    std::int32_t GetIndex() const override { return index_; }
    void Poll() override;

    /// Both joystick states cleared; the extra keys stay.
    void ClearAll() override;
    void Clear(std::int32_t key) override;
    bool IsDown(std::int32_t key) const override;
    bool IsPressed(std::int32_t key) const override;
    bool IsReleased(std::int32_t key) const override;
    /// The pad's button count.
    std::int32_t GetKeyCount() const override { return caps_.buttonCount; }

    bool IsNull() const override { return false; }
    std::int32_t GetAxisCount() const override { return caps_.axisCount; }
    float GetAxisX() const override { return Axis(0); }
    float GetAxisY() const override { return Axis(1); }
    float GetAxisZ() const override { return Axis(2); }
    float GetAxisRX() const override { return Axis(3); }
    float GetAxisRY() const override { return Axis(4); }
    float GetAxisRZ() const override { return Axis(5); }
    std::int32_t GetPOV() const override;
    void ClearBinds() override;
    void AddBind(const std::shared_ptr<IKavraGamePadKeyBind>& bind) override;
    void RemoveBind(const std::shared_ptr<IKavraGamePadKeyBind>& bind) override;

    /// Leaves the hook list, lets the pad go and clears every state.
    virtual void Release();
    /// Opens the pad; false without an input context, without a main window, or when
    /// the pad cannot be opened.
    virtual bool Create(platform::InputContext* input);
    virtual bool IsAcquired() const { return active_; }
    virtual bool IsPolled() const { return polled_; }
    virtual std::int32_t GetPOVCount() const { return caps_.povCount; }
    /// A copy of the current joystick state.
    virtual platform::JoystickReading GetCurrentState() const;
    virtual bool IsExclusive() const { return exclusive_; }
    virtual void FlipBuffer();

    std::int32_t OnMessage(Window::KaWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam) override;

private:
    float Axis(int axis) const;
    bool Down(std::int32_t buffer, std::int32_t key) const;
    /// The byte that holds key k in a buffer, or null when the pad has no such key.
    std::uint8_t* KeyByte(std::int32_t buffer, std::int32_t key);
    void ClearCurrent();
    void ApplyBinds();

    platform::JoystickInfo info_;
    std::int32_t index_;
    std::unique_ptr<platform::JoystickSource> source_;
    std::atomic<std::int32_t> state_{kDeviceReleased};
    std::atomic<bool> active_{false};
    std::atomic<bool> polled_{false};
    platform::JoystickCaps caps_;
    mutable std::recursive_mutex mutex_; // guards states_, extraKeys_ and current_
    platform::JoystickReading states_[2];
    std::vector<std::uint8_t> extraKeys_[2];
    std::int32_t current_ = 0;
    bool exclusive_ = false;
    std::vector<std::shared_ptr<IKavraGamePadKeyBind>> binds_;
    bool needsPoll_ = false;
};

} // namespace Kavra::InputSystem
