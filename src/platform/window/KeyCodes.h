#pragma once
// The keyboard's key numbers. The engine numbers keys 0..143 in the ascending order
// of the 144 keyboard codes it knows; each code is the key's PC scan code, with 0x80
// added for the extended keys (arrows, right Ctrl, ...). Key states are kept in
// 256-byte arrays indexed by that code.

#include <cstdint>

namespace platform {

inline constexpr int kKeyCount = 144;
inline constexpr int kKeyStateSize = 256;
inline constexpr std::uint8_t kKeyDownBit = 0x80;

/// The keyboard code of key number index (0..143), or 0 for any other index.
std::uint8_t KeyCodeAt(int index);

/// The key number (0..143) of a keyboard code, or -1 when the code has none.
int KeyIndexOf(std::uint8_t code);

/// The keyboard code of an SDL scancode, or 0 when the engine does not know the key.
std::uint8_t KeyCodeOfScancode(int scancode);

} // namespace platform
