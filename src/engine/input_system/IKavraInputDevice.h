#pragma once
// An input device of the input system.

#include <cstdint>

namespace Kavra::InputSystem {

/// Device kinds (GetKind).
enum eDeviceKind : std::int32_t { kKeyboardDevice = 1, kMouseDevice = 2, kGamePadDevice = 3 };

/// Device states (GetState).
enum eDeviceState : std::int32_t {
    kDeviceInUse = 1,       // made by CreateDevice
    kDeviceReleased = 2,    // the initial state; ReleaseDevice
    kDeviceUnavailable = 3, // not acquired (a pad also after it polled)
};

class IKavraInputDevice {
public:
    virtual std::int32_t GetKind() const = 0;
    virtual std::int32_t GetState() const = 0;
    /// 0 for the keyboard and the mouse, a pad's index.
    virtual std::int32_t GetIndex() const = 0;
    /// Reads the device into its spare state buffer and makes it the current one.
    virtual void Poll() = 0;
    virtual ~IKavraInputDevice() = default;
};

} // namespace Kavra::InputSystem
