#pragma once
// The state of every keyboard key, by keyboard code (KeyCodes.h). The window thread
// writes it from key events, scripted input writes it in tests, and the input devices
// copy it when they poll; a lock keeps each copy whole.

#include "platform/window/KeyCodes.h"

#include <cstdint>

namespace platform::keyboard_state {

/// Marks the key with this keyboard code down or up.
void SetKey(std::uint8_t code, bool down);
/// Copies the whole state: kKeyDownBit set for each key that is down.
void Read(std::uint8_t (&keys)[kKeyStateSize]);
/// Every key up (the window lost the keyboard, or a test starts clean).
void ReleaseAll();

} // namespace platform::keyboard_state
