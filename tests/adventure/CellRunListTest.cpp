/*
 * Checks the stepping of cell runs and the source rectangle worked out from the current cell.
 * AddCellRun appends a run, UpdateCells moves through the runs in order, and CellSourceRect reads
 * the cell that is current.
 */
#include "adventure/CellRunList.h"

#include <gtest/gtest.h>

namespace {

TEST(CellRunList, ARunWithLastBelowFirstCountsDown)
{
    CellRunList cells;
    ASSERT_TRUE(AddCellRun(cells, 64, 32, 5, 2, 0.1f, 256.0f));
    // Two whole steps of 0.1 s lead from 5 to 3. The next 0.2 s would allow two more, but the run
    // stops at its last cell, 2.
    UpdateCells(cells, 0.25f, false);
    EXPECT_EQ(cells.current->current, 3);
    UpdateCells(cells, 0.2f, false);
    EXPECT_EQ(cells.current->current, 2);
    EXPECT_FALSE(cells.current->Unfinished());
    const auto rect = CellSourceRect(cells);
    EXPECT_EQ(rect.left, 128.0f);
    EXPECT_EQ(rect.top, 0.0f);
    EXPECT_EQ(rect.right, 192.0f);
    EXPECT_EQ(rect.bottom, 32.0f);
}

TEST(CellRunList, ColumnsComeFromTheSourceWidthWhenTheRunIsAdded)
{
    CellRunList cells;
    // 200 / 64 gives three whole columns, so cell 5 is in column 5 % 3 = 2 and row 5 / 3 = 1.
    ASSERT_TRUE(AddCellRun(cells, 64, 64, 5, 5, 0.1f, 200.0f)); // three whole columns
    const auto rect = CellSourceRect(cells);
    EXPECT_EQ(rect.left, 128.0f);
    EXPECT_EQ(rect.top, 64.0f);
}

TEST(CellRunList, RunsPlayInOrderAndLoopBackToTheFirst)
{
    CellRunList cells;
    AddCellRun(cells, 16, 16, 0, 1, 1.0f, 64.0f);
    AddCellRun(cells, 16, 16, 2, 3, 1.0f, 64.0f);
    CellRun* first = cells.current;
    // Each run lasts 2 s.
    UpdateCells(cells, 2.0f, true);
    EXPECT_NE(cells.current, first);
    EXPECT_EQ(cells.current->current, 2);
    UpdateCells(cells, 2.0f, true);
    EXPECT_EQ(cells.current, first);
    EXPECT_EQ(first->current, 0);

    FinishCells(cells);
    EXPECT_EQ(cells.current->current, 3);
    EXPECT_FALSE(cells.current->Unfinished());
}

TEST(CellRunList, CellsThatDoNotFitARowAreRefused)
{
    CellRunList cells;
    EXPECT_FALSE(AddCellRun(cells, 0, 16, 0, 3, 0.1f, 64.0f));
    EXPECT_FALSE(AddCellRun(cells, 128, 16, 0, 3, 0.1f, 64.0f));
    EXPECT_EQ(cells.current, nullptr);
    EXPECT_EQ(CellSourceRect(cells).right, 0.0f);
}

} // namespace
