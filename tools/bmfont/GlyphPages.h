#pragma once
// Places rendered glyphs on square pages row by row, and writes the pages as pictures: white,
// the coverage in alpha.

#include "bmfont/GlyphRasterizer.h"

#include <cstdint>
#include <vector>

namespace bmfont {

/// Where a glyph went.
struct GlyphPlace {
    std::uint8_t page = 0;
    std::uint16_t x = 0, y = 0;
};

class GlyphPages {
public:
    /// Pages of side x side texels; glyphs keep a free texel between them.
    explicit GlyphPages(std::uint32_t side);

    /// Copies the glyph onto the current page, opening a new one when it is full; throws
    /// std::runtime_error for a glyph larger than a page or more than 255 pages.
    GlyphPlace Add(const RenderedGlyph& glyph);
    std::uint32_t PageCount() const { return std::uint32_t(pages_.size()); }
    std::uint32_t Side() const { return side_; }
    /// The page as a PNG file.
    std::vector<std::uint8_t> EncodePagePng(std::uint32_t page) const;
    /// The page as an alpha-only DDS file, one byte per texel: far quicker to read than PNG.
    std::vector<std::uint8_t> EncodePageDds(std::uint32_t page) const;

private:
    static constexpr std::uint32_t kGap = 1;

    std::uint32_t side_;
    std::vector<std::vector<std::uint8_t>> pages_; // coverage, side * side each
    std::uint32_t penX_ = 0, penY_ = 0, rowHeight_ = 0;
};

} // namespace bmfont
