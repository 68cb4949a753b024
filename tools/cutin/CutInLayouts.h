#pragma once
// The cut-in bank's layouts read from the game's cut-in table (compiled into the tool and the
// tests, which link the game).

#include "cutin/CutInPictures.h"
#include "game/presentation/CutInTable.h"

namespace cutin {

/// One layout per table entry: the background's frame cells and every row's size (a row's
/// region is its texture index; rows sharing a region draw one picture).
inline std::vector<CutInLayout> LayoutsFromTable()
{
    std::vector<CutInLayout> layouts;
    for (const CutInEntry& entry : CutInTable) {
        CutInLayout layout;
        if (const AnimFrameKey* frames = entry.background->frameKey) {
            layout.cellWidth = frames->cellWidth;
            layout.cellHeight = frames->cellHeight;
            layout.cellsPerRow = frames->cellsPerRow;
            layout.frames = std::max(frames->firstFrame, frames->lastFrame) + 1;
        }
        for (std::int32_t r = 0; r < entry.rowCount; ++r) {
            const CutInRow& row = entry.rows[r];
            if (static_cast<std::size_t>(row.region) > layout.rows.size())
                layout.rows.resize(static_cast<std::size_t>(row.region));
            layout.rows[static_cast<std::size_t>(row.region) - 1] = {row.width, row.height};
        }
        layouts.push_back(layout);
    }
    return layouts;
}

} // namespace cutin
