#pragma once
// The sprite pass the debug font draws in: the renderer's sprite drawer, begun once for
// any number of nested Begin calls.

#include <cstdint>

namespace platform::gl {
class RenderDevice;
}

namespace Kavra::Graphics {

class IKavraRenderer;
class IKavraSpriteDraw;

class KaDXSprite {
public:
    KaDXSprite() = default;
    ~KaDXSprite();
    KaDXSprite(const KaDXSprite&) = delete;
    KaDXSprite& operator=(const KaDXSprite&) = delete;

    /// Takes the renderer's device, sprite drawer and back-buffer size; false without them.
    bool Create(IKavraRenderer* renderer);
    void Release();
    /// False without a sprite or when beginning the pass fails.
    bool Begin();
    /// False without a sprite or when ending the pass fails.
    bool End();

    platform::gl::RenderDevice* GetDevice() const { return device_; }
    IKavraSpriteDraw* GetSprite() const { return sprite_; }
    std::int32_t GetNesting() const { return nesting_; }
    std::uint32_t GetBackBufferWidth() const { return width_; }
    std::uint32_t GetBackBufferHeight() const { return height_; }

private:
    platform::gl::RenderDevice* device_ = nullptr;
    IKavraSpriteDraw* sprite_ = nullptr; // counted
    std::uint32_t width_ = 0, height_ = 0;
    std::int32_t nesting_ = 0;
};

} // namespace Kavra::Graphics
