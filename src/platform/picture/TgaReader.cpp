/*
 * Decodes a TGA file from memory in one forward pass over a ByteReader. ReadTga parses and checks
 * the header, skips the identification field, loads the colour map if there is one, unpacks the
 * pixels in file order, then places them by the origin flags in the descriptor. PixelSource turns
 * the bytes of one pixel into RGBA, so the plain and run-length paths share the same colour code.
 * Reads are not checked one by one: the reader's Ok state is tested after the header and again
 * after the pixels.
 */
#include "platform/picture/TgaReader.h"

#include "platform/ByteReader.h"

#include <algorithm>
#include <array>

namespace platform::picture {
namespace {

constexpr std::uint8_t kRunLengthBit = 8;   // image types 9, 10, 11 are 1, 2, 3 run-length encoded
// A packet stores its pixel count less one in seven bits, hence 1 to 128.
constexpr std::uint32_t kLongestPacket = 128; // pixels one run-length packet covers at most
// Descriptor bits; with neither set, the first pixel in the file is the bottom left one.
constexpr std::uint8_t kRightToLeft = 0x10, kTopToBottom = 0x20;

enum ImageKind : std::uint8_t { kColourMapped = 1, kTrueColour = 2, kGrey = 3 };

struct TgaReaderHeader {
    std::uint8_t idBytes = 0, mapType = 0, imageType = 0;
    std::uint16_t mapFirst = 0, mapLength = 0;
    std::uint8_t mapEntryBits = 0;
    std::uint16_t width = 0, height = 0;
    std::uint8_t pixelBits = 0, descriptor = 0;

    // Drops the run-length bit, so types 2 and 10 both give kTrueColour.
    ImageKind Kind() const { return ImageKind(imageType & ~kRunLengthBit); }
    bool RunLength() const { return imageType & kRunLengthBit; }
    // Rounds up to whole bytes: 15 bits take 2 bytes, 24 take 3.
    std::size_t PixelBytes() const { return (pixelBits + 7u) / 8; }
    // The low four bits of the descriptor count the alpha bits of a pixel.
    bool AlphaBit() const { return (descriptor & 0x0F) != 0; }
};

using TgaReaderRgba = std::array<std::uint8_t, 4>;

// Reads the fields in file order, so the calls cannot be rearranged. It does not report a short
// file; callers test Ok afterwards.
TgaReaderHeader ReadHeader(ByteReader& in)
{
    TgaReaderHeader h;
    h.idBytes = in.U8();
    h.mapType = in.U8();
    h.imageType = in.U8();
    h.mapFirst = in.U16();
    h.mapLength = in.U16();
    h.mapEntryBits = in.U8();
    in.Skip(4); // origin
    h.width = in.U16();
    h.height = in.U16();
    h.pixelBits = in.U8();
    h.descriptor = in.U8();
    return h;
}

bool ValidColourBits(std::uint8_t bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

// Accepts just the combinations the decoder has a branch for. Image type 0, a file without a
// picture, passes the first test but matches no case and ends at the final false.
bool HeaderHolds(const TgaReaderHeader& h)
{
    if (h.mapType > 1 || (h.imageType & ~kRunLengthBit) > kGrey)
        return false;
    switch (h.Kind()) {
    case kColourMapped:
        return h.mapType == 1 && (h.pixelBits == 8 || h.pixelBits == 16) && ValidColourBits(h.mapEntryBits);
    case kTrueColour:
        // A true-colour file may carry a colour map that its pixels do not use. ReadTga still
        // decodes the entries to get past them, so their depth has to be a known one.
        return ValidColourBits(h.pixelBits) && (h.mapType == 0 || ValidColourBits(h.mapEntryBits));
    case kGrey:
        return h.pixelBits == 8 || h.pixelBits == 16;
    }
    return false;
}

// One colour of the given depth, little-endian, blue first.
TgaReaderRgba Colour(std::uint32_t value, std::uint8_t bits, bool alphaBit)
{
    switch (bits) {
    case 15:
    case 16: {
        // Copies the top bits into the low ones so that five bits span the full range: 31 becomes
        // 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
        auto expand = [](std::uint32_t five) { return std::uint8_t(five << 3 | five >> 2); };
        // The top bit counts as alpha only at 16 bits and when the header declares alpha;
        // otherwise a file that leaves it clear would come out invisible.
        const bool opaque = bits == 15 || !alphaBit || (value & 0x8000);
        return {expand(value >> 10 & 31), expand(value >> 5 & 31), expand(value & 31), std::uint8_t(opaque ? 255 : 0)};
    }
    case 24:
        return {std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value), 255};
    default:
        // At 32 bits the fourth byte is taken as alpha whatever alphaBit says.
        return {std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value), std::uint8_t(value >> 24)};
    }
}

// Assembles a little-endian number: the bytes 0x34, 0x12 give 0x1234.
std::uint32_t ReadValue(ByteReader& in, std::size_t bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        value |= std::uint32_t(in.U8()) << (8 * i);
    return value;
}

class PixelSource {
public:
    PixelSource(const TgaReaderHeader& header, std::vector<TgaReaderRgba> map) : header_(header), map_(std::move(map)) {}

