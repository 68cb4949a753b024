// The fixed-point colour conversion of movie frames.

#include "engine/media/YCbCrConverter.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Kavra::Media {
namespace {

using Pixel = std::array<int, 4>;

Pixel Convert(int y, int cb, int cr)
{
    std::uint8_t out[4];
    YCbCrConverter::ConvertPixel(std::uint8_t(y), std::uint8_t(cb), std::uint8_t(cr), out);
    return {out[0], out[1], out[2], out[3]};
}

TEST(YCbCrConverterTest, PixelsOfTheTables)
{
    struct Case {
        int y, cb, cr;
        Pixel bgra;
    };
    const Case cases[] = {
        {16, 128, 128, {0, 0, 0, 255}},      // black
        {235, 128, 128, {254, 254, 254, 255}}, // 16315 >> 6
        {255, 128, 128, {255, 255, 255, 255}}, // luma saturates
        {0, 128, 128, {0, 0, 0, 255}},         // below black clamps at 0
        {81, 90, 240, {0, 0, 254, 255}},       // strong red: blue clamps, red from Cr
        {128, 255, 128, {255, 80, 130, 255}},  // Cb pushes blue, pulls green
    };
    for (const Case& c : cases)
        EXPECT_EQ(Convert(c.y, c.cb, c.cr), c.bgra) << c.y << "," << c.cb << "," << c.cr;
}

TEST(YCbCrConverterTest, ChromaIsSharedByTwoPixelsAndTwoRows)
{
    // A 3 x 3 frame: chroma 2 x 2; the odd last column and row use the last chroma sample.
    const std::vector<std::uint8_t> luma = {100, 100, 100, 100, 100, 100, 100, 100, 100};
    const std::vector<std::uint8_t> cb = {128, 255, 0, 128};
    const std::vector<std::uint8_t> cr = {128, 128, 128, 128};
    const YCbCrPlane planes[3] = {{3, 3, 3, luma.data()}, {2, 2, 2, cb.data()}, {2, 2, 2, cr.data()}};
    std::vector<std::uint8_t> out(3 * 3 * 4);
    YCbCrConverter::ConvertFrame(planes, 3, 3, out.data());
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &out[(y * 3 + x) * 4];
        return Pixel{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(0, 0), Convert(100, 128, 128));
    EXPECT_EQ(at(1, 1), Convert(100, 128, 128));
    EXPECT_EQ(at(2, 0), Convert(100, 255, 128));
    EXPECT_EQ(at(2, 1), Convert(100, 255, 128));
    EXPECT_EQ(at(0, 2), Convert(100, 0, 128));
    EXPECT_EQ(at(2, 2), Convert(100, 128, 128));
}

} // namespace
} // namespace Kavra::Media
