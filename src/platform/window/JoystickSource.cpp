/*
 * Lists the attached pads and reads an opened one through SDL's joystick API. A JoystickInfo from
 * ListJoysticks is passed to JoystickSource::Open, and the pad must then be acquired before Read
 * fills a reading. Poll comes before each Read, because Read copies the state SDL last stored and
 * does not refresh it.
 */
#include "platform/window/JoystickSource.h"

#include <SDL.h>

#include <algorithm>

namespace platform {
namespace {

SDL_Joystick* Sdl(void* joystick) { return static_cast<SDL_Joystick*>(joystick); }

struct HatPov {
    Uint8 bits;
    std::uint32_t pov;
};

constexpr HatPov kHatPovs[] = {
    {SDL_HAT_UP, 0}, {SDL_HAT_RIGHTUP, 4500}, {SDL_HAT_RIGHT, 9000}, {SDL_HAT_RIGHTDOWN, 13500},
    {SDL_HAT_DOWN, 18000}, {SDL_HAT_LEFTDOWN, 22500}, {SDL_HAT_LEFT, 27000}, {SDL_HAT_LEFTUP, 31500},
};

} // namespace

std::vector<JoystickInfo> ListJoysticks()
{
    std::vector<JoystickInfo> found;
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        JoystickInfo info;
        // SDL's index is a position in the current list, so it may name another pad once one is
        // plugged in or removed.
        info.deviceIndex = i;
        SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(i);
        std::copy(std::begin(guid.data), std::end(guid.data), info.guid.begin());
        found.push_back(info);
    }
    return found;
}

// Needs an exact match: a centred hat (no bits) or an impossible mix such as up with down gives
// kPovCentred.
std::uint32_t PovOfHat(std::uint8_t hatBits)
{
    for (const HatPov& entry : kHatPovs)
        if (entry.bits == hatBits)
            return entry.pov;
    return kPovCentred;
}

std::unique_ptr<JoystickSource> JoystickSource::Open(const JoystickInfo& info)
{
    // Each open pad keeps the joystick system running, whatever else ends first.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return nullptr;
    SDL_Joystick* joystick = SDL_JoystickOpen(info.deviceIndex);
    if (!joystick) {
        // Undoes the start above, because no object exists whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return nullptr;
    }
    return std::unique_ptr<JoystickSource>(new JoystickSource(joystick));
}

JoystickSource::JoystickSource(void* joystick) : joystick_(joystick) {}

JoystickSource::~JoystickSource()
{
    // The pad is closed before its hold on the subsystem is dropped, as the last such drop shuts
    // the subsystem down.
    SDL_JoystickClose(Sdl(joystick_));
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

JoystickCaps JoystickSource::GetCaps() const
{
    JoystickCaps caps;
    // SDL reports a failure as a negative count, which becomes 0; counts above the array sizes are
    // cut so that Read stays inside its arrays.
    caps.axisCount = std::clamp(SDL_JoystickNumAxes(Sdl(joystick_)), 0, kJoystickAxes);
    caps.buttonCount = std::clamp(SDL_JoystickNumButtons(Sdl(joystick_)), 0, kJoystickButtons);
    caps.povCount = std::clamp(SDL_JoystickNumHats(Sdl(joystick_)), 0, kJoystickPovs);
    // The game thread reads pads while the window thread may be blocked in its wait,
    // so every read is preceded by a refresh.
    caps.needsPoll = true;
    return caps;
}

std::uint32_t JoystickSource::Acquire()
{
    // Tested first, so a missing pad does not end up marked as acquired.
    if (!SDL_JoystickGetAttached(Sdl(joystick_)))
        return input_result::kInputLost;
    return InputSource::Acquire();
}

// SDL refreshes all open pads in this one call, not just this one.
void JoystickSource::Poll() { SDL_JoystickUpdate(); }

std::uint32_t JoystickSource::Read(JoystickReading& reading)
{
    if (!IsAcquired())
        return input_result::kNotAcquired;
    SDL_Joystick* joystick = Sdl(joystick_);
    if (!SDL_JoystickGetAttached(joystick))
        return input_result::kInputLost;
    JoystickCaps caps = GetCaps();
    // Clears old values, so axes and buttons the pad lacks read 0 and missing hats read centred.
    reading = JoystickReading{};
    for (int i = 0; i < caps.axisCount; ++i)
        reading.axes[i] = SDL_JoystickGetAxis(joystick, i);
    for (int i = 0; i < caps.povCount; ++i)
        reading.povs[i] = PovOfHat(SDL_JoystickGetHat(joystick, i));
    for (int i = 0; i < caps.buttonCount; ++i)
        reading.buttons[i] = SDL_JoystickGetButton(joystick, i) ? 0x80 : 0;
    return input_result::kOk;
}

} // namespace platform
