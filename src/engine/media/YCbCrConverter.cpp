#include "engine/media/YCbCrConverter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kavra::Media {

namespace {

/// B, G, R, A contributions of one input value, in 1/64 units.
using TableEntry = std::array<std::int16_t, 4>;
using Table = std::array<TableEntry, 256>;

constexpr int kFractionBits = 6;
constexpr double kScale = 1 << kFractionBits;
/// Adds up to 255 after the shift: the alpha channel rides on the Cb table.
constexpr std::int16_t kOpaqueAlpha = 16383;

std::int16_t Entry(double coefficient, int value, int offset)
{
    return std::int16_t(std::trunc(kScale * coefficient * (value - offset) + 0.5));
}

struct Tables {
    Table luma, cb, cr;
    Tables()
    {
        for (int x = 0; x < 256; ++x) {
            const std::int16_t y = Entry(1.164, x, 16);
            luma[x] = {y, y, y, 0};
            cb[x] = {Entry(2.018, x, 128), Entry(-0.391, x, 128), 0, kOpaqueAlpha};
            cr[x] = {0, Entry(-0.813, x, 128), Entry(1.596, x, 128), 0};
        }
    }
};

const Tables& GetTables()
{
    static const Tables tables;
    return tables;
}

std::int16_t AddSaturated(std::int16_t a, std::int16_t b)
{
    return std::int16_t(std::clamp(int(a) + int(b), -32768, 32767));
}

void Convert(const Tables& t, std::uint8_t y, std::uint8_t cb, std::uint8_t cr, std::uint8_t* out)
{
    for (int c = 0; c < 4; ++c) {
        const std::int16_t sum = AddSaturated(AddSaturated(t.cb[cb][c], t.cr[cr][c]), t.luma[y][c]);
        out[c] = std::uint8_t(std::clamp(sum >> kFractionBits, 0, 255));
    }
}

} // namespace

void YCbCrConverter::ConvertPixel(std::uint8_t y, std::uint8_t cb, std::uint8_t cr, std::uint8_t out[4])
{
    Convert(GetTables(), y, cb, cr, out);
}

void YCbCrConverter::ConvertFrame(const YCbCrPlane planes[3], int width, int height, std::uint8_t* bgra)
{
    const Tables& tables = GetTables();
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* luma = planes[0].data + std::ptrdiff_t(row) * planes[0].stride;
        const std::uint8_t* cb = planes[1].data + std::ptrdiff_t(row / 2) * planes[1].stride;
        const std::uint8_t* cr = planes[2].data + std::ptrdiff_t(row / 2) * planes[2].stride;
        std::uint8_t* out = bgra + std::size_t(row) * width * 4;
        // Two pixels share one chroma sample; an odd last pixel is converted alone.
        for (int x = 0; x < width; ++x)
            Convert(tables, luma[x], cb[x / 2], cr[x / 2], out + std::size_t(x) * 4);
    }
}

} // namespace Kavra::Media
