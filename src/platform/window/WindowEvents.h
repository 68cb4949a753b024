#pragma once
// The message stream of the program's windows. SDL events become window messages
// (WindowMessage.h) on the thread that pumps them, which must be the thread that made
// the windows; messages can be posted to a window from any thread.
//
// What the translation gives:
// - the close button: msg::kClose;
// - keyboard focus gained or lost: msg::kActivateApp with 1 or 0;
// - minimised, restored, maximised or resized: msg::kSize with the size kind and the
//   client size;
// - a key pressed: msg::kKeyDown with its virtual-key code, or msg::kSysKeyDown while
//   Alt is held (Alt+Enter); released: msg::kKeyUp / kSysKeyUp. Key messages also
//   update the keyboard state by keyboard code (KeyboardState.h);
// - a resize by dragging the frame: msg::kSysCommand with sys_command::kSize at its
//   first size change, and msg::kExitSizeMove once the size has stayed unchanged for
//   kResizeSettleMs (the window system tells no drag end);
// - mouse motion, wheel and buttons update the mouse state (MouseState.h).

#include "platform/window/WindowMessage.h"

#include <cstdint>

namespace platform {

inline constexpr std::uint32_t kResizeSettleMs = 300;

/// Waits for the next message. False when waiting failed (no video system running).
bool WaitWindowMessage(WindowMessage& out);

/// Takes the next waiting message without waiting; false when none waits.
bool PeekWindowMessage(WindowMessage& out);

/// Posts a message to a window, or with a null window to the pumping thread, from any
/// thread. A message whose window is gone when it is taken is dropped. False when the
/// event system is not running.
bool PostWindowMessage(NativeWindow* window, std::uint32_t message, std::uintptr_t wParam,
                       std::intptr_t lParam);

/// Forgets every message still queued for a window that is being destroyed, so that none
/// reaches a later window (window ids start again when the video system restarts).
/// Called by the window itself, on the pumping thread.
void DropWindowMessages(NativeWindow* window);

/// Hands the message to its window's handler; 0 when it has none.
std::intptr_t DispatchWindowMessage(const WindowMessage& message);

/// What a message that no handler consumed does by default: nothing, result 0.
std::intptr_t DefaultWindowProc(const WindowMessage& message);

/// Asks the pumping thread to move the cursor to a client point of the window.
void RequestCursorWarp(NativeWindow* window, int x, int y);

} // namespace platform
