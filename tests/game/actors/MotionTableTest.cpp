/*
 * Pins down chosen rows of the built-in motion table by the pictures they play and by their loops,
 * speed and frame sizes. Texture and cell are first joined into one number running through the
 * whole sheet set, so a row reads as a plain sequence.
 */
#include "game/actors/MotionTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::int32_t> Pictures(std::int32_t row)
{
    const MotionRow& r = BuiltInMotionTable()[static_cast<std::size_t>(row)];
    std::vector<std::int32_t> pictures;
    // The two lists run side by side: entry i of textures says which sheet cell i is on.
    for (std::size_t i = 0; i < r.cells.size(); ++i)
        pictures.push_back(r.textures[i] * kPicturesPerTexture + r.cells[i]);
    return pictures;
}

} // namespace

TEST(MotionTable, RowsNumberThePicturesOfTheSheetSet)
{
    using V = std::vector<std::int32_t>;
    EXPECT_EQ(Pictures(1), (V{8, 9, 10, 11, 12, 13, 14, 15, 14, 13, 12, 11, 10, 9}));
    EXPECT_EQ(Pictures(15), (V{120, 121, 122, 123, 124, 125, 126, 127}));
    EXPECT_EQ(Pictures(19), (V{131}));
    // Up to 143 and back, stopping at 137: the row loops, and ending on 136 would show that
    // picture twice running. That makes 8 + 6 = 14 frames.
    EXPECT_EQ(Pictures(24), (V{136, 137, 138, 139, 140, 141, 142, 143, 142, 141, 140, 139, 138, 137}));
    EXPECT_EQ(Pictures(33).front(), 216);
    EXPECT_EQ(Pictures(40)[7], 279);
    EXPECT_EQ(Pictures(44).front(), 320);
    EXPECT_EQ(Pictures(48), (V{351, 350, 349, 348, 347, 346, 345, 344}));
    EXPECT_EQ(Pictures(51), (V{72, 73, 74, 75, 76, 77, 77, 77, 77, 77, 77, 77, 78, 79}));
    EXPECT_EQ(Pictures(63), (V{382, 383}));

    struct Shape {
        std::int32_t row, loops, fps, frames;
    };
    for (const Shape& s : {Shape{0, -1, 20, 14}, Shape{8, 1, 20, 8}, Shape{16, 1, 20, 1}, Shape{24, -1, 12, 14},
                           Shape{41, 1, 10, 8}, Shape{42, 1, 15, 16}, Shape{46, -1, 15, 2}, Shape{57, 1, 20, 14},
                           Shape{59, -1, 15, 2}}) {
        const MotionRow& row = BuiltInMotionTable()[static_cast<std::size_t>(s.row)];
        EXPECT_EQ(row.loops, s.loops) << s.row;
        EXPECT_EQ(row.framesPerSecond, s.fps) << s.row;
        EXPECT_EQ(row.frameCount, s.frames) << s.row;
        EXPECT_EQ(row.frameWidth, 170) << s.row;
        EXPECT_EQ(row.sheetWidth, 1024) << s.row;
    }
}
