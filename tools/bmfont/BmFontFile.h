#pragma once
// The binary BMFont description, version 3: the blocks the engine reads (info, common, chars)
// and the page names, written from a plain record.

#include <cstdint>
#include <string>
#include <vector>

namespace bmfont {

/// One glyph record of the chars block.
struct BmFontChar {
    std::uint32_t id = 0; ///< a byte code up to 255, else a UTF-16 code unit
    std::uint16_t x = 0, y = 0, width = 0, height = 0;
    std::int16_t xoffset = 0, yoffset = 0;
    std::int16_t xadvance = 0;
    std::uint8_t page = 0;
    std::uint8_t channel = 15; ///< 15: the glyph is in all four channels
};

struct BmFontDescription {
    std::string face;
    std::int16_t fontSize = 0;
    std::uint16_t lineHeight = 0;
    std::uint16_t base = 0;
    std::uint16_t pageWidth = 0, pageHeight = 0;
    std::vector<std::string> pageNames; ///< one per page; the page count is their number
    std::vector<BmFontChar> chars;
};

/// The description as a binary BMFont file ("BMF", version 3).
std::vector<std::uint8_t> WriteBmFontBinary(const BmFontDescription& description);

} // namespace bmfont
