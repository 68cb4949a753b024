/*
 * Keeps one process-wide table of key states behind a mutex, so a reader gets neither a
 * half-copied table nor a half-finished release.
 */
#include "platform/window/KeyboardState.h"

#include <algorithm>
#include <mutex>

namespace platform::keyboard_state {
namespace {

std::mutex mutex;
std::uint8_t keys[kKeyStateSize]; // guarded by mutex

} // namespace

void SetKey(std::uint8_t code, bool down)
{
    // KeyCodeOfScancode returns 0 for unknown keys, so such events are dropped here.
    if (code == 0)
        return;
    std::lock_guard guard(mutex);
    keys[code] = down ? kKeyDownBit : 0;
}

void Read(std::uint8_t (&out)[kKeyStateSize])
{
    std::lock_guard guard(mutex);
    std::copy(std::begin(keys), std::end(keys), out);
}

void ReleaseAll()
{
    std::lock_guard guard(mutex);
    std::fill(std::begin(keys), std::end(keys), 0);
}

} // namespace platform::keyboard_state
