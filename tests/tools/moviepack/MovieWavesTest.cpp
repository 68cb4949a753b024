// The waves the title's movies are made of: they stay between their two colours, change
// little from one frame to the next, and come back to the first frame, so a loop has no seam.

#include "moviepack/MovieEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint32_t kWidth = 64, kHeight = 32;

struct Frame {
    std::vector<std::uint8_t> luma = std::vector<std::uint8_t>(kWidth * kHeight);
    std::vector<std::uint8_t> cb = std::vector<std::uint8_t>(kWidth * kHeight / 4);
    std::vector<std::uint8_t> cr = std::vector<std::uint8_t>(kWidth * kHeight / 4);
};

Frame Draw(const moviepack::MovieSpec& spec, std::uint32_t frame)
{
    Frame out;
    moviepack::DrawWaves(spec, frame, kWidth, kHeight, out.luma.data(), out.cb.data(), out.cr.data());
    return out;
}

int LargestChange(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}

TEST(MovieWavesTest, WavesStayBetweenTheirColoursMoveCalmlyAndLoopWithoutASeam)
{
    moviepack::MovieSpec spec;
    spec.frames = 60;
    spec.colours = {{44, 151, 120}, {120, 107, 152}};
    spec.waves = true;

    const Frame first = Draw(spec, 0);
    const auto [darkest, brightest] = std::minmax_element(first.luma.begin(), first.luma.end());
    EXPECT_GE(*darkest, 44);
    EXPECT_LE(*brightest, 120);
    EXPECT_GT(*brightest - *darkest, 30) << "a wave, not a plain frame";
    for (std::uint8_t blue : first.cb)
        EXPECT_TRUE(blue >= 107 && blue <= 151);

    // GCC 12 false positive (-O2 and above): it sees the inlined copy of a frame's planes write into a block
    // of no size.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    Frame previous = first;
    for (std::uint32_t i = 1; i <= spec.frames; ++i) {
        const Frame next = Draw(spec, i);
        EXPECT_LE(LargestChange(previous.luma, next.luma), 12) << "frame " << i;
        previous = next;
    }
#pragma GCC diagnostic pop
    // One past the last frame is the first again: the loop joins up.
    EXPECT_LE(LargestChange(previous.luma, first.luma), 1);
    EXPECT_LE(LargestChange(previous.cr, first.cr), 1);
}

} // namespace
