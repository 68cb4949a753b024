/*
 * Draws short debug text through a sprite and a font held by the same object; formatted text is
 * first expanded into a stack buffer and then takes the plain string path.
 */
#include "engine/graphics/KaDebugFont.h"

#include "engine/graphics/KaRenderer.h"

#include <cstdarg>
#include <cstdio>

namespace Kavra::Graphics {

KaDebugFont::KaDebugFont(KaRenderer* renderer) : font_(renderer)
{
    // The font is made on the sprite, so it is only attempted once the sprite exists.
    if (sprite_.Create(renderer))
        font_.Create(&sprite_, kHeight, KaDXFont::kDefaultFace);
}

bool KaDebugFont::DrawFormat(std::int32_t x, std::int32_t y, std::uint32_t argb, const char* format, ...)
{
    if (!format)
        return false;
    char buffer[kFormatBufferSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    return DrawString(x, y, buffer, argb); // drawn as text: a '%' in the result stays a '%'
}

bool KaDebugFont::DrawString(std::int32_t x, std::int32_t y, const char* text, std::uint32_t argb)
{
    return font_.DrawString(x, y, text, argb);
}

} // namespace Kavra::Graphics