    TgaReaderRgba Read(ByteReader& in) const
    {
        const std::uint32_t value = ReadValue(in, header_.PixelBytes());
        switch (header_.Kind()) {
        case kColourMapped: {
            const std::uint32_t index = value - header_.mapFirst; // below the first entry wraps past the end
            // An index outside the map gives opaque black instead of failing the file.
            return index < map_.size() ? map_[index] : TgaReaderRgba{0, 0, 0, 255};
        }
        case kGrey: {
            const std::uint8_t grey = std::uint8_t(value);
            return {grey, grey, grey, header_.pixelBits == 16 ? std::uint8_t(value >> 8) : std::uint8_t(255)};
        }
        default:
            return Colour(value, header_.pixelBits, header_.AlphaBit());
        }
    }

private:
    // Held by reference, so the header must outlive this object.
    const TgaReaderHeader& header_;
    std::vector<TgaReaderRgba> map_;
};

// The pixels in file order; false when the bytes run out first.
bool ReadPixels(ByteReader& in, const TgaReaderHeader& header, const PixelSource& source, std::vector<TgaReaderRgba>& pixels)
{
    std::size_t done = 0;
    while (done < pixels.size() && in.Ok()) {
        if (!header.RunLength()) {
            pixels[done++] = source.Read(in);
            continue;
        }
        const std::uint8_t packet = in.U8();
        // The low seven bits hold the count less one: 0x83 repeats one colour over 4 pixels, 0x03
        // is followed by 4 separate ones. The count is cut to the space left, so a packet running
        // past the last pixel cannot write outside the vector.
        const std::size_t count = std::min<std::size_t>((packet & 0x7F) + 1u, pixels.size() - done);
        if (packet & 0x80) {
            const TgaReaderRgba colour = source.Read(in);
            std::fill_n(pixels.begin() + std::ptrdiff_t(done), count, colour);
        } else {
            for (std::size_t i = 0; i < count; ++i)
                pixels[done + i] = source.Read(in);
        }
        done += count;
    }
    return in.Ok();
}

} // namespace

// With no signature to look for, any bytes that form a plausible header pass, so formats that do
// have one should be tested first.
bool LooksLikeTga(const std::uint8_t* bytes, std::size_t size)
{
    ByteReader in(bytes, size);
    const TgaReaderHeader header = ReadHeader(in);
    return in.Ok() && HeaderHolds(header);
}

std::optional<Picture> ReadTga(const std::uint8_t* bytes, std::size_t size)
{
    ByteReader in(bytes, size);
    const TgaReaderHeader header = ReadHeader(in);
    if (!in.Ok() || !HeaderHolds(header) || !PictureSizeAllowed(header.width, header.height))
        return std::nullopt;
    in.Skip(header.idBytes);
    std::vector<TgaReaderRgba> map;
    if (header.mapType == 1) {
        const std::size_t entryBytes = (header.mapEntryBits + 7u) / 8;
        // Checked before the loop, so a short file is refused before any entry is decoded.
        if (!in.Has(std::size_t(header.mapLength) * entryBytes))
            return std::nullopt;
        map.reserve(header.mapLength);
        for (std::uint16_t i = 0; i < header.mapLength; ++i)
            map.push_back(Colour(ReadValue(in, entryBytes), header.mapEntryBits, header.AlphaBit()));
    }

    // The fewest bytes the pixels can take: every pixel once, or a full run per 128 pixels.
    const std::size_t count = std::size_t(header.width) * header.height;
    // For 300 run-length pixels of 24 bits, (300 + 127) / 128 = 3 packets of 1 + 3 bytes, so at
    // least 12 bytes. This keeps a tiny file with huge sides from causing a large allocation.
    const std::size_t fewest = header.RunLength()
                                   ? (count + kLongestPacket - 1) / kLongestPacket * (1 + header.PixelBytes())
                                   : count * header.PixelBytes();
    if (!in.Has(fewest))
        return std::nullopt;
    std::vector<TgaReaderRgba> pixels(count);
    if (!ReadPixels(in, header, PixelSource(header, std::move(map)), pixels))
        return std::nullopt;

    Picture picture{header.width, header.height, std::vector<std::uint8_t>(count * 4)};
    const bool topDown = header.descriptor & kTopToBottom, rightToLeft = header.descriptor & kRightToLeft;
    for (std::uint32_t y = 0; y < header.height; ++y) {
        // Files run bottom row first unless flagged: with height 4, file row 0 lands in picture
        // row 3.
        const std::uint32_t row = topDown ? y : header.height - 1 - y;
        for (std::uint32_t x = 0; x < header.width; ++x) {
            const std::uint32_t column = rightToLeft ? header.width - 1 - x : x;
            const TgaReaderRgba& colour = pixels[std::size_t(y) * header.width + x];
            std::copy(colour.begin(), colour.end(), &picture.rgba[(std::size_t(row) * header.width + column) * 4]);
        }
    }
    return picture;
}

} // namespace platform::picture
