#pragma once
// A whole bitmap font: the characters rendered through FreeType, placed on pages, described
// in a binary BMFont and packed as the engine's font archive (entry 0 the description, entry
// page + 1 the picture of each page).

#include "bmfont/BmFontFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bmfont {

/// The free CJK font of the build machine.
inline constexpr char kDefaultFontPath[] = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

enum class PageFormat { Dds, Png };

struct BmFontOptions {
    std::string fontPath = kDefaultFontPath;
    std::uint32_t pixelSize = 24;
    std::uint32_t pageSide = 512;
    PageFormat pageFormat = PageFormat::Dds;
    std::vector<std::uint32_t> ids; ///< BMFont ids (see Cp932CharacterSet.h)
};

struct BmFontBuild {
    BmFontDescription description;
    std::vector<std::vector<std::uint8_t>> pagePictures; ///< DDS or PNG files
};

/// Renders and places every character the font has; ids the font lacks are left out.
/// Throws std::runtime_error when the font cannot be read or the glyphs do not fit.
BmFontBuild BuildBmFont(const BmFontOptions& options);
/// Entry 0 the binary description, entries 1..n the pages; a solid archive without names.
std::vector<std::uint8_t> PackFontArchive(const std::vector<std::uint8_t>& description,
                                          const std::vector<std::vector<std::uint8_t>>& pagePictures);
/// BuildBmFont and PackFontArchive in one.
std::vector<std::uint8_t> BuildFontArchive(const BmFontOptions& options);

} // namespace bmfont
