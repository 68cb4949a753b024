/*
 * Holds a texture's pixels in memory until the drawing thread first needs them, then makes the GL
 * objects on demand. Realize uploads once, and Framebuffer builds on it to add a colour
 * attachment. Destruction makes no GL call: the names go to the shared GlGarbage queue, which
 * Collect empties while the context is current.
 */
#include "platform/gl/GlTexture.h"

namespace platform::gl {

void GlGarbage::Add(Kind kind, GLuint name)
{
    std::lock_guard lock(mutex_);
    names_[kind].push_back(name);
}

void GlGarbage::Collect(const GlApi& gl)
{
    std::lock_guard lock(mutex_);
    auto& textures = names_[Texture];
    auto& framebuffers = names_[Framebuffer];
    auto& renderbuffers = names_[Renderbuffer];
    if (!textures.empty())
        gl.DeleteTextures(GLsizei(textures.size()), textures.data());
    if (!framebuffers.empty())
        gl.DeleteFramebuffers(GLsizei(framebuffers.size()), framebuffers.data());
    if (!renderbuffers.empty())
        gl.DeleteRenderbuffers(GLsizei(renderbuffers.size()), renderbuffers.data());
    // GL has no array form for deleting programs, unlike the three kinds above.
    for (GLuint program : names_[Program])
        gl.DeleteProgram(program);
    for (auto& names : names_)
        names.clear();
}

GlTexture::GlTexture(std::uint32_t width, std::uint32_t height, bool renderTarget,
                     std::optional<picture::Picture> pixels, std::shared_ptr<GlGarbage> garbage)
    : width_(width), height_(height), renderTarget_(renderTarget), pixels_(std::move(pixels)),
      garbage_(std::move(garbage))
{
}

GlTexture::~GlTexture()
{
    if (name_)
        garbage_->Add(GlGarbage::Texture, name_);
    if (framebuffer_)
        garbage_->Add(GlGarbage::Framebuffer, framebuffer_);
    if (depthBuffer_)
        garbage_->Add(GlGarbage::Renderbuffer, depthBuffer_);
}

bool GlTexture::Realize(const GlApi& gl)
{
    if (name_ || failed_)
        return name_ != 0;
    std::optional<picture::Picture> pixels;
    {
        // The lock covers only the swap, so the upload runs without it and the memory copy is
        // freed on return.
        std::lock_guard lock(pixelsMutex_);
        pixels.swap(pixels_);
    }
    gl.GenTextures(1, &name_);
    gl.BindTexture(GL_TEXTURE_2D, name_);
    // One level only: the samplers' mip filter then reads level 0.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(width_), GLsizei(height_), 0, GL_RGBA,
                  GL_UNSIGNED_BYTE, pixels ? pixels->rgba.data() : nullptr);
    if (gl.GetError() != GL_NO_ERROR) {
        gl.DeleteTextures(1, &name_);
        name_ = 0;
        // Remembered because the pixels have already been moved out: a second try would upload
        // nothing.
        failed_ = true;
        return false;
    }
    // Pairs with the acquire in IsReady, so a thread that sees true also sees the writes made
    // before it.
    ready_.store(true, std::memory_order_release);
    return true;
}

GLuint GlTexture::Framebuffer(const GlApi& gl)
{
    // Only the call that makes the framebuffer leaves it bound; later calls just return the name.
    // 0 means Realize failed.
    if (framebuffer_ || !Realize(gl))
        return framebuffer_;
    gl.GenFramebuffers(1, &framebuffer_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
    if (renderTarget_) {
        gl.GenRenderbuffers(1, &depthBuffer_);
        gl.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, GLsizei(width_), GLsizei(height_));
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
    return framebuffer_;
}

} // namespace platform::gl
