#pragma once
// The dungeon's common sprite bank ("dungeon_common.cat"). Its entry 0 is the interface
// texture set: one picture per texture slot, each slot one row of the slot table (its size and
// the painter that draws it). Slots 0, 3, 4, 8, 9 and 10 hold the interface pictures (see
// InterfacePictures.h). Slots 5 to 7 hold the condition icons: every icon row's frames
// side by side, each frame a badge in the row's colour with the row's short name, a dot going
// round once over the frames and the name bobbing with it. Slots no painter draws yet hold a
// plain tile labelled with their number.

#include "advpictures/Canvas.h"
#include "kfapack/KfaWriter.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace dungeoncommon {

using Bytes = std::vector<std::uint8_t>;

/// Where one icon row's frames lie: the first frame's corner, the frame size, the frame count
/// and the texture slot (the frames run to the right of the first one).
struct IconStrip {
    std::int32_t u = 0;
    std::int32_t v = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::int32_t frames = 0;
    std::int32_t texture = 0;
};

/// Texture slots in entry 0.
inline constexpr std::int32_t kInterfaceTextureCount = 11;
/// Icon rows the tool has a name and colour for.
inline constexpr std::int32_t kIconRowCount = 24;

/// Width and height of a texture slot; throws std::invalid_argument outside 0..10.
std::pair<std::int32_t, std::int32_t> TextureSize(std::int32_t slot);
/// The short name of an icon row; throws std::invalid_argument outside 0..23.
const char* IconName(std::int32_t row);
/// The picture of a texture slot with the icon rows (icons[i] is row i) that lie on it.
/// Throws std::invalid_argument for a slot outside 0..10, more rows than kIconRowCount, or a
/// row whose frames leave its texture.
advpictures::Canvas DrawInterfaceTexture(std::int32_t slot, const std::vector<IconStrip>& icons);
/// The bank: entry 0 a stored archive of the slot pictures "00.png" .. "10.png".
Bytes BuildCommonBank(const std::vector<IconStrip>& icons, const kfapack::PackOptions& options);

} // namespace dungeoncommon
