/*
 * Keeps one FreeType face open at a fixed pixel size and turns code points into 8-bit coverage
 * bitmaps with their placement. The constructor sets up library, face and size in that order, and
 * the other methods read the face it leaves behind. Render works through the face's single glyph
 * slot, so it copies the result out before a later load overwrites it.
 */
#include "bmfont/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace bmfont {
namespace {

/// 26.6 fixed point to whole pixels, rounded up for extents.
std::int32_t CeilPixels(FT_Pos value) { return std::int32_t((value + 63) >> 6); }

} // namespace

struct GlyphRasterizer::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library()
    {
        // The face belongs to the library, so it has to be closed first.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

GlyphRasterizer::GlyphRasterizer(const std::string& fontPath, std::uint32_t pixelSize)
    : library_(std::make_unique<Library>())
{
    // A throw from here on still closes what was opened, because library_ is already built and
    // gets destroyed.
    if (FT_Init_FreeType(&library_->library) != 0)
        throw std::runtime_error("FreeType does not start");
    if (FT_New_Face(library_->library, fontPath.c_str(), 0, &library_->face) != 0)
        throw std::runtime_error("cannot open font " + fontPath);
    if (FT_Set_Pixel_Sizes(library_->face, 0, pixelSize) != 0)
        throw std::runtime_error("font " + fontPath + " has no size " + std::to_string(pixelSize));
}

GlyphRasterizer::~GlyphRasterizer() = default;

bool GlyphRasterizer::Render(std::uint32_t codePoint, RenderedGlyph& out)
{
    FT_Face face = library_->face;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // Outlines only: embedded bitmaps of some sizes would give one-bit glyphs among smooth ones.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A blank glyph such as a space has width 0 and passes: coverage ends up empty while the
    // advance still counts.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.width > 0)
        return false;
    out.width = bitmap.width;
    out.height = bitmap.rows;
    out.coverage.assign(std::size_t(out.width) * out.height, 0);
    // Source rows lie pitch bytes apart, which can differ from the width; the copy is tightly
    // packed.
    for (std::uint32_t row = 0; row < out.height; ++row)
        for (std::uint32_t column = 0; column < out.width; ++column)
            out.coverage[row * out.width + column] = bitmap.buffer[std::ptrdiff_t(row) * bitmap.pitch + column];
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // Rounds to the nearest pixel: 672, which is 10.5 pixels, gives 704 >> 6 = 11.
    out.advance = std::int32_t((slot->advance.x + 32) >> 6);
    return true;
}

std::uint32_t GlyphRasterizer::LineHeight() const { return std::uint32_t(CeilPixels(library_->face->size->metrics.height)); }

std::uint32_t GlyphRasterizer::Ascender() const { return std::uint32_t(CeilPixels(library_->face->size->metrics.ascender)); }

std::string GlyphRasterizer::FamilyName() const
{
    return library_->face->family_name ? library_->face->family_name : "";
}

} // namespace bmfont
