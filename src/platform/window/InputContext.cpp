/*
 * Ties SDL's joystick subsystem to the lifetime of one object.
 */
#include "platform/window/InputContext.h"

#include <SDL.h>

#include <cstdio>

namespace platform {

std::unique_ptr<InputContext> InputContext::Open()
{
    // Set before the subsystem starts, so pads keep reporting while the window is in the
    // background.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        std::fprintf(stderr, "input start failed: %s\n", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<InputContext>(new InputContext());
}

// SDL counts starts, so pads still open keep the subsystem running.
InputContext::~InputContext() { SDL_QuitSubSystem(SDL_INIT_JOYSTICK); }

} // namespace platform
