/*
 * Keeps one mouse state for the whole process. The event translation adds to it, and Take hands
 * out a copy and starts the movement again. One mutex covers the gathered values and the cursor,
 * so a reader sees a consistent set.
 */
#include "platform/window/MouseState.h"

#include "platform/window/WindowEvents.h"

#include <mutex>

namespace platform::mouse_state {
namespace {

std::mutex mutex;
MouseReading gathered; // guarded by mutex
int cursorX = 0, cursorY = 0;

} // namespace

void AddMotion(int dx, int dy)
{
    std::lock_guard guard(mutex);
    gathered.x += dx;
    gathered.y += dy;
}

void AddWheel(int notches)
{
    std::lock_guard guard(mutex);
    // Two notches add 240; a turn back before the next read cancels them.
    gathered.z += notches * kWheelStep;
}

void SetButton(int button, bool down)
{
    // Buttons past the array are dropped here, because the event translation passes on any number
    // the system reports.
    if (button < 0 || button >= kMouseButtonCount)
        return;
    std::lock_guard guard(mutex);
    gathered.buttons[button] = down ? 0x80 : 0;
}

void SetCursor(int x, int y)
{
    std::lock_guard guard(mutex);
    cursorX = x;
    cursorY = y;
}

MouseReading Take()
{
    std::lock_guard guard(mutex);
    MouseReading reading = gathered;
    // The buttons stay: they are states, not movement, and a held button must show in every read
    // until its release.
    gathered.x = gathered.y = gathered.z = 0;
    return reading;
}

void GetCursor(int& x, int& y)
{
    std::lock_guard guard(mutex);
    x = cursorX;
    y = cursorY;
}

void WarpCursor(NativeWindow* window, int x, int y)
{
    // Stored at once, so GetCursor gives the new point before the window thread has moved the real
    // cursor. With a null window only this stored point changes.
    SetCursor(x, y);
    if (window)
        RequestCursorWarp(window, x, y);
}

void Reset()
{
    std::lock_guard guard(mutex);
    gathered = MouseReading{};
}

} // namespace platform::mouse_state
