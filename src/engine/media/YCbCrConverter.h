#pragma once
// Converts 4:2:0 video frames (luma plus two half-resolution chroma planes) to B, G, R, A
// bytes with three 256-entry fixed-point tables and saturating 16-bit sums.

#include <cstdint>

namespace Kavra::Media {

/// One plane of a decoded frame; stride may be negative (rows stored bottom up).
struct YCbCrPlane {
    int width = 0;
    int height = 0;
    int stride = 0;
    const std::uint8_t* data = nullptr;
};

class YCbCrConverter {
public:
    /// B, G, R, A of one pixel; A is always 255.
    static void ConvertPixel(std::uint8_t y, std::uint8_t cb, std::uint8_t cr, std::uint8_t out[4]);
    /// The picture of width x height pixels whose top-left luma sample is (left, top) into rows
    /// of width x 4 bytes, top row first. Luma sample (x, y) takes chroma sample (x / 2, y / 2);
    /// the planes must cover the picture.
    static void ConvertFrame(const YCbCrPlane planes[3], int left, int top, int width, int height,
                             std::uint8_t* bgra);
};

} // namespace Kavra::Media
