#pragma once
// A hidden SDL window able to hold an OpenGL context, for tests and benchmarks that draw
// without the engine window (SDL_VIDEODRIVER=offscreen gives one without a display).

#include "platform/gl/RenderDevice.h"

namespace platform::gl {

class OffscreenGlWindow {
public:
    /// Starts SDL video when needed and opens the window; Handle() is null on failure.
    OffscreenGlWindow(int width, int height);
    ~OffscreenGlWindow();
    OffscreenGlWindow(const OffscreenGlWindow&) = delete;
    OffscreenGlWindow& operator=(const OffscreenGlWindow&) = delete;

    NativeWindowHandle Handle() const { return window_; }

private:
    void* window_ = nullptr;
    bool startedVideo_ = false;
};

} // namespace platform::gl
