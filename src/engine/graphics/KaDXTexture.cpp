/*
 * Holds one device texture together with the description needed to make it again. On a device loss
 * a default-pool texture is dropped but its description stays, and the reset that follows feeds
 * that description back to CreateEx. Textures of the other pools pass through both calls
 * untouched.
 */
#include "engine/graphics/KaDXTexture.h"

#include "engine/graphics/KaRenderer.h"

namespace Kavra::Graphics {

KaDXTexture::KaDXTexture(KaRenderer* renderer) : KaGraphicsObject(renderer) {}

KaDXTexture::~KaDXTexture() { ReleaseTexture(); }

void KaDXTexture::Finalize() { ReleaseTexture(); }

void KaDXTexture::OnLostDevice()
{
    if (pool_ == kKaPoolDefault)
        texture_.reset();
}

void KaDXTexture::OnResetDevice()
{
    // The arguments are passed by value, so they survive CreateEx clearing the same fields through
    // ReleaseTexture.
    if (pool_ == kKaPoolDefault)
        CreateEx(width_, height_, usage_, format_, pool_);
}

void KaDXTexture::ReleaseTexture()
{
    texture_.reset();
    width_ = height_ = format_ = usage_ = 0;
    pool_ = kKaPoolNone;
}

int KaDXTexture::Create(std::uint32_t width, std::uint32_t height, std::uint32_t format, std::uint32_t pool)
{
    return CreateEx(width, height, 0, format, pool);
}

int KaDXTexture::CreateEx(std::uint32_t width, std::uint32_t height, std::uint32_t usage, std::uint32_t format,
                          std::uint32_t pool)
{
    ReleaseTexture();
    platform::gl::RenderDevice* device = GetRenderer()->GetDevice();
    auto texture = device ? device->CreateTexture(width, height, (usage & kKaUsageRenderTarget) != 0) : nullptr;
    if (!texture)
        return -1;
    texture_ = std::move(texture);
    // The size comes from the texture made, not from the request. If 300x200 is asked for and
    // 512x256 is made, 512x256 is stored and the answer is 1.
    width_ = texture_->Width();
    height_ = texture_->Height();
    format_ = format;
    usage_ = usage;
    pool_ = pool;
    return width_ == width && height_ == height ? 0 : 1;
}

bool KaDXTexture::Attach(std::shared_ptr<platform::gl::DeviceTexture> texture)
{
    ReleaseTexture();
    if (!texture)
        return false;
    texture_ = std::move(texture);
    width_ = texture_->Width();
    height_ = texture_->Height();
    format_ = kKaFormatA8R8G8B8;
    usage_ = texture_->IsRenderTarget() ? kKaUsageRenderTarget : 0;
    // The managed pool is recorded even for a render target, so an attached texture is kept
    // through a device loss and not remade on reset.
    pool_ = kKaPoolManaged;
    return true;
}

} // namespace Kavra::Graphics
