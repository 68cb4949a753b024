#pragma once
// The mouse as the input devices read it: movement and wheel turns gathered since the
// last read, the buttons, and the cursor in client coordinates of the window under it.
// The window thread writes it from mouse events; readers take a whole copy under a lock.

#include <cstdint>

namespace platform {

class NativeWindow;

inline constexpr int kMouseButtonCount = 8;
inline constexpr int kWheelStep = 120; // wheel movement of one notch

struct MouseReading {
    std::int32_t x = 0, y = 0, z = 0;  // movement since the previous read; z is the wheel
    std::uint8_t buttons[kMouseButtonCount] = {}; // 0x80 when down: left, right, middle, ...
};

namespace mouse_state {

void AddMotion(int dx, int dy);
void AddWheel(int notches);
/// Button 0 left, 1 right, 2 middle, then the extra buttons.
void SetButton(int button, bool down);
void SetCursor(int x, int y);
/// The movement and buttons gathered so far; the movement starts again from zero.
MouseReading Take();
/// The last known cursor position in client coordinates.
void GetCursor(int& x, int& y);
/// Moves the cursor to a client point of the window (done on the window thread).
void WarpCursor(NativeWindow* window, int x, int y);
/// Forgets movement and buttons.
void Reset();

} // namespace mouse_state

} // namespace platform
