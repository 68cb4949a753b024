#pragma once
// How the input devices reach the engine's main window: its handle, and its hook list,
// on which every device listens for activation and deactivation.

#include "engine/input_system/IKavraKeyBase.h"
#include "engine/window/IKavraWinHook.h"
#include "engine/window/KaWindowHandle.h"

#include <atomic>
#include <cstdint>

namespace platform {
class InputSource;
}

namespace Kavra::InputSystem {

/// The main window's handle, or null when there is no main window or it has no window.
Window::KaWindowHandle MainWindowHandle();
/// Adds the hook to the main window's hook list, when there is a main window.
void ListenToMainWindow(Window::IKavraWinHook* hook);
/// Removes the hook from the main window's hook list, when there is a main window.
void StopListeningToMainWindow(Window::IKavraWinHook* hook);

/// What a device does on a window message: on activation (or a restore) it acquires
/// its source and becomes active; on deactivation it lets the source go, clears its keys
/// and becomes inactive (the pad marks itself inactive last, the others first).
void FollowActivation(std::uint32_t message, std::uintptr_t wParam, platform::InputSource* source,
                      std::atomic<bool>& active, IKavraKeyBase& keys, bool inactiveLast = false);

} // namespace Kavra::InputSystem
