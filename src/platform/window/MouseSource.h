#pragma once
// The system mouse as a device: movement since the previous read, wheel and buttons
// (MouseState.h).

#include "platform/window/InputSource.h"
#include "platform/window/MouseState.h"

namespace platform {

class MouseSource : public InputSource {
public:
    /// The number of buttons the device reports.
    int GetButtonCount() const { return kMouseButtonCount; }
    /// The movement gathered since the previous read and the buttons; kNotAcquired
    /// (and nothing read) when the device is not acquired.
    std::uint32_t Read(MouseReading& reading);
};

} // namespace platform
