#pragma once
// The pictures of the effect bank ("effect.cat"): one sprite sheet per effect record, drawn
// on the record's grid, in the effect's own colour. Each kind of effect has a shape of its own
// and leaves most of its frame clear, so that the fighters show through it: a hit is a small
// star spark, a death rising smoke, an endless effect a pulsing ring, and the moves and the
// bosses' attacks take rays, waves, shards or a spiral by their id.

#include "kfapack/KfaWriter.h"

#include <cstdint>
#include <vector>

namespace effectsheet {

using Bytes = std::vector<std::uint8_t>;

/// How one effect's sheet is cut: sheet and frame sizes in pixels, the grid, and the cell each
/// frame shows.
struct SheetLayout {
    std::int32_t id = 0;
    std::int32_t sheetWidth = 0;
    std::int32_t sheetHeight = 0;
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::vector<std::int32_t> cells;
    bool endless = false;
};

/// The effect's colour, the same for every picture of the effect (red, green, blue).
void EffectColour(std::int32_t id, std::uint8_t (&rgb)[3]);
/// RGBA pixels of the sheet, top row first; cells no frame shows stay transparent. Throws
/// std::invalid_argument for a layout whose grid does not fit its sheet or whose cells lie
/// outside the grid.
Bytes DrawSheet(const SheetLayout& layout);
/// The sheet as a PNG file.
Bytes SheetPng(const SheetLayout& layout);
/// The bank: entry i is the sheet of layouts[i], named by its three-digit number.
Bytes BuildEffectBank(const std::vector<SheetLayout>& layouts, const kfapack::PackOptions& options);

} // namespace effectsheet
