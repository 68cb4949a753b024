#pragma once
// The pictures of "title.cat": entry 0 the atlas every title sprite is cut from (title,
// menu panel, the five menu items plain and lit with their underline and glow, the settings
// window and its row names, row bar and volume pip), entry 1 a small emblem.

#include "titleart/Canvas.h"

#include <string>
#include <vector>

namespace titleart {

inline constexpr int kAtlasSide = 1024;
inline constexpr int kEmblemSide = 256;

/// Draws the atlas with the font at fontPath; throws std::runtime_error when the font cannot
/// be opened.
Canvas DrawTitleAtlas(const std::string& fontPath);
/// Draws the emblem the same way.
Canvas DrawTitleEmblem(const std::string& fontPath);
/// The bank: entry 0 the atlas, entry 1 the emblem, as PNG pictures.
std::vector<std::uint8_t> BuildTitleBank(const std::string& fontPath);

} // namespace titleart
