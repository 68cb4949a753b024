// Converts a full 1280 x 720 4:2:0 movie frame to B, G, R, A with the table converter and
// reports the milliseconds per frame (a 30-frames-a-second movie has 33 ms per frame for
// decoding and converting together).

#include "engine/media/YCbCrConverter.h"
#include "support/BenchReport.h"

#include <ctime>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kFrames = 200;

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace

int main()
{
    std::vector<std::uint8_t> luma(std::size_t(kWidth) * kHeight), cb(std::size_t(kWidth / 2) * (kHeight / 2)),
        cr(cb.size());
    for (std::size_t i = 0; i < luma.size(); ++i)
        luma[i] = std::uint8_t(i * 7);
    for (std::size_t i = 0; i < cb.size(); ++i) {
        cb[i] = std::uint8_t(i * 3);
        cr[i] = std::uint8_t(i * 5);
    }
    const Kavra::Media::YCbCrPlane planes[3] = {{kWidth, kHeight, kWidth, luma.data()},
                                                {kWidth / 2, kHeight / 2, kWidth / 2, cb.data()},
                                                {kWidth / 2, kHeight / 2, kWidth / 2, cr.data()}};
    std::vector<std::uint8_t> out(std::size_t(kWidth) * kHeight * 4);
    unsigned checksum = 0;
    const double start = CpuSeconds();
    for (int frame = 0; frame < kFrames; ++frame) {
        Kavra::Media::YCbCrConverter::ConvertFrame(planes, 0, 0, kWidth, kHeight, out.data());
        checksum += out[std::size_t(frame) * 997 % out.size()];
    }
    const double seconds = CpuSeconds() - start;
    bench::Report("movie_convert_1280x720", seconds * 1000.0 / kFrames, "ms/frame");
    return checksum == 0xFFFFFFFFu; // keeps the work from being optimised away
}
