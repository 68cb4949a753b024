#pragma once
// A small hand-made font for layout tests: size 25, line height 30, one page whose "picture"
// the fake texture manager takes as it is. Glyph metrics are chosen so every placement can be
// worked out by hand.

#include "bmfont/BmFontBuilder.h"
#include "bmfont/BmFontFile.h"

#include <cstdint>
#include <vector>

namespace Kavra::Testing {

inline bmfont::BmFontChar MakeChar(std::uint32_t id, std::uint16_t x, std::uint16_t width, std::int16_t xoffset,
                                   std::int16_t yoffset, std::int16_t xadvance)
{
    bmfont::BmFontChar c;
    c.id = id;
    c.x = x;
    c.y = 4;
    c.width = width;
    c.height = 20;
    c.xoffset = xoffset;
    c.yoffset = yoffset;
    c.xadvance = xadvance;
    return c;
}

constexpr std::uint32_t kHiraganaA = 0x3042; // あ, Shift-JIS 0x82 0xA0

inline bmfont::BmFontDescription SmallFontDescription()
{
    bmfont::BmFontDescription d;
    d.fontSize = 25;
    d.lineHeight = 30;
    d.base = 24;
    d.pageWidth = d.pageHeight = 256;
    d.pageNames = {"page0.png"};
    d.chars.push_back(MakeChar('A', 0, 10, 1, 2, 12));
    d.chars.push_back(MakeChar('B', 12, 11, -1, 3, 13));
    for (std::uint32_t digit = 0; digit < 10; ++digit)
        d.chars.push_back(MakeChar('0' + digit, std::uint16_t(30 + 10 * digit), 8, 0, 1, 10));
    d.chars.push_back(MakeChar('-', 140, 6, 1, 9, 8));
    d.chars.push_back(MakeChar(kHiraganaA, 150, 24, 0, 0, 25));
    return d;
}

inline std::vector<std::uint8_t> PackSmallFont(const bmfont::BmFontDescription& description,
                                               std::vector<std::vector<std::uint8_t>> pages = {})
{
    if (pages.empty())
        for (std::size_t i = 0; i < description.pageNames.size(); ++i)
            pages.push_back({'p', 'a', 'g', 'e', std::uint8_t('0' + i)});
    return bmfont::PackFontArchive(bmfont::WriteBmFontBinary(description), pages);
}

} // namespace Kavra::Testing
