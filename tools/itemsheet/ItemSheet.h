#pragma once
// The pictures of the item bank ("dungeon_items.cat"). Entry 0 is the item sheet: 39 cells of
// 128 x 128 pixels, 8 to a row, one clear pictogram per cell (a sword, a shield, an amulet, a
// plate of food, a bottle, a card, a tag, a gap, an orb, coins, candy, a question mark, the
// trap kinds numbered, the power items), each drawn on the cell's bottom middle where a floor
// item stands. Entries 1 and 2 are the stair sheets of the two stair kinds: 16 frames of
// 128 x 128 from the top, then 16 tall frames of 128 x 256 from y = 256, 8 to a row; each
// frame turns the stair's ring a sixteenth further.

#include "advpictures/Canvas.h"
#include "kfapack/KfaWriter.h"

#include <cstdint>
#include <vector>

namespace itemsheet {

inline constexpr int kCellSize = 128;
inline constexpr int kCellsPerRow = 8;
inline constexpr int kCellCount = 39;
inline constexpr int kStairFrames = 16;
inline constexpr int kSheetWidth = 1024;

/// The item sheet (1024 x 640).
advpictures::Canvas DrawItemSheet();
/// The sheet of stair kind 0 (magic square) or 1 (return) (1024 x 768).
advpictures::Canvas DrawStairSheet(int kind);
/// The bank: the item sheet, then the two stair sheets, as PNG files.
std::vector<std::uint8_t> BuildItemBank(const kfapack::PackOptions& options);

} // namespace itemsheet
