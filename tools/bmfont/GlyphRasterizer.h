#pragma once
// Renders characters of a TrueType/OpenType font at a pixel size through FreeType.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bmfont {

/// One rendered glyph: 8-bit coverage rows and where it sits in its cell.
struct RenderedGlyph {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> coverage; ///< width * height, rows top first
    std::int32_t left = 0;    ///< from the pen to the bitmap's left edge
    std::int32_t top = 0;     ///< from the baseline up to the bitmap's top edge
    std::int32_t advance = 0; ///< pen movement in whole pixels
};

class GlyphRasterizer {
public:
    /// Opens the font file at the pixel size; throws std::runtime_error when it cannot.
    GlyphRasterizer(const std::string& fontPath, std::uint32_t pixelSize);
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    /// The glyph of a Unicode code point (anti-aliased); false when the font has none.
    bool Render(std::uint32_t codePoint, RenderedGlyph& out);
    /// Distance from one line's baseline to the next, in pixels.
    std::uint32_t LineHeight() const;
    /// Distance from the top of a line to its baseline, in pixels.
    std::uint32_t Ascender() const;
    /// The family name the font gives.
    std::string FamilyName() const;

private:
    struct Library;
    std::unique_ptr<Library> library_;
};

} // namespace bmfont
