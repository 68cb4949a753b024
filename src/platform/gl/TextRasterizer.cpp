/*
 * Turns one line of UTF-8 text into a white picture whose alpha holds the glyph shapes. Open loads
 * a font face at a fixed pixel height, and Render decodes the text and walks the code points
 * twice: once to add up the width, once to draw. Both passes load glyphs into the single slot of
 * the shared face, so Render changes FreeType state although it is const, and calls on one object
 * must not overlap.
 */
#include "platform/gl/TextRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

namespace platform::gl {

// The face has to go before the library, because FT_Done_FreeType also destroys the faces that
// belong to it. Either handle may still be null when Open gave up halfway.
struct TextRasterizer::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

namespace {

/// The code points of UTF-8 text; malformed sequences are dropped.
std::vector<char32_t> Decode(std::string_view text)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an impossible lead.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            ++i;
            continue;
        }
        // The shift strips the length bits from the lead. For the bytes C3 A9 the length is 2, the
        // lead leaves 3, and 3 << 6 | 0x29 gives U+00E9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next >> 6) == 2;
            code = (code << 6) | (next & 0x3F);
        }
        if (valid)
            out.push_back(code);
        // After a broken sequence only the lead is skipped, so a valid character that starts
        // inside it is still found.
        i += valid ? length : 1;
    }
    return out;
}

} // namespace

std::unique_ptr<TextRasterizer> TextRasterizer::Open(const std::string& path, int pixelHeight)
{
    std::unique_ptr<TextRasterizer> rasterizer(new TextRasterizer());
    rasterizer->library_ = std::make_unique<Library>();
    Library& l = *rasterizer->library_;
    // The order matters, as each call needs the handle made by the one before. On failure the
    // local rasterizer is destroyed, and Library's destructor releases whatever was already
    // opened.
    if (pixelHeight <= 0 || FT_Init_FreeType(&l.library) != 0 || FT_New_Face(l.library, path.c_str(), 0, &l.face) != 0 ||
        FT_Set_Pixel_Sizes(l.face, 0, FT_UInt(pixelHeight)) != 0)
        return nullptr;
    rasterizer->pixelHeight_ = pixelHeight;
    return rasterizer;
}

// Defaulted here because the unique_ptr can only delete Library where that type is complete.
TextRasterizer::~TextRasterizer() = default;

picture::Picture TextRasterizer::Render(std::string_view utf8) const
{
    FT_Face face = library_->face;
    const std::vector<char32_t> codes = Decode(utf8);
    // First the width, then the glyphs on a baseline at the font's ascender.
    long width = 0;
    for (char32_t code : codes)
        if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) == 0)
            width += face->glyph->advance.x >> 6;
    picture::Picture out;
    if (width <= 0)
        return out;
    out.width = std::uint32_t(width);
    out.height = std::uint32_t(pixelHeight_);
    out.rgba.assign(std::size_t(out.width) * out.height * 4, 0);
    for (std::size_t i = 0; i < out.rgba.size(); i += 4)
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 0xFF;
    const long ascender = face->size->metrics.ascender >> 6;
    long penX = 0;
    for (char32_t code : codes) {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            // bitmap_top counts upwards from the baseline: with an ascender of 14 and a bitmap_top
            // of 10, the first glyph row lands on y = 4. Rows and columns outside the picture are
            // cut off.
            const long y = ascender - glyph->bitmap_top + long(row);
            if (y < 0 || y >= long(out.height))
                continue;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const long x = penX + glyph->bitmap_left + long(column);
                if (x < 0 || x >= long(out.width))
                    continue;
                std::uint8_t& alpha = out.rgba[(std::size_t(y) * out.width + std::size_t(x)) * 4 + 3];
                // Keeping the larger coverage stops a glyph from erasing a neighbour it overlaps.
                alpha = std::max(alpha, bitmap.buffer[row * bitmap.pitch + int(column)]);
            }
        }
        // Truncated exactly as in the width pass, so the pen ends at the measured width.
        penX += glyph->advance.x >> 6;
    }
    return out;
}

} // namespace platform::gl
