/*
 * Decodes the first image of a DDS file to RGBA. ReadDds reads the header fields at their fixed
 * offsets, checks them, and sends the pixel data to DecodeBlocks for DXT-compressed files or to
 * DecodePlain for formats described by bit masks. Both compare the data size with the bytes left
 * before they allocate. For blocks, colours are decoded first and alpha is written over them, 16
 * texels at a time.
 */
#include "platform/picture/DdsReader.h"

#include "platform/ByteReader.h"

#include <array>
#include <bit>
#include <cstring>

namespace platform::picture {
namespace {

constexpr std::size_t kHeaderSize = 128;      // magic + 124-byte header
constexpr std::size_t kPixelFormatOffset = 76; // the pixel format's own size field
constexpr std::uint32_t kPixelFormatAlpha = 0x1;
constexpr std::uint32_t kPixelFormatAlphaOnly = 0x2;
constexpr std::uint32_t kPixelFormatFourCC = 0x4;
constexpr std::uint32_t kPixelFormatRgb = 0x40;
constexpr std::uint32_t kPixelFormatLuminance = 0x20000;

// Packs the letters in the order a little-endian read delivers them, so DXT1 gives 0x31545844. The
// casts through uint8_t keep a negative char from spreading its sign bits.
constexpr std::uint32_t FourCC(char a, char b, char c, char d)
{
    return std::uint32_t(std::uint8_t(a)) | std::uint32_t(std::uint8_t(b)) << 8 |
           std::uint32_t(std::uint8_t(c)) << 16 | std::uint32_t(std::uint8_t(d)) << 24;
}

struct DdsReaderHeader {
    std::uint32_t width, height;
    std::uint32_t formatFlags, fourCC, bitCount;
    std::array<std::uint32_t, 4> masks; // red, green, blue, alpha
};

using DdsReaderRgba = std::array<std::uint8_t, 4>;

DdsReaderRgba Expand565(std::uint16_t c)
{
    // The top bits are repeated at the bottom so that the range reaches both ends: a 5-bit 31
    // becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
    const std::uint8_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return {std::uint8_t(r << 3 | r >> 2), std::uint8_t(g << 2 | g >> 4),
            std::uint8_t(b << 3 | b >> 2), 255};
}

DdsReaderRgba Mix(const DdsReaderRgba& a, const DdsReaderRgba& b, int weightA, int weightB, int total)
{
    DdsReaderRgba out{};
    // The weights add up to total, so each result stays between its two inputs; 255 and 0 mixed
    // 2:1 give 170.
    for (int i = 0; i < 3; ++i)
        out[i] = std::uint8_t((a[i] * weightA + b[i] * weightB) / total);
    out[3] = 255;
    return out;
}

// Colours of one block; the three-colour mode with transparent black only where DXT1 allows it.
std::array<DdsReaderRgba, 4> ColourPalette(std::uint16_t c0, std::uint16_t c1, bool allowThreeColour)
{
    std::array<DdsReaderRgba, 4> palette{Expand565(c0), Expand565(c1)};
    // The order of the two raw endpoints selects the mode. In DXT1, c0 <= c1, equality included,
    // gives one midpoint and a transparent entry; DXT3 and DXT5 use four colours whatever the
    // order.
    if (c0 > c1 || !allowThreeColour) {
        palette[2] = Mix(palette[0], palette[1], 2, 1, 3);
        palette[3] = Mix(palette[0], palette[1], 1, 2, 3);
    } else {
        palette[2] = Mix(palette[0], palette[1], 1, 1, 2);
        palette[3] = {0, 0, 0, 0};
    }
    return palette;
}

// Reads two 16-bit endpoints and then 32 bits of indices, two per texel from the lowest bits up.
// Texel 5, the second of the second row, uses bits 10 and 11. It overwrites alpha too, so the
// alpha decoders have to run after it.
void DecodeColourBlock(const std::uint8_t* block, bool allowThreeColour, DdsReaderRgba (&texels)[16])
{
    ByteReader in(block, 8);
    const std::uint16_t c0 = in.U16(), c1 = in.U16();
    const auto palette = ColourPalette(c0, c1, allowThreeColour);
    const std::uint32_t indices = in.U32();
    for (int i = 0; i < 16; ++i)
        texels[i] = palette[(indices >> (2 * i)) & 3];
}

void DecodeExplicitAlpha(const std::uint8_t* block, DdsReaderRgba (&texels)[16])
{
    for (int i = 0; i < 16; ++i) {
        // Two texels share a byte, the even one in the low half; texel 3 takes the high half of
        // byte 1.
        const std::uint8_t nibble = (block[i / 2] >> ((i & 1) * 4)) & 15;
        // Multiplying by 17 spreads 0..15 evenly over 0..255: 8 gives 136 and 15 gives 255.
        texels[i][3] = std::uint8_t(nibble * 17);
    }
}

void DecodeInterpolatedAlpha(const std::uint8_t* block, DdsReaderRgba (&texels)[16])
{
    const int a0 = block[0], a1 = block[1];
    std::array<int, 8> alphas{a0, a1};
    // As with colours, the endpoint order picks the mode. With a0 > a1 there are six steps between
    // them: 70 and 0 give 60, 50, 40, 30, 20, 10. Otherwise there are four steps, so 0 and 100
    // give 20, 40, 60, 80, and the last two entries are fixed at 0 and 255.
    if (a0 > a1) {
        for (int i = 1; i < 7; ++i)
            alphas[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        for (int i = 1; i < 5; ++i)
            alphas[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
    // Sixteen 3-bit indices fill 48 bits and cross byte borders, so they are gathered into one
    // integer first.
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= std::uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i)
        texels[i][3] = std::uint8_t(alphas[(bits >> (3 * i)) & 7]);
}

// A Dxt1 block is 8 bytes of colour; the other two kinds put 8 bytes of alpha in front of it.
enum class BlockKind { Dxt1, Dxt3, Dxt5 };

std::optional<Picture> DecodeBlocks(const DdsReaderHeader& header, BlockKind kind, ByteReader& in)
{
    // Partial blocks at the edges are stored whole: a 5 x 5 picture takes 2 x 2 blocks, which is
    // 32 bytes as DXT1 and 64 otherwise.
    const std::uint32_t blocksWide = (header.width + 3) / 4, blocksHigh = (header.height + 3) / 4;
    const std::size_t blockBytes = kind == BlockKind::Dxt1 ? 8 : 16;
    if (std::size_t(blocksWide) * blocksHigh * blockBytes > in.Remaining())
        return std::nullopt;
    Picture picture{header.width, header.height,
                    std::vector<std::uint8_t>(std::size_t(header.width) * header.height * 4)};
    for (std::uint32_t by = 0; by < blocksHigh; ++by) {
        for (std::uint32_t bx = 0; bx < blocksWide; ++bx) {
            std::uint8_t block[16];
            if (!in.Bytes(block, blockBytes))
                return std::nullopt;
            DdsReaderRgba texels[16];
            if (kind == BlockKind::Dxt1) {
                DecodeColourBlock(block, true, texels);
            } else {
                DecodeColourBlock(block + 8, false, texels);
                if (kind == BlockKind::Dxt3)
                    DecodeExplicitAlpha(block, texels);
                else
                    DecodeInterpolatedAlpha(block, texels);
            }
            for (int i = 0; i < 16; ++i) {
                const std::uint32_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                // Drops the texels of edge blocks that lie outside the picture.
                if (x < header.width && y < header.height)
                    std::memcpy(&picture.rgba[(std::size_t(y) * header.width + x) * 4], texels[i].data(), 4);
            }
        }
    }
    return picture;
}

/// Where one channel lies in a pixel, worked out once per picture: its bits shifted down and
/// scaled to 0..255, or the fallback when the format has no such channel.
struct ChannelLayout {
    int shift = 0;
    std::uint32_t maximum = 0; // 0: no channel
    std::uint8_t fallback = 0;

    // A mask of 0xF800 gives shift 11 and maximum 31, so stored bits of 16 become 16 * 255 / 31 =
    // 131.
    ChannelLayout(std::uint32_t mask, std::uint8_t fallbackValue) : fallback(fallbackValue)
    {
        if (mask) {
            shift = std::countr_zero(mask);
            maximum = mask >> shift;
        }
    }
    std::uint8_t Of(std::uint32_t pixel) const
    {
        if (!maximum)
            return fallback;
        const std::uint32_t bits = (pixel >> shift) & maximum;
        // 8-bit channels, the usual case, need no scaling.
        return std::uint8_t(maximum == 255 ? bits : std::uint64_t(bits) * 255u / maximum);
    }
};

std::optional<Picture> DecodePlain(const DdsReaderHeader& header, ByteReader& in)
{
    // Only whole-byte pixels of 1 to 4 bytes pass, so each one fits the 32-bit value built below.
    if (header.bitCount == 0 || header.bitCount > 32 || header.bitCount % 8 != 0)
        return std::nullopt;
    const std::size_t pixelBytes = header.bitCount / 8;
    const std::size_t pixels = std::size_t(header.width) * header.height;
    if (pixels * pixelBytes > in.Remaining())
        return std::nullopt;
    const bool luminance = header.formatFlags & kPixelFormatLuminance;
    const bool alphaOnly = header.formatFlags & kPixelFormatAlphaOnly;
    // The alpha mask counts only when a flag announces alpha; otherwise the picture is opaque
    // whatever the field holds.
    const std::uint32_t alphaMask =
        (header.formatFlags & (kPixelFormatAlpha | kPixelFormatAlphaOnly)) ? header.masks[3] : 0;
    // Alpha-only pictures are white; luminance pictures take their grey from the red mask.
    const ChannelLayout red(alphaOnly ? 0 : header.masks[0], alphaOnly ? 255 : 0);
    const ChannelLayout green(alphaOnly ? 0 : luminance ? header.masks[0] : header.masks[1], alphaOnly ? 255 : 0);
    const ChannelLayout blue(alphaOnly ? 0 : luminance ? header.masks[0] : header.masks[2], alphaOnly ? 255 : 0);
    const ChannelLayout alpha(alphaMask, 255);
    Picture picture{header.width, header.height, std::vector<std::uint8_t>(pixels * 4)};
    // The loop reads through a raw pointer without further checks, relying on the size comparison
    // above. The reader itself is moved on afterwards.
    const std::uint8_t* source = in.Current();
    std::uint8_t* out = picture.rgba.data();
    for (std::size_t i = 0; i < pixels; ++i, source += pixelBytes, out += 4) {
        std::uint32_t pixel = 0;
        for (std::size_t b = 0; b < pixelBytes; ++b)
            pixel |= std::uint32_t(source[b]) << (8 * b);
        out[0] = red.Of(pixel);
        out[1] = green.Of(pixel);
        out[2] = blue.Of(pixel);
        out[3] = alpha.Of(pixel);
    }
    in.Skip(pixels * pixelBytes);
    return picture;
}

} // namespace

bool LooksLikeDds(const std::uint8_t* bytes, std::size_t size)
{
    return size >= 4 && std::memcmp(bytes, "DDS ", 4) == 0;
}

std::optional<Picture> ReadDds(const std::uint8_t* bytes, std::size_t size)
{
    if (!LooksLikeDds(bytes, size))
        return std::nullopt;
    ByteReader in(bytes, size);
    in.Skip(4);
    const std::uint32_t headerSize = in.U32();
    DdsReaderHeader header{};
    in.Skip(4); // flags
    // Height comes before width in the file.
    header.height = in.U32();
    header.width = in.U32();
    // Jumps over the fields in between and over the pixel format's own size field.
    in.Seek(kPixelFormatOffset + 4);
    header.formatFlags = in.U32();
    header.fourCC = in.U32();
    header.bitCount = in.U32();
    for (auto& mask : header.masks)
        mask = in.U32();
    in.Seek(kHeaderSize);
    // One check covers all the reads above, so nothing taken from the header is used before this
    // line.
    if (!in.Ok() || headerSize != 124 || !PictureSizeAllowed(header.width, header.height))
        return std::nullopt;

    std::optional<Picture> picture;
    // The FourCC flag takes precedence over the other format flags. An unknown code, or no known
    // flag at all, leaves the result empty.
    if (header.formatFlags & kPixelFormatFourCC) {
        if (header.fourCC == FourCC('D', 'X', 'T', '1'))
            picture = DecodeBlocks(header, BlockKind::Dxt1, in);
        else if (header.fourCC == FourCC('D', 'X', 'T', '3'))
            picture = DecodeBlocks(header, BlockKind::Dxt3, in);
        else if (header.fourCC == FourCC('D', 'X', 'T', '5'))
            picture = DecodeBlocks(header, BlockKind::Dxt5, in);
    } else if (header.formatFlags & (kPixelFormatRgb | kPixelFormatLuminance | kPixelFormatAlphaOnly)) {
        picture = DecodePlain(header, in);
    }
    return picture;
}

} // namespace platform::picture
