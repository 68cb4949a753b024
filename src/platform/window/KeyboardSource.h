#pragma once
// The system keyboard as a device: reads the keyboard state (KeyboardState.h).

#include "platform/window/InputSource.h"
#include "platform/window/KeyCodes.h"

namespace platform {

class KeyboardSource : public InputSource {
public:
    /// Copies every key's state by keyboard code; kNotAcquired (and nothing read) when
    /// the device is not acquired.
    std::uint32_t Read(std::uint8_t (&keys)[kKeyStateSize]);
};

} // namespace platform
