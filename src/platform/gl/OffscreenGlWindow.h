#pragma once
// A hidden window able to hold an OpenGL context, for tests and benchmarks that draw
// without the engine window (SDL_VIDEODRIVER=offscreen gives one without a display).

#include "platform/gl/RenderDevice.h"

#include <memory>

namespace platform::gl {

class OffscreenGlWindow {
public:
    /// Opens the window; Handle() is null on failure.
    OffscreenGlWindow(int width, int height);
    ~OffscreenGlWindow();
    OffscreenGlWindow(const OffscreenGlWindow&) = delete;
    OffscreenGlWindow& operator=(const OffscreenGlWindow&) = delete;

    NativeWindowHandle Handle() const { return window_.get(); }

private:
    std::unique_ptr<platform::NativeWindow> window_;
};

} // namespace platform::gl
