#pragma once
// A window message as the engine's window procedure sees it: the message number and
// its two parameters, with the numbers the engine's handlers test for.

#include <cstdint>

namespace platform {

class NativeWindow;

struct WindowMessage {
    NativeWindow* window = nullptr; // null: a message for the pumping thread itself
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

/// Message numbers.
namespace msg {
inline constexpr std::uint32_t kCreate = 0x0001;
inline constexpr std::uint32_t kDestroy = 0x0002;
inline constexpr std::uint32_t kSize = 0x0005;          // wParam: size kind; lParam: PackSize
inline constexpr std::uint32_t kClose = 0x0010;
inline constexpr std::uint32_t kQueryEndSession = 0x0011;
inline constexpr std::uint32_t kQuit = 0x0012;
inline constexpr std::uint32_t kActivateApp = 0x001C;   // wParam 1 activated, 0 deactivated
inline constexpr std::uint32_t kKeyDown = 0x0100;       // wParam: virtual-key code
inline constexpr std::uint32_t kKeyUp = 0x0101;
inline constexpr std::uint32_t kSysKeyDown = 0x0104;    // a key pressed with Alt held
inline constexpr std::uint32_t kSysKeyUp = 0x0105;
inline constexpr std::uint32_t kSysCommand = 0x0112;    // wParam: system command
inline constexpr std::uint32_t kExitSizeMove = 0x0232;  // a resize by the frame has ended
inline constexpr std::uint32_t kUser = 0x0400;          // first private message number
} // namespace msg

/// Size kinds (wParam of msg::kSize).
namespace size_kind {
inline constexpr std::uintptr_t kRestored = 0;
inline constexpr std::uintptr_t kMinimized = 1;
inline constexpr std::uintptr_t kMaximized = 2;
} // namespace size_kind

/// System commands (wParam of msg::kSysCommand, low four bits ignored).
namespace sys_command {
inline constexpr std::uintptr_t kSize = 0xF000;          // a resize by the frame begins
inline constexpr std::uintptr_t kScreenSave = 0xF140;
inline constexpr std::uintptr_t kMonitorPower = 0xF170;
} // namespace sys_command

/// Virtual-key codes (wParam of the key messages). Letters and digits are their
/// upper-case ASCII codes.
namespace vk {
inline constexpr std::uintptr_t kBack = 0x08;
inline constexpr std::uintptr_t kTab = 0x09;
inline constexpr std::uintptr_t kReturn = 0x0D;
inline constexpr std::uintptr_t kShift = 0x10;
inline constexpr std::uintptr_t kControl = 0x11;
inline constexpr std::uintptr_t kMenu = 0x12; // Alt
inline constexpr std::uintptr_t kPause = 0x13;
inline constexpr std::uintptr_t kEscape = 0x1B;
inline constexpr std::uintptr_t kSpace = 0x20;
inline constexpr std::uintptr_t kPageUp = 0x21;
inline constexpr std::uintptr_t kPageDown = 0x22;
inline constexpr std::uintptr_t kEnd = 0x23;
inline constexpr std::uintptr_t kHome = 0x24;
inline constexpr std::uintptr_t kLeft = 0x25;
inline constexpr std::uintptr_t kUp = 0x26;
inline constexpr std::uintptr_t kRight = 0x27;
inline constexpr std::uintptr_t kDown = 0x28;
inline constexpr std::uintptr_t kInsert = 0x2D;
inline constexpr std::uintptr_t kDelete = 0x2E;
inline constexpr std::uintptr_t kF1 = 0x70; // F1..F12 are consecutive
} // namespace vk

/// The lParam of a size message: client width in the low 16 bits, height above.
constexpr std::intptr_t PackSize(int width, int height)
{
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(height) & 0xFFFF) << 16 |
                                      (static_cast<std::uint32_t>(width) & 0xFFFF));
}

} // namespace platform
