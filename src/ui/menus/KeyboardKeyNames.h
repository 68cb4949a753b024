#pragma once
// The names the key configuration shows for the engine keyboard's 144 keys, in key order.

#include <array>
#include <cstdint>

inline constexpr std::int32_t kKeyboardKeyCount = 144;
extern const std::array<const char*, kKeyboardKeyCount> KeyboardKeyNames;

/// The key's name; an empty text for an index outside the keyboard (a hand-edited settings file).
const char* KeyboardKeyName(std::int32_t key);
