/*
 * Hands out the shared mouse state, so a successful read drains the movement for every reader.
 */
#include "platform/window/MouseSource.h"

namespace platform {

std::uint32_t MouseSource::Read(MouseReading& reading)
{
    if (!IsAcquired())
        return input_result::kNotAcquired;
    reading = mouse_state::Take();
    return input_result::kOk;
}

} // namespace platform
