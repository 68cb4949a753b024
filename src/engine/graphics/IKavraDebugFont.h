#pragma once
// The renderer's debug text: lines drawn at pixel positions inside a sprite pass.

#include <cstdint>

namespace Kavra::Graphics {

class IKavraDebugFont {
public:
    virtual ~IKavraDebugFont() = default;
    /// Opens the sprite pass (nested calls only count); false when the font could not be made.
    virtual bool Begin() = 0;
    /// Closes one level; the pass ends with the outermost.
    virtual bool End() = 0;
    /// printf formatting into at most 1023 characters, then drawn unchanged.
    virtual bool DrawFormat(std::int32_t x, std::int32_t y, std::uint32_t argb, const char* format, ...) = 0;
    /// The string (Shift-JIS) at (x, y) in the colour; false without a font.
    virtual bool DrawString(std::int32_t x, std::int32_t y, const char* text, std::uint32_t argb) = 0;
};

} // namespace Kavra::Graphics
