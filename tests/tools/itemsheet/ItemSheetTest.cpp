// The item bank: every cell the floor items draw from holds a picture standing on the cell's
// lower half, every stair frame of both layouts holds its ring, and the bank has its three sheets.

#include "itemsheet/ItemSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

TEST(ItemSheet, EachTrapKindHasAPlateOfItsOwnColourWithTheFirstCharacterOfItsName)
{
    const Canvas items = itemsheet::DrawItemSheet();
    constexpr int kFirstTrapCell = 17, kTrapKinds = 22;
    std::vector<std::uint32_t> plates;
    for (int kind = 0; kind < kTrapKinds; ++kind) {
        const int cell = kFirstTrapCell + kind;
        const int left = 128 * (cell % 8), top = 128 * (cell / 8);
        const advpictures::Colour plate = items.At(left + 30, top + 70);
        const std::uint32_t rgb = plate.r << 16 | plate.g << 8 | plate.b;
        EXPECT_EQ(std::count(plates.begin(), plates.end(), rgb), 0) << "kind " << kind << " shares its plate's colour";
        plates.push_back(rgb);
        int white = 0; // the glyph's strokes
        for (int y = top + 66; y < top + 112; ++y)
            for (int x = left + 24; x < left + 104; ++x) {
                const advpictures::Colour pixel = items.At(x, y);
                white += pixel.r > 230 && pixel.g > 230 && pixel.b > 230;
            }
        EXPECT_GT(white, 60) << "kind " << kind << " shows no character";
    }
}

} // namespace
