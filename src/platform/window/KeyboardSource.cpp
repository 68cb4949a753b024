/*
 * Passes on the shared keyboard state only while the device is acquired; otherwise the caller's
 * buffer is left untouched.
 */
#include "platform/window/KeyboardSource.h"

#include "platform/window/KeyboardState.h"

namespace platform {

std::uint32_t KeyboardSource::Read(std::uint8_t (&keys)[kKeyStateSize])
{
    if (!IsAcquired())
        return input_result::kNotAcquired;
    keyboard_state::Read(keys);
    return input_result::kOk;
}

} // namespace platform
