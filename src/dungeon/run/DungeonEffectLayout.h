#pragma once
// How a screen-effect bank holds its pictures: entry n is animation n, one sheet of frames in
// cells of a fixed size, which the effect stretches over the whole screen frame by frame.

#include <cstdint>

namespace DungeonEffectLayout {

/// Animations each bank holds (entries 0 .. n - 1).
inline constexpr std::int32_t kAnimationsPerBank = 2;
/// One frame's cell on the sheet, in texels.
inline constexpr std::int32_t kCellWidth = 320;
inline constexpr std::int32_t kCellHeight = 180;
/// Cells in a row of the sheet, and frames in an animation.
inline constexpr std::int32_t kCellsPerRow = 4;
inline constexpr std::int32_t kFrames = 4;
inline constexpr float kSecondsPerFrame = 0.25f;

} // namespace DungeonEffectLayout
