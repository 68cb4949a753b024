/*
 * Looks up the listed OpenGL functions through SDL; one missing name makes Load return false, yet
 * the others are still looked up.
 */
#include "platform/gl/GlApi.h"

#include <SDL.h>

namespace platform::gl {

bool GlApi::Load()
{
    bool complete = true;
#define KAVRA_GL_LOAD(type, name)                                                  \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));              \
    complete = complete && name != nullptr;
    KAVRA_GL_FUNCTIONS(KAVRA_GL_LOAD)
#undef KAVRA_GL_LOAD
    return complete;
}

} // namespace platform::gl
