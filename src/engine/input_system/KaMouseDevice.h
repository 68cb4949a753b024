#pragma once
// The mouse: movement since the previous poll, wheel, buttons 0..7 as keys, and the
// cursor in client coordinates of the main window.

#include "engine/input_system/IKavraInputDevice.h"
#include "engine/input_system/IKavraKeyBase.h"

namespace Kavra::InputSystem {

class KaMouseDevice : public IKavraInputDevice, public IKavraKeyBase {
public:
    virtual std::int32_t GetX() const = 0;
    virtual std::int32_t GetY() const = 0;
    /// The wheel movement (120 per notch).
    virtual std::int32_t GetZ() const = 0;
    virtual void GetXYZ(std::int32_t& x, std::int32_t& y, std::int32_t& z) const = 0;
    virtual void GetXY(std::int32_t& x, std::int32_t& y) const = 0;
    virtual std::int32_t GetCursorX() const = 0;
    virtual std::int32_t GetCursorY() const = 0;
    virtual void GetCursorPosition(std::int32_t& x, std::int32_t& y) const = 0;
    /// Moves the cursor to a client point of the main window.
    virtual void SetCursorPosition(std::int32_t x, std::int32_t y) = 0;
};

} // namespace Kavra::InputSystem
