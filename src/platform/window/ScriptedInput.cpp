/*
 * Feeds input from a script into the same places real devices feed. ScriptedKeyboard replaces the
 * whole shared keyboard state once per frame, while VirtualPad adds a pad to SDL and holds it
 * open, together with a start of the joystick subsystem, for as long as the object lives.
 */
#include "platform/window/ScriptedInput.h"

#include "platform/window/JoystickSource.h"
#include "platform/window/KeyCodes.h"
#include "platform/window/KeyboardState.h"

#include <SDL.h>

namespace platform {

ScriptedKeyboard::ScriptedKeyboard(std::vector<std::vector<int>> frames) : frames_(std::move(frames)) {}

bool ScriptedKeyboard::Apply(std::size_t frame) const
{
    // Clears first, so a key held over several frames must be listed in each of them, and running
    // past the end leaves nothing pressed.
    keyboard_state::ReleaseAll();
    if (frame >= frames_.size())
        return false;
    for (int key : frames_[frame])
        keyboard_state::SetKey(KeyCodeAt(key), true);
    return true;
}

std::unique_ptr<VirtualPad> VirtualPad::Attach(int axes, int buttons, int hats)
{
    // Without this SDL ignores joystick input while no window of the program has the focus, as in
    // a test without a window.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return nullptr;
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, hats);
    SDL_Joystick* joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (!joystick) {
        // Attaching may have worked even though opening failed; the pad must not stay listed
        // without an owner.
        if (index >= 0)
            SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return nullptr;
    }
    return std::unique_ptr<VirtualPad>(new VirtualPad(index, joystick));
}

VirtualPad::VirtualPad(int deviceIndex, void* joystick) : deviceIndex_(deviceIndex), joystick_(joystick) {}

VirtualPad::~VirtualPad()
{
    // Undoes Attach in reverse: the handle is closed while its device and the subsystem still
    // exist.
    SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
    SDL_JoystickDetachVirtual(deviceIndex_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualPad::SetAxis(int axis, std::int16_t value)
{
    SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), axis, value);
}

void VirtualPad::SetButton(int button, bool down)
{
    SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), button, down ? 1 : 0);
}

void VirtualPad::SetHat(int hat, std::int32_t pov)
{
    // Searches the eight directions for the one whose angle equals pov. An angle between them,
    // such as 1000, matches none and leaves the hat centred, as -1 does.
    Uint8 bits = SDL_HAT_CENTERED;
    for (Uint8 candidate : {SDL_HAT_UP, SDL_HAT_RIGHTUP, SDL_HAT_RIGHT, SDL_HAT_RIGHTDOWN, SDL_HAT_DOWN,
                            SDL_HAT_LEFTDOWN, SDL_HAT_LEFT, SDL_HAT_LEFTUP})
        if (pov >= 0 && PovOfHat(candidate) == static_cast<std::uint32_t>(pov))
            bits = candidate;
    SDL_JoystickSetVirtualHat(static_cast<SDL_Joystick*>(joystick_), hat, bits);
}

} // namespace platform
