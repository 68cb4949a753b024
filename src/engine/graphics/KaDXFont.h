#pragma once
// The debug font's glyphs: text rendered by the platform's rasteriser and drawn as one
// textured quad per string through the sprite pass.

#include "engine/graphics/KaGraphicsObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::gl {
class TextRasterizer;
}

namespace Kavra::Graphics {

class KaDXSprite;

class KaDXFont final : public KaGraphicsObject {
public:
    static constexpr std::int32_t kDefaultHeight = 16;
    static const char* const kDefaultFace;

    explicit KaDXFont(KaRenderer* renderer);
    ~KaDXFont() override;

    void Finalize() override {}
    /// Loads the font for height and face (every face maps to the installed CJK font);
    /// false, with the defaults kept, when it cannot be loaded.
    bool Create(KaDXSprite* sprite, std::int32_t height, const char* face);
    void Release();
    /// Draws the Shift-JIS string with its top-left corner at (x, y); false without a font.
    bool DrawString(std::int32_t x, std::int32_t y, const char* text, std::uint32_t argb);

    std::int32_t GetHeight() const { return height_; }
    const std::string& GetFace() const { return face_; }

private:
    KaDXSprite* sprite_ = nullptr;
    std::int32_t height_ = kDefaultHeight;
    std::string face_ = kDefaultFace;
    std::unique_ptr<platform::gl::TextRasterizer> font_;
};

} // namespace Kavra::Graphics
