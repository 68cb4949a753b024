#include "platform/gl/OffscreenGlWindow.h"

#include <SDL.h>

namespace platform::gl {

OffscreenGlWindow::OffscreenGlWindow(int width, int height)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return;
        startedVideo_ = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

OffscreenGlWindow::~OffscreenGlWindow()
{
    if (window_)
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (startedVideo_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace platform::gl
