#pragma once
// The holder of one device texture with its description. Render targets live in the
// default pool: a device reset takes their texture and gives them an empty one back.

#include "engine/graphics/KaGraphicsObject.h"
#include "platform/gl/RenderDevice.h"

#include <cstdint>
#include <memory>

namespace Kavra::Graphics {

enum KaTextureFormat : std::uint32_t { kKaFormatUnknown = 0, kKaFormatA8R8G8B8 = 21, kKaFormatX8R8G8B8 = 22 };
enum KaTexturePool : std::uint32_t { kKaPoolDefault = 0, kKaPoolManaged = 1, kKaPoolNone = 2 };
constexpr std::uint32_t kKaUsageRenderTarget = 1;

class KaDXTexture final : public KaGraphicsObject {
public:
    explicit KaDXTexture(KaRenderer* renderer);
    ~KaDXTexture() override;

    /// Same as ReleaseTexture.
    void Finalize() override;
    /// A default-pool texture gives up its device texture and keeps its description.
    void OnLostDevice() override;
    /// A default-pool texture gets a new, empty one of the same description.
    void OnResetDevice() override;

    bool IsNull() const { return texture_ == nullptr; }
    /// Drops the texture and clears the description (pool becomes kKaPoolNone).
    void ReleaseTexture();
    int Create(std::uint32_t width, std::uint32_t height, std::uint32_t format, std::uint32_t pool);
    /// 0 made as asked, 1 made with another size, -1 the device refused.
    int CreateEx(std::uint32_t width, std::uint32_t height, std::uint32_t usage, std::uint32_t format,
                 std::uint32_t pool);
    /// Takes a texture made elsewhere (a loaded image, managed pool); false for null.
    bool Attach(std::shared_ptr<platform::gl::DeviceTexture> texture);
    platform::gl::DeviceTexture* GetTexture() const { return texture_.get(); }

    std::uint32_t GetWidth() const { return width_; }
    std::uint32_t GetHeight() const { return height_; }
    std::uint32_t GetFormat() const { return format_; }
    std::uint32_t GetUsage() const { return usage_; }
    std::uint32_t GetPool() const { return pool_; }

private:
    std::shared_ptr<platform::gl::DeviceTexture> texture_;
    std::uint32_t width_ = 0, height_ = 0, format_ = 0, usage_ = 0, pool_ = kKaPoolNone;
};

} // namespace Kavra::Graphics
