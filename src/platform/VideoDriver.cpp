#include "platform/VideoDriver.h"

#include <SDL.h>

#include <cstring>

namespace platform {

namespace {

bool IsHeadlessDriver(const char* name)
{
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

} // namespace

bool HeadlessVideoRequested()
{
    return IsHeadlessDriver(SDL_GetHint(SDL_HINT_VIDEODRIVER));
}

bool DisplayAvailable(std::string& reason)
{
    if (HeadlessVideoRequested())
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to a driver that draws nowhere: nobody would see
    // the window, and the program would run unseen until killed.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool onScreen = !IsHeadlessDriver(driver);
    if (!onScreen)
        reason = std::string("only the ") + driver + " video driver started";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return onScreen;
}

} // namespace platform
