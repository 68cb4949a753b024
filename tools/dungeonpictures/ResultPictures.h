#pragma once
// The result screen's banks: "result.cat" (entry 0: the frame parts, panels and ability icons
// at the rectangles of the game's part table) and "resultimage.cat" (one ending picture per
// entry, chosen by the scripts' ending type).

#include "advpictures/Canvas.h"
#include "kfapack/KfaWriter.h"

#include <cstdint>
#include <vector>

namespace dungeonpictures {

inline constexpr std::int32_t kEndingPictures = 4;

/// Texture 0 of "result.cat".
advpictures::Canvas DrawResultPanel();
/// Ending picture n (0..3); throws std::invalid_argument otherwise.
advpictures::Canvas DrawEndingPicture(std::int32_t n);
std::vector<std::uint8_t> BuildResultBank(const kfapack::PackOptions& options);
std::vector<std::uint8_t> BuildEndingBank(const kfapack::PackOptions& options);

} // namespace dungeonpictures
