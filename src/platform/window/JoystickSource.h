#pragma once
// One game pad as a device. Its state is laid out as the engine reads it: eight axes
// (x, y, z, rotations about x, y and z, two sliders) in -32768..32767, four hat
// directions in hundredths of a degree clockwise from north (kPovCentred when centred),
// and 128 button bytes (0x80 down).

#include "platform/window/InputSource.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

inline constexpr int kJoystickAxes = 8;
inline constexpr int kJoystickPovs = 4;
inline constexpr int kJoystickButtons = 128;
inline constexpr std::uint32_t kPovCentred = 0xFFFFFFFF;

struct JoystickReading {
    std::int32_t axes[kJoystickAxes] = {};
    std::uint32_t povs[kJoystickPovs] = {kPovCentred, kPovCentred, kPovCentred, kPovCentred};
    std::uint8_t buttons[kJoystickButtons] = {};
};

struct JoystickCaps {
    int axisCount = 0;
    int buttonCount = 0;
    int povCount = 0;
    bool needsPoll = false; // the state must be refreshed with Poll before each read
};

/// A pad found by enumeration.
struct JoystickInfo {
    int deviceIndex = 0;
    std::array<std::uint8_t, 16> guid{};
};

/// The pads attached now, in the system's order. The joystick system must be running
/// (InputContext).
std::vector<JoystickInfo> ListJoysticks();

/// The hat direction in hundredths of a degree for SDL hat bits, or kPovCentred.
std::uint32_t PovOfHat(std::uint8_t hatBits);

class JoystickSource : public InputSource {
public:
    /// Opens the pad; null when it cannot be opened.
    static std::unique_ptr<JoystickSource> Open(const JoystickInfo& info);
    ~JoystickSource() override;

    JoystickCaps GetCaps() const;
    /// kInputLost when the pad has been unplugged.
    std::uint32_t Acquire() override;
    /// Refreshes the pad's state from the system.
    void Poll();
    /// kNotAcquired when not acquired, kInputLost when unplugged (nothing read then).
    std::uint32_t Read(JoystickReading& reading);

private:
    explicit JoystickSource(void* joystick);

    void* joystick_; // SDL_Joystick
};

} // namespace platform
