#pragma once
// The cut-in bank "cutin.cat": entry i holds the pictures of cut-in i, texture 0 the
// background's frame sheet and textures 1.. the rows' pictures, each drawn at the size the
// game's cut-in table cuts it.

#include "advpictures/Canvas.h"
#include "kfapack/KfaWriter.h"

#include <cstdint>
#include <vector>

namespace cutin {

using Bytes = std::vector<std::uint8_t>;

/// What one cut-in's pictures must hold: the background sheet's cell size, cells per row and
/// frame count, and each row's picture size.
struct CutInLayout {
    std::int32_t cellWidth = 0;
    std::int32_t cellHeight = 0;
    std::int32_t cellsPerRow = 1;
    std::int32_t frames = 1;
    std::vector<std::pair<std::int32_t, std::int32_t>> rows;
};

/// The background sheet of cut-in id: a burst (cut-ins 0-4) or a red flash (5) growing frame
/// by frame. Throws std::invalid_argument for a layout with no frame or no cell size.
advpictures::Canvas DrawBackground(std::int32_t id, const CutInLayout& layout);
/// The picture of row `row` of cut-in id: a labelled plate of the row's size.
advpictures::Canvas DrawRow(std::int32_t id, std::int32_t row, const CutInLayout& layout);
/// The nested bank: entry i a stored archive of "00.png" (background), "01.png".. (rows).
Bytes BuildCutInBank(const std::vector<CutInLayout>& layouts, const kfapack::PackOptions& options);

} // namespace cutin
