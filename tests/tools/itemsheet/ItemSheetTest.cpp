// The item bank: every cell the floor items draw from holds a picture standing on the cell's
// lower half, every stair frame of both layouts holds its ring, and the bank has its three sheets.

#include "itemsheet/ItemSheet.h"

#include <gtest/gtest.h>

namespace {

using advpictures::Canvas;

// Pixels with any cover inside the rectangle.
int Covered(const Canvas& canvas, int left, int top, int width, int height)
{
    int covered = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            covered += canvas.At(x, y).a != 0;
    return covered;
}

TEST(ItemSheet, EveryCellAndStairFrameHoldsAPicture)
{
    const Canvas items = itemsheet::DrawItemSheet();
    ASSERT_EQ(items.Width(), 1024);
    ASSERT_GE(items.Height(), 5 * itemsheet::kCellSize);
    for (int cell = 0; cell < itemsheet::kCellCount; ++cell) {
        const int left = 128 * (cell % 8), top = 128 * (cell / 8);
        EXPECT_GT(Covered(items, left, top + 64, 128, 64), 1000) << cell; // stands on the cell's bottom
    }
    EXPECT_EQ(Covered(items, 128 * 7, 128 * 4, 128, 128), 0); // past the last cell

    for (int kind = 0; kind < 2; ++kind) {
        const Canvas stairs = itemsheet::DrawStairSheet(kind);
        ASSERT_EQ(stairs.Height(), 768);
        for (int frame = 0; frame < itemsheet::kStairFrames; ++frame) {
            const int left = 128 * (frame % 8);
            EXPECT_GT(Covered(stairs, left, 128 * (frame / 8), 128, 128), 2000) << kind << " " << frame;
            EXPECT_GT(Covered(stairs, left, 256 + 256 * (frame / 8), 128, 256), 2000) << kind << " " << frame;
        }
    }
    EXPECT_FALSE(itemsheet::BuildItemBank({}).empty());
}

} // namespace
