#pragma once
// The application: the game's main window on its own window thread. It owns the player's
// settings, guards against a second running instance, makes and ends the game manager and
// serves the window messages the game needs (full-screen toggle, activation, resizing,
// the screen saver and the device-reset hand-over from the game thread).

#include "app/DeviceResetExchange.h"
#include "app/GameRunOptions.h"
#include "app/GameSetting.h"
#include "app/StartupFailure.h"
#include "engine/thread/HandleHolder.h"
#include "engine/window/KaWindowBase.h"
#include "platform/window/NativeWindow.h"

#include <cstdint>
#include <memory>

class CMainApp : public Kavra::Window::KaWindowBase {
public:
    /// The private message that carries a device-reset request to the window thread.
    static constexpr std::uint32_t kResetDeviceMessage = DeviceResetExchange::kResetDeviceMessage;
    /// The window style: visible, caption, system menu, sizing frame, minimise box.
    static constexpr std::uint32_t kWindowStyle = 0x10CE0000;
    static constexpr std::uint16_t kIconResource = 107;
    /// The exit code of a second instance that was told another runs: not 0, so a script
    /// tells the refusal from a run, and not 1, a failed start-up.
    static constexpr int kAlreadyRunningExitCode = 3;

    /// What full screen replaced and must give back.
    struct WindowedPlacement {
        Kavra::Window::KaWindowHandle window = nullptr;
        std::uint32_t style = 0;
        platform::WindowRect rect;
    };

    CMainApp();
    /// Stops every engine thread, then lets the instance name go.
    ~CMainApp() override;

    /// Set before the thread starts.
    void SetRunOptions(GameRunOptions options) { options_ = std::move(options); }
    const GameRunOptions& GetRunOptions() const { return options_; }

    bool OnPreCreate(Kavra::Window::KaWindowParams& params) override;
    bool OnCreate() override;
    void OnExit() override;
    std::int32_t OnMessage(Kavra::Window::KaWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam) override;

    /// Reads the settings; on the first run chooses them, says so and writes the file.
    void LoadOrCreateSettings();
    /// Any thread: asks for a device reset (32 tries).
    void RequestDeviceReset() { reset_.Request(); }
    /// Window thread: one try of the device reset; true when the exchange is over.
    bool ResetDevice();
    /// Keeps the window's width and gives its client area the logical screen's ratio.
    void ResizeToAspect(bool centre);
    /// The outer height that gives the client area of a window of this outer and client
    /// size the ratio logicalHeight / logicalWidth at its present width.
    static std::int32_t AspectOuterHeight(const platform::WindowRect& window, const platform::WindowRect& client,
                                          std::int32_t logicalWidth, std::int32_t logicalHeight);
    /// Sets the window's outer size; stores the windowed placement when not in full screen.
    void SetWindowSize(std::int32_t width, std::int32_t height, bool centre);
    void EnterFullscreenWindow(WindowedPlacement& placement, std::int32_t width, std::int32_t height);
    void LeaveFullscreenWindow(const WindowedPlacement& placement);

    /// The process's exit code once the window thread has ended: 1 when the start-up
    /// failed (or never got as far as the game), kAlreadyRunningExitCode for a refused second
    /// instance, 0 after a run.
    int ExitCode() const;
    /// What failed, when the start-up did.
    const StartupFailure& GetStartupFailure() const { return startupFailure_; }

    GameSetting& GetSetting() { return setting_; }
    DeviceResetExchange& GetDeviceReset() { return reset_; }
    bool IsActive() const { return active_ != 0; }

private:
    enum class Outcome { kFailed, kAlreadyRunning, kStarted };

    /// Records the failure and shows the start-up failure message with its detail.
    void FailStartup(const StartupFailure& failure);
    void StorePlacement();
    bool TryRestoreDevice(bool fullscreen, std::uint32_t backBufferWidth, std::uint32_t backBufferHeight);
    DeviceResetExchange::WindowSide ResetWindowSide();
    platform::NativeWindow* Native() const { return GetWindowHandle(); }

    GameRunOptions options_;
    GameSetting setting_;
    WindowedPlacement placement_;
    std::uint8_t active_ = 1;
    /// Escape went down while the game took it and is not up yet (window thread only).
    bool escapeHeldByGame_ = false;
    DeviceResetExchange reset_;
    HandleHolder instanceMutex_;
    Outcome outcome_ = Outcome::kFailed;
    StartupFailure startupFailure_;
};
