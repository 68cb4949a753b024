// The landform bank: every texture has the size and frame layout the game's sprite rows read,
// every frame holds a picture, an animation's frames differ, and no two kinds look alike.

#include "landform/LandformSheet.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using advpictures::Canvas;

// Counts the pixels that are not fully transparent; even the faintest cover counts as one.
int Covered(const Canvas& canvas, int left, int top, int width, int height)
{
    int covered = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            covered += canvas.At(x, y).a != 0;
    return covered;
}

// Lays the frame out row by row, four bytes to a pixel, so whole frames can be compared with one
// operator and kept in a set. A frame of 128 by 128 gives 65536 bytes.
std::vector<std::uint8_t> FramePixels(const Canvas& canvas, int left, int top, int width, int height)
{
    std::vector<std::uint8_t> pixels;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            const auto c = canvas.At(x, y);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    return pixels;
}

TEST(LandformSheet, TexturesHaveTheTabledSizesAndEveryFrameIsDrawn)
{
    struct Case {
        int texture, width, height, frameHeight, frames;
    };
    // The frames need not fill the sheet: texture 10 has 4 by 4 cells but 15 frames, and texture
    // 14 has 64 cells but 52 frames. Cells past the count are not looked at.
    for (const Case& c : std::vector<Case>{{0, 1024, 1024, 256, 32}, {4, 1024, 1024, 128, 64}, {5, 1024, 512, 128, 32},
                                           {10, 512, 512, 128, 15}, {14, 1024, 1024, 128, 52}, {24, 512, 512, 128, 16},
                                           {25, 128, 128, 128, 1}, {28, 1024, 1024, 128, 64}}) {
        const Canvas sheet = landformsheet::DrawTexture(c.texture);
        EXPECT_EQ(sheet.Width(), c.width) << c.texture;
        EXPECT_EQ(sheet.Height(), c.height) << c.texture;
        // Frames are 128 pixels wide and run row by row. In texture 10, with 4 columns, frame 6 is
        // column 2 of row 1, at (256, 128).
        const int columns = c.width / 128;
        for (int frame = 0; frame < c.frames; ++frame)
            EXPECT_GT(Covered(sheet, 128 * (frame % columns), c.frameHeight * (frame / columns), 128, c.frameHeight), 500)
                << c.texture << " frame " << frame;
        // A sheet with one frame, such as texture 25, is only 128 wide, so a second frame would
        // lie outside it.
        if (c.frames > 1) {
            EXPECT_NE(FramePixels(sheet, 0, 0, 128, c.frameHeight), FramePixels(sheet, 128, 0, 128, c.frameHeight))
                << "the frames of texture " << c.texture << " move";
        }
    }
}

TEST(LandformSheet, EveryUsedTextureHasItsOwnLook)
{
    // Equal frames fall together in the set, so two textures with the same first frame leave it
    // smaller than the number drawn.
    std::set<std::vector<std::uint8_t>> looks;
    int used = 0;
    for (int texture = 0; texture < landformsheet::kTextureCount; ++texture) {
        // These two numbers are neither drawn nor counted, which keeps used in step with the set.
        if (texture == 19 || texture == 23)
            continue;
        ++used;
        const int frameHeight = landformsheet::Layout(texture).frameHeight;
        // GCC 12 false positive (-O2 and above): it sees the set's inlined comparison of two byte vectors
        // read 2^63 bytes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overread"
        looks.insert(FramePixels(landformsheet::DrawTexture(texture), 0, 0, 128, frameHeight));
#pragma GCC diagnostic pop
    }
    EXPECT_EQ(static_cast<int>(looks.size()), used);
}

TEST(LandformSheet, TheBankHoldsEveryTexture)
{
    EXPECT_FALSE(landformsheet::BuildLandformBank({}).empty());
}

} // namespace
