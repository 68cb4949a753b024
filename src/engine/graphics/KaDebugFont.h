#pragma once
// The renderer's debug font: a sprite pass and a 12-pixel font drawn in it.

#include "engine/graphics/IKavraDebugFont.h"
#include "engine/graphics/KaDXFont.h"
#include "engine/graphics/KaDXSprite.h"

namespace Kavra::Graphics {

class KaDebugFont final : public IKavraDebugFont {
public:
    static constexpr std::int32_t kHeight = 12;
    /// Bytes of the formatting buffer (at most one less are drawn).
    static constexpr std::size_t kFormatBufferSize = 1024;

    /// Makes the sprite on the renderer and the font on it; drawing answers false when
    /// either failed.
    explicit KaDebugFont(KaRenderer* renderer);

    bool Begin() override { return sprite_.Begin(); }
    bool End() override { return sprite_.End(); }
    bool DrawFormat(std::int32_t x, std::int32_t y, std::uint32_t argb, const char* format, ...) override;
    bool DrawString(std::int32_t x, std::int32_t y, const char* text, std::uint32_t argb) override;

    const KaDXSprite& GetSprite() const { return sprite_; }

private:
    KaDXSprite sprite_;
    KaDXFont font_;
};

} // namespace Kavra::Graphics
