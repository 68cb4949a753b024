#pragma once
// The game's input layout: twelve virtual buttons, each bound to one keyboard key
// (device 0) and one pad key (device 1), and the pad's directions (stick and hat) as
// the extra keys 128..131: up, right, down, left.

#include <array>
#include <cstdint>

namespace Kavra::InputSystem {

class KaGamePadDevice;
class KaVirtualKey;

inline constexpr int kGameButtonCount = 12;
inline constexpr std::int32_t kPadUpKey = 128;
inline constexpr std::int32_t kPadRightKey = 129;
inline constexpr std::int32_t kPadDownKey = 130;
inline constexpr std::int32_t kPadLeftKey = 131;
inline constexpr std::int32_t kPadExtraKeys = 8; // keys 128..135; the directions use 128..131
inline constexpr std::uint32_t kGameRepeatInterval = 8;

using GameButtonBinds = std::array<std::int32_t, kGameButtonCount>;

/// Keyboard keys of the buttons: up, right, down, left, S, Z, A, X, Q, W, space, E.
inline constexpr GameButtonBinds kDefaultKeyBinds = {120, 123, 125, 122, 30, 43, 29, 44, 15, 16, 56, 17};
/// Pad keys of the buttons: the four directions, then pad buttons.
inline constexpr GameButtonBinds kDefaultPadBinds = {128, 129, 130, 131, 0, 1, 2, 3, 6, 7, 9, 8};

/// Gives a pad found by enumeration its extra keys and the direction binds (exact hat
/// angles, stick threshold 0); a null pad gets nothing.
void AddPadDirectionBinds(KaGamePadDevice& pad);

/// Binds the twelve buttons anew: repeat interval 8, every old bind gone, button i to
/// (device 0, keyboard[i]) and (device 1, pad[i]). Key numbers are used as given: the
/// devices read an unknown key as up.
void ApplyGameButtonBinds(KaVirtualKey& keys, const GameButtonBinds& keyboard, const GameButtonBinds& pad);

} // namespace Kavra::InputSystem
