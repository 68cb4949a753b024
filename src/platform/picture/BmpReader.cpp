/*
 * Decodes BMP files into RGBA pictures with the top row first. ReadBmp has ReadHeaders fill a
 * Layout with the sides, depth, masks and palette, then checks the sides and the amount of pixel
 * data before it allocates. After that each file row goes through DecodeRow, which needs only the
 * Layout, and is stored at its place from the top. A last step decides whether the alpha of a
 * plain 32-bit file is real.
 */
#include "platform/picture/BmpReader.h"

#include "platform/ByteReader.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace platform::picture {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kLargestHeaderBytes = 124;

// Other values, run-length coding among them, fail the format check in ReadHeaders.
enum Compression : std::uint32_t { kPlain = 0, kBitFields = 3, kAlphaBitFields = 6 };

struct Masks {
    std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

// Filled once by ReadHeaders and only read afterwards. Up to 8 bits per pixel DecodeRow uses the
// palette; above that it uses the masks.
struct Layout {
    std::uint32_t width = 0, height = 0;
    bool topDown = false;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = kPlain;
    Masks masks;
    std::array<std::array<std::uint8_t, 4>, 256> palette{}; // R, G, B, A; unused entries opaque black
};

// The masks a plain file of this depth implies; 32-bit plain files carry alpha in the top
// byte, used unless the whole picture leaves it zero.
Masks PlainMasks(std::uint16_t bitCount)
{
    if (bitCount == 16)
        return {0x7C00, 0x03E0, 0x001F, 0};
    return {0xFF0000, 0xFF00, 0xFF, bitCount == 32 ? 0xFF000000u : 0};
}

bool ReadPalette(ByteReader& in, Layout& layout, std::uint32_t coloursUsed, std::size_t entryBytes)
{
    for (auto& entry : layout.palette)
        entry = {0, 0, 0, 255};
    // A stored count of 0 means the full palette for the depth, for example 16 entries at 4 bits.
    // A core header has no such field and so always takes this path.
    const std::uint32_t count = coloursUsed ? coloursUsed : 1u << layout.bitCount;
    // Keeps the loop below inside the 256-entry array.
    if (count > layout.palette.size())
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Entries are stored blue first. Core headers use three bytes per entry, later ones a
        // fourth that is read and ignored.
        const std::uint8_t blue = in.U8(), green = in.U8(), red = in.U8();
        if (entryBytes == 4)
            in.U8();
        layout.palette[i] = {red, green, blue, 255};
    }
    return in.Ok();
}

// Reads both headers and the palette; the reader is left wherever the palette ended.
bool ReadHeaders(ByteReader& in, Layout& layout, std::uint32_t& dataOffset)
{
    in.Skip(10); // magic, file size, reserved
    dataOffset = in.U32();
    const std::uint32_t headerBytes = in.U32();
    // Accepts the 12-byte core header or any length from 40 to 124; the branches below rely on
    // this split.
    if (!in.Ok() || (headerBytes != kCoreHeaderBytes && (headerBytes < kInfoHeaderBytes || headerBytes > kLargestHeaderBytes)))
        return false;
    std::int64_t height = 0;
    std::uint32_t coloursUsed = 0;
    if (headerBytes == kCoreHeaderBytes) {
        layout.width = in.U16();
        height = in.U16();
        in.U16(); // planes
        layout.bitCount = in.U16();
    } else {
        const std::int32_t width = in.I32();
        height = in.I32();
        in.U16(); // planes
        layout.bitCount = in.U16();
        layout.compression = in.U32();
        in.Skip(12); // image size, resolution
        coloursUsed = in.U32();
        in.U32(); // important colours
        if (width <= 0)
            return false;
        layout.width = std::uint32_t(width);
    }
    // A negative height marks rows stored from the top down. Core heights are unsigned, so those
    // files are always bottom-up.
    layout.topDown = height < 0;
    // The height is held in 64 bits, so even the lowest 32-bit value can be negated without
    // overflow.
    layout.height = std::uint32_t(std::llabs(height) > 0xFFFFFFFFll ? 0 : std::llabs(height));

    const bool paletted = layout.bitCount == 1 || layout.bitCount == 4 || layout.bitCount == 8;
    const bool direct = layout.bitCount == 16 || layout.bitCount == 24 || layout.bitCount == 32;
    const bool masked = layout.compression == kBitFields || layout.compression == kAlphaBitFields;
    // Three combinations pass: plain with a palette, plain with direct colour, and bit masks at 16
    // or 32 bits.
    if (!(paletted && layout.compression == kPlain) && !(direct && layout.compression == kPlain) &&
        !(masked && (layout.bitCount == 16 || layout.bitCount == 32)))
        return false;

    layout.masks = PlainMasks(layout.bitCount);
    if (masked) {
        // The masks follow a 40-byte header, or sit inside every longer one at the same place.
        layout.masks = {in.U32(), in.U32(), in.U32(), 0};
        // An alpha mask ends at byte 56 of the header, so shorter headers have one only when the
        // compression value says so. Otherwise it stays 0 and the picture is opaque.
        if (layout.compression == kAlphaBitFields || headerBytes >= 56)
            layout.masks.alpha = in.U32();
    }
    // Moves past the whole header, however many of its fields were read, to where a palette
    // begins. Masks behind a 40-byte header add 12 or 16 bytes, for example 14 + 40 + 12 = 66.
    in.Seek(kFileHeaderBytes + headerBytes + (masked && headerBytes == kInfoHeaderBytes ? 12 : 0) +
            (layout.compression == kAlphaBitFields && headerBytes == kInfoHeaderBytes ? 4 : 0));
    if (paletted && !ReadPalette(in, layout, coloursUsed, headerBytes == kCoreHeaderBytes ? 3 : 4))
        return false;
    return in.Ok();
}

