#pragma once
// The cell runs of a story picture, played in the order they were added.

#include "adventure/BlockList.h"
#include "adventure/CellRun.h"
#include "engine/graphics/KaRectF.h"

struct CellRunList {
    BlockList<CellRun> runs;
    CellRun* current = nullptr; ///< null when there is none
};

/// Appends a run over a picture sourceWidth texels wide; the first run becomes current. False
/// (nothing added) when no whole cell fits in a row: a cell width of 0 or wider than the picture.
bool AddCellRun(CellRunList& cells, std::uint16_t cellWidth, std::uint16_t cellHeight, std::uint8_t first,
                std::uint8_t last, float secondsPerCell, float sourceWidth);
/// Advances the current run by dt, moving to the next run when it ends; after the last run
/// starts over with loop, else stays on the last cell.
void UpdateCells(CellRunList& cells, float dt, bool loop);
/// Every run back to its first cell; the first run current.
void ResetCells(CellRunList& cells);
/// Every run on its last cell with its time spent; the last run current.
void FinishCells(CellRunList& cells);
/// The texels of the current cell; all 0 without a current run.
Kavra::Graphics::KaRectF CellSourceRect(const CellRunList& cells);
