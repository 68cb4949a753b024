#pragma once
// How the input devices reach the engine's main window: its handle, and its hook list,
// on which every device listens for activation and deactivation.

#include "engine/window/IKavraWinHook.h"
#include "engine/window/KaWindowHandle.h"

namespace Kavra::InputSystem {

/// The main window's handle, or null when there is no main window or it has no window.
Window::KaWindowHandle MainWindowHandle();
/// Adds the hook to the main window's hook list, when there is a main window.
void ListenToMainWindow(Window::IKavraWinHook* hook);
/// Removes the hook from the main window's hook list, when there is a main window.
void StopListeningToMainWindow(Window::IKavraWinHook* hook);

/// What a device does on a window message: acquire on activation (or a restore),
/// let go and clear on deactivation.
enum class ActivationChange { kNone, kActivated, kDeactivated };
ActivationChange ActivationOf(std::uint32_t message, std::uintptr_t wParam);

} // namespace Kavra::InputSystem