std::uint32_t ReadLittleEndian(const std::uint8_t* p, std::size_t bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        value |= std::uint32_t(p[i]) << (8 * i);
    return value;
}

void DecodeRow(const Layout& layout, const std::uint8_t* row, std::uint8_t* out)
{
    for (std::uint32_t x = 0; x < layout.width; ++x, out += 4) {
        if (layout.bitCount <= 8) {
            const std::uint32_t bit = x * layout.bitCount;
            // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 3 starts at
            // bit 12, which is byte 1 with a shift of 8 - 4 - 4 = 0, the low half.
            const std::uint32_t index = (row[bit / 8] >> (8 - layout.bitCount - bit % 8)) & ((1u << layout.bitCount) - 1);
            const auto& colour = layout.palette[index];
            std::copy(colour.begin(), colour.end(), out);
            continue;
        }
        const std::size_t pixelBytes = layout.bitCount / 8;
        // Pixels are little-endian, so the 24-bit bytes 10 20 30 become 0x302010, with blue lowest
        // as PlainMasks expects.
        const std::uint32_t pixel = ReadLittleEndian(row + x * pixelBytes, pixelBytes);
        out[0] = MaskedChannel(pixel, layout.masks.red, 0);
        out[1] = MaskedChannel(pixel, layout.masks.green, 0);
        out[2] = MaskedChannel(pixel, layout.masks.blue, 0);
        // Without an alpha mask the pixel is opaque.
        out[3] = MaskedChannel(pixel, layout.masks.alpha, 255);
    }
}

} // namespace

bool LooksLikeBmp(const std::uint8_t* bytes, std::size_t size)
{
    return size >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

std::optional<Picture> ReadBmp(const std::uint8_t* bytes, std::size_t size)
{
    if (!LooksLikeBmp(bytes, size))
        return std::nullopt;
    ByteReader in(bytes, size);
    Layout layout;
    std::uint32_t dataOffset = 0;
    // The size check also rules out a height of 0, which would wrap the height - 1 below.
    if (!ReadHeaders(in, layout, dataOffset) || !PictureSizeAllowed(layout.width, layout.height))
        return std::nullopt;

    // Rows are padded to four bytes; the last row's padding may be missing.
    const std::size_t rowBytes = (std::size_t(layout.width) * layout.bitCount + 7) / 8;
    // A 5-pixel row at 24 bits has 15 bytes and a stride of 16. Three such rows need at least 2 *
    // 16 + 15 = 47 bytes.
    const std::size_t stride = (rowBytes + 3) / 4 * 4;
    if (!in.Seek(dataOffset) || !in.Has(stride * (layout.height - 1) + rowBytes))
        return std::nullopt;

    Picture picture{layout.width, layout.height, std::vector<std::uint8_t>(std::size_t(layout.width) * layout.height * 4)};
    std::vector<std::uint8_t> row(rowBytes);
    for (std::uint32_t y = 0; y < layout.height; ++y) {
        in.Bytes(row.data(), rowBytes);
        // The last row's padding was not required by the check above, so it is not skipped either.
        if (y + 1 < layout.height)
            in.Skip(stride - rowBytes);
        // In a bottom-up file of 3 rows, the first row read goes to row 2.
        const std::uint32_t target = layout.topDown ? y : layout.height - 1 - y;
        DecodeRow(layout, row.data(), &picture.rgba[std::size_t(target) * layout.width * 4]);
    }
    if (!in.Ok())
        return std::nullopt;
    // Only plain 32-bit files get here, since the other plain depths have no alpha mask. Many
    // leave the top byte unused, and taking an all-zero alpha literally would make the picture
    // invisible.
    if (layout.masks.alpha != 0 && layout.compression == kPlain) {
        bool anyAlpha = false;
        for (std::size_t i = 3; i < picture.rgba.size() && !anyAlpha; i += 4)
            anyAlpha = picture.rgba[i] != 0;
        // Runs over the whole picture or not at all, because anyAlpha no longer changes here.
        for (std::size_t i = 3; i < picture.rgba.size() && !anyAlpha; i += 4)
            picture.rgba[i] = 255;
    }
    return picture;
}

} // namespace platform::picture
