/*
 * Opens an OpenGL-capable window of the given client size and owns it.
 */
#include "platform/gl/OffscreenGlWindow.h"

#include "platform/window/NativeWindow.h"

namespace platform::gl {

OffscreenGlWindow::OffscreenGlWindow(int width, int height)
{
    NativeWindowParams params;
    params.caption = "offscreen";
    params.clientWidth = width;
    params.clientHeight = height;
    params.opengl = true;
    window_ = NativeWindow::Create(params);
}

// Defined here because unique_ptr needs the complete NativeWindow to delete it.
OffscreenGlWindow::~OffscreenGlWindow() = default;

} // namespace platform::gl
