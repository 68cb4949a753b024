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

/// The chroma part of a pixel: the Cb and Cr entries added (they never leave 16 bits).
struct Chroma {
    int c[4];
};

Chroma ChromaOf(const Tables& t, std::uint8_t cb, std::uint8_t cr)
{
    return {{t.cb[cb][0] + t.cr[cr][0], t.cb[cb][1] + t.cr[cr][1], t.cb[cb][2] + t.cr[cr][2], t.cb[cb][3] + t.cr[cr][3]}};
}

std::uint8_t Channel(int sum) { return std::uint8_t(std::clamp(sum >> kFractionBits, 0, 255)); }

// Adding the luma with 16-bit saturation before the shift gives the same bytes as adding
// in 32 bits: a saturated sum shifts to 511 or to a negative value, which clamp alike.
void Convert(const Tables& t, std::uint8_t y, const Chroma& chroma, std::uint8_t* out)
{
    const auto& luma = t.luma[y];
    out[0] = Channel(chroma.c[0] + luma[0]);
    out[1] = Channel(chroma.c[1] + luma[1]);
    out[2] = Channel(chroma.c[2] + luma[2]);
    out[3] = Channel(chroma.c[3] + luma[3]);
}

} // namespace

void YCbCrConverter::ConvertPixel(std::uint8_t y, std::uint8_t cb, std::uint8_t cr, std::uint8_t out[4])
{
    const Tables& tables = GetTables();
    Convert(tables, y, ChromaOf(tables, cb, cr), out);
}

void YCbCrConverter::ConvertFrame(const YCbCrPlane planes[3], int left, int top, int width, int height,
                                  std::uint8_t* bgra)
{
    const Tables& tables = GetTables();
    for (int row = 0; row < height; ++row) {
        const int y = top + row;
        const std::uint8_t* luma = planes[0].data + std::ptrdiff_t(y) * planes[0].stride;
        const std::uint8_t* cb = planes[1].data + std::ptrdiff_t(y / 2) * planes[1].stride;
        const std::uint8_t* cr = planes[2].data + std::ptrdiff_t(y / 2) * planes[2].stride;
        std::uint8_t* out = bgra + std::size_t(row) * width * 4;
        // Two pixels share one chroma sample; a pixel without its partner is converted alone.
        const int end = left + width;
        int x = left;
        if (x % 2 != 0 && x < end) {
            Convert(tables, luma[x], ChromaOf(tables, cb[x / 2], cr[x / 2]), out + std::ptrdiff_t(x - left) * 4);
            ++x;
        }
        for (; x + 1 < end; x += 2) {
            const Chroma chroma = ChromaOf(tables, cb[x / 2], cr[x / 2]);
            Convert(tables, luma[x], chroma, out + std::ptrdiff_t(x - left) * 4);
            Convert(tables, luma[x + 1], chroma, out + std::ptrdiff_t(x + 1 - left) * 4);
        }
        if (x < end)
            Convert(tables, luma[x], ChromaOf(tables, cb[x / 2], cr[x / 2]), out + std::ptrdiff_t(x - left) * 4);
    }
}

} // namespace Kavra::Media
