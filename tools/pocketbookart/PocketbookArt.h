#pragma once
// The seven sheets of "pocketbook.cat", drawn where the scene's rectangle table says.

#include "titleart/Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pocketbookart {

/// Draws sheet `sheet` (0..6) with the font at fontPath; throws std::runtime_error when the
/// font cannot be opened.
titleart::Canvas DrawSheet(int sheet, const std::string& fontPath);
/// The word a partner's icon shows, by eFriendType (0..3); empty outside.
std::u32string PartnerIconText(int friendType);
/// The words of a statistics label (pocketbook::StatisticsLabel); empty outside.
std::u32string StatisticsLabelText(int label);
/// The bank: entry i is sheet i as a PNG picture.
std::vector<std::uint8_t> BuildPocketbookBank(const std::string& fontPath);

} // namespace pocketbookart
