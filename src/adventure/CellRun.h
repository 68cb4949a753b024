#pragma once
// One run of cells of a frame strip: cells first..last (counting down when last < first), each
// shown for a fixed time. Cell n lies at column n mod columns, row n div columns.

#include <cstdint>

struct CellRun {
    std::uint16_t cellWidth = 0;
    std::uint16_t cellHeight = 0;
    std::uint8_t first = 0;
    std::uint8_t last = 0;
    std::uint8_t current = 0;
    std::uint8_t columns = 0; ///< cells per row of the picture
    float secondsPerCell = 0;
    float elapsed = 0;

    /// The current cell is the last one of the run (in its direction).
    bool OnLastCell() const { return last >= first ? current >= last : current <= last; }
    /// Still to show: before the last cell, or the last cell's time not yet spent.
    bool Unfinished() const { return OnLastCell() ? elapsed < secondsPerCell : true; }
};
