#pragma once
// The system keyboard. Two 256-byte states indexed by keyboard code; each poll reads
// into the spare one and makes it current. Listens on the main window: acquired again
// on activation, every key up on deactivation. The window thread's clearing and the
// game thread's polling meet under the device's lock.

#include "engine/input_system/KaKeyboardDevice.h"
#include "engine/window/IKavraWinHook.h"
#include "platform/window/KeyCodes.h"
#include "platform/window/KeyboardSource.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace platform {
class InputContext;
}

namespace Kavra::InputSystem {

class KaDI8KeyboardDevice : public KaKeyboardDevice, public Window::IKavraWinHook {
public:
    KaDI8KeyboardDevice() = default;
    /// Leaves the main window's hook list and lets the keyboard go.
    ~KaDI8KeyboardDevice() override;

    /// False without an input context or without a main window.
    bool Create(platform::InputContext* input);
    void SetState(std::int32_t state) { state_ = state; }
    bool IsActive() const { return active_; }

    std::int32_t GetKind() const override { return kKeyboardDevice; }
    /// 2 when released, 3 when not active, else the state set.
    std::int32_t GetState() const override;
    std::int32_t GetIndex() const override { return 0; }
    void Poll() override;

    void ClearAll() override;
    void Clear(std::int32_t key) override;
    bool IsDown(std::int32_t key) const override;
    bool IsPressed(std::int32_t key) const override;
    bool IsReleased(std::int32_t key) const override;
    std::int32_t GetKeyCount() const override { return platform::kKeyCount; }
    const std::uint8_t* GetKeyStates() const override;

    /// Never consumes a message.
    std::int32_t OnMessage(Window::KaWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam) override;

private:
    void ReleaseKeyboard();
    bool Down(std::int32_t buffer, std::int32_t key) const;

    std::unique_ptr<platform::KeyboardSource> source_;
    std::atomic<std::int32_t> state_{kDeviceReleased};
    mutable std::recursive_mutex mutex_; // guards keys_ and current_
    std::uint8_t keys_[2][platform::kKeyStateSize] = {};
    std::int32_t current_ = 0;
    std::atomic<bool> active_{false};
};

} // namespace Kavra::InputSystem
