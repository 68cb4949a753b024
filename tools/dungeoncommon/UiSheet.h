#pragma once
// The dungeon's UI sheet (one 1024 x 1024 texture) and the guide arrow: every rectangle the
// menus, panels and head-up display cut from them, drawn legibly where the game's own tables
// say they lie.

#include "advpictures/Canvas.h"

namespace dungeoncommon {

inline constexpr int kUiSheetSize = 1024;
inline constexpr int kArrowTextureSize = 64;

/// Paints the UI sheet; the canvas must be 1024 x 1024.
void PaintUiSheet(advpictures::Canvas& canvas);
/// Paints the turn-guide arrow (pointing right, (0, 0)-(32, 32)) on a 64 x 64 canvas.
void PaintGuideArrow(advpictures::Canvas& canvas);

} // namespace dungeoncommon
