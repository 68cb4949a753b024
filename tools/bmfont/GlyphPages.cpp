/*
 * Packs glyphs onto square coverage pages and encodes a page as PNG or DDS. Add moves a pen along
 * the current row, starts a row below when the width runs out and opens a page when the height
 * does. Only the last page is written to; space left on earlier rows and pages is not revisited.
 */
#include "bmfont/GlyphPages.h"

#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>

namespace bmfont {
namespace {

constexpr std::uint32_t kDdsHeaderSize = 124;
constexpr std::uint32_t kDdsPixelFormatSize = 32;
constexpr std::uint32_t kDdsRequiredFlags = 0x1007; // caps, height, width, pixel format
constexpr std::uint32_t kDdsAlphaOnly = 0x2;
constexpr std::uint32_t kDdsTextureCaps = 0x1000;

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = std::uint8_t(value >> (8 * i));
}

} // namespace

GlyphPages::GlyphPages(std::uint32_t side) : side_(side) {}

GlyphPlace GlyphPages::Add(const RenderedGlyph& glyph)
{
    // A fresh page would not help such a glyph, and copying it would run past the page's end.
    if (glyph.width > side_ || glyph.height > side_)
        throw std::runtime_error("a glyph is larger than a page");
    // With side 512, the pen at 500 and a glyph 20 wide, 520 exceeds the side, so a row begins. If
    // the finished row started at 0 and was 24 high, the new one starts at 25, one gap lower.
    if (pages_.empty() || penX_ + glyph.width > side_) {
        penX_ = 0;
        penY_ += rowHeight_ + (pages_.empty() ? 0 : kGap);
        rowHeight_ = 0;
    }
    if (pages_.empty() || penY_ + glyph.height > side_) {
        // Checked before the page is added, so page numbers stay within 0 to 254 and fit the byte
        // in GlyphPlace.
        if (pages_.size() == 255)
            throw std::runtime_error("the glyphs need more than 255 pages");
        pages_.emplace_back(std::size_t(side_) * side_, 0);
        penX_ = penY_ = rowHeight_ = 0;
    }
    std::vector<std::uint8_t>& page = pages_.back();
    for (std::uint32_t row = 0; row < glyph.height; ++row)
        for (std::uint32_t column = 0; column < glyph.width; ++column)
            page[std::size_t(penY_ + row) * side_ + penX_ + column] = glyph.coverage[row * glyph.width + column];
    const GlyphPlace place{std::uint8_t(pages_.size() - 1), std::uint16_t(penX_), std::uint16_t(penY_)};
    penX_ += glyph.width + kGap;
    // The tallest glyph sets the row's height, so the next row clears all of them.
    if (glyph.height > rowHeight_)
        rowHeight_ = glyph.height;
    return place;
}

std::vector<std::uint8_t> GlyphPages::EncodePagePng(std::uint32_t page) const
{
    const std::vector<std::uint8_t>& coverage = pages_.at(page);
    std::vector<std::uint8_t> rgba(coverage.size() * 4);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        // Empty texels are white as well, so filtering at a glyph's edge blends alpha alone and
        // brings in no dark colour.
        rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 0xFF;
        rgba[i * 4 + 3] = coverage[i];
    }
    std::vector<std::uint8_t> png;
    // stb may deliver the file in several pieces, so each is appended. The lambda captures nothing
    // because it must convert to a plain function pointer; the vector arrives through context.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, int(side_), int(side_), 4, rgba.data(), int(side_) * 4))
        throw std::runtime_error("a page cannot be written as PNG");
    return png;
}

std::vector<std::uint8_t> GlyphPages::EncodePageDds(std::uint32_t page) const
{
    const std::vector<std::uint8_t>& coverage = pages_.at(page);
    // The zero fill covers the header fields not set below. Offsets count from the start of the
    // file, including the four signature bytes, so the texels begin at 128 and a page of side 512
    // takes 262272 bytes.
    std::vector<std::uint8_t> dds(4 + kDdsHeaderSize + coverage.size(), 0);
    dds[0] = 'D', dds[1] = 'D', dds[2] = 'S', dds[3] = ' ';
    PutU32(dds, 4, kDdsHeaderSize);
    PutU32(dds, 8, kDdsRequiredFlags);
    PutU32(dds, 12, side_); // height
    PutU32(dds, 16, side_); // width
    PutU32(dds, 76, kDdsPixelFormatSize);
    PutU32(dds, 80, kDdsAlphaOnly);
    PutU32(dds, 88, 8);     // bits per texel
    PutU32(dds, 104, 0xFF); // alpha mask
    PutU32(dds, 108, kDdsTextureCaps);
    std::copy(coverage.begin(), coverage.end(), dds.begin() + 4 + kDdsHeaderSize);
    return dds;
}

} // namespace bmfont
