// The fixed-point colour conversion of movie frames.

#include "engine/media/YCbCrConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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

/// The conversion as written out: entries trunc(64 c (x - o) + 0.5), Cb + Cr then luma
/// added with 16-bit saturation, an arithmetic shift by 6 and a clamp to a byte.
Pixel Reference(int y, int cb, int cr)
{
    auto entry = [](double c, int x, int o) { return int(std::trunc(64 * c * (x - o) + 0.5)); };
    auto add = [](int a, int b) { return std::clamp(a + b, -32768, 32767); };
    const int luma[4] = {entry(1.164, y, 16), entry(1.164, y, 16), entry(1.164, y, 16), 0};
    const int blue[4] = {entry(2.018, cb, 128), entry(-0.391, cb, 128), 0, 16383};
    const int red[4] = {0, entry(-0.813, cr, 128), entry(1.596, cr, 128), 0};
    Pixel out{};
    for (int c = 0; c < 4; ++c)
        out[c] = std::clamp(add(add(blue[c], red[c]), luma[c]) >> 6, 0, 255);
    return out;
}

TEST(YCbCrConverterTest, EveryInputMatchesTheWrittenOutConversion)
{
    for (int y = 0; y < 256; ++y)
        for (int cb = 0; cb < 256; ++cb)
            for (int cr = y % 3; cr < 256; cr += 3)
                ASSERT_EQ(Convert(y, cb, cr), Reference(y, cb, cr)) << y << "," << cb << "," << cr;
}

TEST(YCbCrConverterTest, ChromaIsSharedByTwoPixelsAndTwoRows)
{
    // A 3 x 3 frame: chroma 2 x 2; the odd last column and row use the last chroma sample.
    const std::vector<std::uint8_t> luma = {100, 100, 100, 100, 100, 100, 100, 100, 100};
    const std::vector<std::uint8_t> cb = {128, 255, 0, 128};
    const std::vector<std::uint8_t> cr = {128, 128, 128, 128};
    const YCbCrPlane planes[3] = {{3, 3, 3, luma.data()}, {2, 2, 2, cb.data()}, {2, 2, 2, cr.data()}};
    std::vector<std::uint8_t> out(3 * 3 * 4);
    YCbCrConverter::ConvertFrame(planes, 0, 0, 3, 3, out.data());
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

TEST(YCbCrConverterTest, PictureRegionKeepsTheChromaOfTheWholeFrame)
{
    // A 4 x 4 frame whose picture is the 2 x 3 region at (1, 1): luma 10 * y + x, chroma
    // samples told apart by Cb. An odd left edge starts between two pixels of one chroma sample.
    std::vector<std::uint8_t> luma(16);
    for (int i = 0; i < 16; ++i)
        luma[std::size_t(i)] = std::uint8_t(10 * (i / 4) + i % 4 + 40);
    const std::vector<std::uint8_t> cb = {60, 90, 160, 200};
    const std::vector<std::uint8_t> cr = {128, 128, 128, 128};
    const YCbCrPlane planes[3] = {{4, 4, 4, luma.data()}, {2, 2, 2, cb.data()}, {2, 2, 2, cr.data()}};
    std::vector<std::uint8_t> out(2 * 3 * 4);
    YCbCrConverter::ConvertFrame(planes, 1, 1, 2, 3, out.data());
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &out[std::size_t(y * 2 + x) * 4];
        return Pixel{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(0, 0), Convert(51, 60, 128));  // frame (1, 1): chroma (0, 0)
    EXPECT_EQ(at(1, 0), Convert(52, 90, 128));  // frame (2, 1): chroma (1, 0)
    EXPECT_EQ(at(0, 1), Convert(61, 160, 128)); // frame (1, 2): chroma (0, 1)
    EXPECT_EQ(at(1, 2), Convert(72, 200, 128)); // frame (2, 3): chroma (1, 1)
}

} // namespace
} // namespace Kavra::Media
