#pragma once
// The system mouse. Two states (movement since the previous poll, wheel, eight button
// bytes); each poll reads into the spare one and makes it current, and takes the cursor
// in client coordinates. Listens on the main window like the keyboard.

#include "engine/input_system/KaMouseDevice.h"
#include "engine/window/IKavraWinHook.h"
#include "platform/window/MouseSource.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace platform {
class InputContext;
}

namespace Kavra::InputSystem {

class KaDI8MouseDevice : public KaMouseDevice, public Window::IKavraWinHook {
public:
    KaDI8MouseDevice() = default;
    ~KaDI8MouseDevice() override;

    /// False without an input context or without a main window.
    bool Create(platform::InputContext* input);
    void SetState(std::int32_t state) { state_ = state; }

    std::int32_t GetKind() const override { return kMouseDevice; }
    std::int32_t GetState() const override;
    std::int32_t GetIndex() const override { return 0; }
    void Poll() override;

    void ClearAll() override;
    void Clear(std::int32_t button) override;
    bool IsDown(std::int32_t button) const override;
    bool IsPressed(std::int32_t button) const override;
    bool IsReleased(std::int32_t button) const override;
    std::int32_t GetKeyCount() const override { return buttonCount_; }

    std::int32_t GetX() const override;
    std::int32_t GetY() const override;
    std::int32_t GetZ() const override;
    void GetXYZ(std::int32_t& x, std::int32_t& y, std::int32_t& z) const override;
    void GetXY(std::int32_t& x, std::int32_t& y) const override;
    std::int32_t GetCursorX() const override { return cursorX_; }
    std::int32_t GetCursorY() const override { return cursorY_; }
    void GetCursorPosition(std::int32_t& x, std::int32_t& y) const override;
    void SetCursorPosition(std::int32_t x, std::int32_t y) override;

    /// Leaves the hook list, lets the mouse go and zeroes every state.
    virtual void Release();
    virtual bool IsAcquired() const { return active_; }

    std::int32_t OnMessage(Window::KaWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam) override;

private:
    bool Down(std::int32_t buffer, std::int32_t button) const;
    platform::MouseReading Current() const;

    std::unique_ptr<platform::MouseSource> source_;
    std::atomic<std::int32_t> state_{kDeviceReleased};
    mutable std::recursive_mutex mutex_; // guards states_ and current_
    platform::MouseReading states_[2];
    std::int32_t current_ = 0;
    std::int32_t buttonCount_ = 0;
    std::atomic<bool> active_{false};
    std::atomic<std::int32_t> cursorX_{0};
    std::atomic<std::int32_t> cursorY_{0};
};

} // namespace Kavra::InputSystem
