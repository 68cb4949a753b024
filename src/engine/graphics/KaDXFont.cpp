/*
 * Turns a string into a picture, the picture into a device texture and the texture into one
 * blended quad. Create must succeed before DrawString can draw, and the device is fetched through
 * the sprite at each draw. Glyphs are not cached: each string gets a texture held only for that
 * one call.
 */
#include "engine/graphics/KaDXFont.h"

#include "engine/graphics/KaBlendedQuad.h"
#include "engine/graphics/KaDXSprite.h"
#include "platform/TextEncoding.h"
#include "platform/gl/RenderDevice.h"
#include "platform/gl/TextRasterizer.h"


namespace Kavra::Graphics {

using namespace platform::gl;

const char* const KaDXFont::kDefaultFace = "ＭＳ ゴシック";

KaDXFont::KaDXFont(KaRenderer* renderer) : KaGraphicsObject(renderer) {}

KaDXFont::~KaDXFont() { Release(); }

void KaDXFont::Release()
{
    font_.reset();
    sprite_ = nullptr;
    height_ = kDefaultHeight;
    face_ = kDefaultFace;
}

bool KaDXFont::Create(KaDXSprite* sprite, std::int32_t height, const char* face)
{
    Release();
    if (!sprite || !sprite->GetDevice())
        return false;
    font_ = TextRasterizer::Open(kDefaultFontPath, height);
    if (!font_)
        return false;
    height_ = height;
    // The name is only recorded for GetFace; the font opened above does not depend on it. Null
    // becomes an empty string because std::string cannot be assigned from a null pointer.
    face_ = face ? face : "";
    // No reference is counted here, so the sprite must outlive this font or its next Release.
    sprite_ = sprite;
    return true;
}

bool KaDXFont::DrawString(std::int32_t x, std::int32_t y, const char* text, std::uint32_t argb)
{
    if (!font_ || !sprite_ || !sprite_->GetDevice() || !text)
        return false;
    RenderDevice* device = sprite_->GetDevice();
    platform::picture::Picture glyphs = font_->Render(platform::Cp932ToUtf8(text));
    if (glyphs.Empty())
        return true;
    // The size is read before the picture is moved into the texture. Both edges shift by the same
    // half pixel, which keeps the width: x 10 and width 32 give 9.5 to 41.5.
    const float left = float(x) - 0.5f, top = float(y) - 0.5f;
    const float right = left + float(glyphs.width), bottom = top + float(glyphs.height);
    auto texture = device->CreateTextureFromPicture(std::move(glyphs));
    if (!texture)
        return false;
    const KaQuadVertex quad[4] = {{left, top, 0, argb, 0, 0},
                                  {right, top, 0, argb, 1, 0},
                                  {left, bottom, 0, argb, 0, 1},
                                  {right, bottom, 0, argb, 1, 1}};
    return KaDrawBlendedQuad(*device, texture.get(), quad, IdentityMatrix());
}

} // namespace Kavra::Graphics
