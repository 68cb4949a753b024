/*
 * Plays the frame strip of a picture as a chain of cell runs and works out which texels to show.
 * AddCellRun fills the list, UpdateCells moves the current run and its cell on with time, and
 * CellSourceRect turns that cell into a rectangle. ResetCells and FinishCells put all runs at
 * their start or end, to replay the strip or skip it.
 */
#include "adventure/CellRunList.h"

#include <cmath>

bool AddCellRun(CellRunList& cells, std::uint16_t cellWidth, std::uint16_t cellHeight, std::uint8_t first,
                std::uint8_t last, float secondsPerCell, float sourceWidth)
{
    // Cells are placed by column, so a strip without a whole column has no cell to show.
    const float columns = cellWidth > 0 ? std::trunc(sourceWidth / cellWidth) : 0.0f;
    if (columns < 1.0f)
        return false;
    CellRun* run = cells.runs.Append();
    run->cellWidth = cellWidth;
    run->cellHeight = cellHeight;
    run->first = first;
    run->last = last;
    run->current = first;
    // CellSourceRect divides by this byte, so the count is held to 255; 256 would not fit and
    // could end up as 0.
    run->columns = static_cast<std::uint8_t>(columns > 255.0f ? 255.0f : columns);
    run->secondsPerCell = secondsPerCell;
    if (!cells.current)
        cells.current = run;
    return true;
}

void UpdateCells(CellRunList& cells, float dt, bool loop)
{
    CellRun* run = cells.current;
    if (!run)
        return;
    run->elapsed += dt;
    // A long step can pass several cells: at 0.1 s a cell, a dt of 0.25 moves on two cells and
    // leaves 0.05 in elapsed.
    while (run->elapsed >= run->secondsPerCell) {
        if (run->OnLastCell()) {
            // The time left over is not carried into the next run.
            if (CellRun* next = cells.runs.Next(run))
                cells.current = next;
            else if (loop)
                ResetCells(cells);
            return;
        }
        run->current = static_cast<std::uint8_t>(run->current + (run->last >= run->first ? 1 : -1));
        run->elapsed -= run->secondsPerCell;
    }
}

void ResetCells(CellRunList& cells)
{
    for (CellRun& run : cells.runs) {
        run.current = run.first;
        run.elapsed = 0.0f;
    }
    cells.current = cells.runs.At(0);
}

void FinishCells(CellRunList& cells)
{
    for (CellRun& run : cells.runs) {
        run.current = run.last;
        run.elapsed = run.secondsPerCell;
    }
    cells.current = cells.runs.Empty() ? nullptr : cells.runs.At(cells.runs.Count() - 1);
}

Kavra::Graphics::KaRectF CellSourceRect(const CellRunList& cells)
{
    const CellRun* run = cells.current;
    if (!run)
        return {};
    // With 3 columns, cell 5 lies in column 2 of row 1, so cells 100 wide give a left of 200.
    const float left = float(run->cellWidth) * float(run->current % run->columns);
    const float top = float(run->cellHeight) * float(run->current / run->columns);
    return {left, top, left + run->cellWidth, top + run->cellHeight};
}
