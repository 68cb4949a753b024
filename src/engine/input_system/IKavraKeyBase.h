#pragma once
// Key states as every input device and the virtual keys answer them. A key number
// outside the device's range reads as up and is never used as an index.

#include <cstdint>

namespace Kavra::InputSystem {

class IKavraKeyBase {
public:
    virtual ~IKavraKeyBase() = default;
    /// Every key up.
    virtual void ClearAll() = 0;
    /// This key up.
    virtual void Clear(std::int32_t key) = 0;
    /// Down in the current state.
    virtual bool IsDown(std::int32_t key) const = 0;
    /// Down now and not down in the previous state.
    virtual bool IsPressed(std::int32_t key) const = 0;
    /// Not down now and down in the previous state.
    virtual bool IsReleased(std::int32_t key) const = 0;
    /// The number of keys.
    virtual std::int32_t GetKeyCount() const = 0;
};

} // namespace Kavra::InputSystem
