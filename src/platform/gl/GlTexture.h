#pragma once
// A texture of the OpenGL device. Made on any thread; the GL objects are made on the
// drawing thread the first time the texture is used, and deleted there after it is gone.

#include "platform/gl/GlApi.h"
#include "platform/gl/RenderDevice.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::gl {

/// GL names whose owners are gone; the drawing thread deletes them.
class GlGarbage {
public:
    enum Kind { Texture, Framebuffer, Renderbuffer, Program, KindCount };

    /// Keeps the name for deletion; callable from any thread.
    void Add(Kind kind, GLuint name);
    /// Deletes everything collected; call with the context current.
    void Collect(const GlApi& gl);

private:
    std::mutex mutex_; // guards names_
    std::array<std::vector<GLuint>, KindCount> names_;
};

class GlTexture final : public DeviceTexture, public std::enable_shared_from_this<GlTexture> {
public:
    GlTexture(std::uint32_t width, std::uint32_t height, bool renderTarget,
              std::optional<picture::Picture> pixels, std::shared_ptr<GlGarbage> garbage);
    ~GlTexture() override;

    std::uint32_t Width() const override { return width_; }
    std::uint32_t Height() const override { return height_; }
    bool IsRenderTarget() const override { return renderTarget_; }
    bool IsReady() const override { return ready_.load(std::memory_order_acquire); }

    /// Makes the GL objects and uploads waiting pixels; false when the driver refuses.
    bool Realize(const GlApi& gl);
    GLuint Name() const { return name_; }
    /// A framebuffer with this texture as colour (and, for render targets, a depth buffer).
    GLuint Framebuffer(const GlApi& gl);

private:
    const std::uint32_t width_, height_;
    const bool renderTarget_;
    std::mutex pixelsMutex_; // guards pixels_ between the creating and the drawing thread
    std::optional<picture::Picture> pixels_;
    std::shared_ptr<GlGarbage> garbage_;
    std::atomic<bool> ready_{false};
    bool failed_ = false;
    GLuint name_ = 0, framebuffer_ = 0, depthBuffer_ = 0;
};

} // namespace platform::gl
