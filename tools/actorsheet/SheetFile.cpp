/*
 * Turns a picture's RGBA pixels, top row first, into the bytes of a DDS or TGA file. A DDS is
 * written as DXT1 when both sides are multiples of four and each alpha is 0 or 255, and as plain
 * 32-bit pixels otherwise. For DXT1 each 4 x 4 block is reduced to its distinct 5:6:5 colours, a
 * palette is chosen from them, and two end points with sixteen 2-bit indices go out through one
 * advancing pointer. The TGA path packs each row into run-length packets.
 */
#include "actorsheet/SheetFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <span>

namespace actorsheet {
namespace {

using Rgb = std::array<int, 3>;

// Stores the value's low bytes, lowest first, into a buffer that must already reach at + bytes,
// since nothing here grows it. A width of 1024 in four bytes becomes 00 04 00 00.
void Put(Bytes& out, std::size_t at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The four-byte magic and the 124-byte header make up the 128 bytes; fields not written below stay
// zero.
Bytes DdsHeader(std::int32_t width, std::int32_t height, bool dxt1)
{
    Bytes out(128, 0);
    std::copy_n("DDS ", 4, out.begin());
    Put(out, 4, 124, 4);
    Put(out, 8, dxt1 ? 0x81007 : 0x100F, 4); // caps, height, width, pixel format; pitch or linear size
    Put(out, 12, static_cast<std::uint32_t>(height), 4);
    Put(out, 16, static_cast<std::uint32_t>(width), 4);
    // DXT1 states the size of the whole picture at half a byte per pixel (1024 x 1024 gives
    // 524288), plain pixels the length of one row (1024 * 4 = 4096).
    Put(out, 20, static_cast<std::uint32_t>(dxt1 ? width * height / 2 : width * 4), 4);
    Put(out, 76, 32, 4);
    if (dxt1) {
        Put(out, 80, 0x4, 4); // four-character code
        std::copy_n("DXT1", 4, out.begin() + 84);
    } else {
        Put(out, 80, 0x41, 4); // RGB with alpha
        Put(out, 88, 32, 4);
        // The masks apply to a little-endian 32-bit pixel, so blue is its first byte; EncodeDds
        // must write its bytes in that same order.
        Put(out, 92, 0x00FF0000, 4);
        Put(out, 96, 0x0000FF00, 4);
        Put(out, 100, 0x000000FF, 4);
        Put(out, 104, 0xFF000000, 4);
    }
    Put(out, 108, 0x1000, 4); // a texture
    return out;
}

// DXT1 as written here can only show a pixel or leave it clear, so a single alpha in between sends
// the whole picture down the uncompressed path.
bool ClearOrOpaque(const Bytes& rgba)
{
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 0 && rgba[i] != 255)
            return false;
    return true;
}

// Adding 127 before dividing by 255 rounds to the nearest step: a red of 128 gives (3968 + 127) /
// 255 = 16.
std::uint16_t To565(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[0] * 31 + 127) / 255 << 11 | (p[1] * 63 + 127) / 255 << 5 |
                                      (p[2] * 31 + 127) / 255);
}

/// The colour a 5:6:5 value reads back as, as the reader widens it.
Rgb From565(std::uint16_t c)
{
    // Repeating the top bits at the bottom spreads the steps over the full range, so 31 widens to
    // 248 | 7 = 255 and 0 stays 0.
    const int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}

Rgb Mix(const Rgb& a, const Rgb& b, int weightA, int weightB, int total)
{
    return {(a[0] * weightA + b[0] * weightB) / total, (a[1] * weightA + b[1] * weightB) / total,
            (a[2] * weightA + b[2] * weightB) / total};
}

int Distance(const Rgb& a, const Rgb& b)
{
    const int r = a[0] - b[0], g = a[1] - b[1], bl = a[2] - b[2];
    return r * r + g * g + bl * bl;
}

/// The block's colours for two end points, in the mode the order of the end points selects.
struct Palette {
    std::uint16_t c0, c1;
    std::array<Rgb, 4> colours;
    int count; // usable colours; a three-colour palette's fourth index is clear

    Palette(std::uint16_t first, std::uint16_t second) : c0(first), c1(second)
    {
        colours[0] = From565(c0);
        colours[1] = From565(c1);
        // A DXT1 reader makes this same comparison to pick the mode, so the end points' order
        // carries meaning; equal ones fall into the three-colour mode.
        if (c0 > c1) {
            colours[2] = Mix(colours[0], colours[1], 2, 1, 3);
            colours[3] = Mix(colours[0], colours[1], 1, 2, 3);
            count = 4;
        } else {
            colours[2] = Mix(colours[0], colours[1], 1, 1, 2);
            count = 3;
        }
    }
    // A tie keeps the lower index, so a palette with equal end points yields index 0. The squared
    // distance goes to error when a pointer is given.
    int Nearest(const Rgb& colour, int* error = nullptr) const
    {
        int best = 0, bestError = std::numeric_limits<int>::max();
        for (int i = 0; i < count; ++i)
            if (const int e = Distance(colour, colours[static_cast<std::size_t>(i)]); e < bestError)
                best = i, bestError = e;
        if (error)
            *error = bestError;
        return best;
    }
};

/// End points for the block's distinct colours: a clear pixel needs the three-colour order.
Palette ChoosePalette(std::span<const std::uint16_t> distinct, const std::array<Rgb, 16>& pixels,
                      const std::array<bool, 16>& clear, bool anyClear)
{
    auto ordered = [anyClear](std::uint16_t a, std::uint16_t b) {
        if (a == b)
            return Palette(a, b);
        return anyClear ? Palette(std::min(a, b), std::max(a, b)) : Palette(std::max(a, b), std::min(a, b));
    };
    // The list must hold at least one colour. With one, front and back are the same value; with
    // two, both become end points and there is nothing to search.
    if (distinct.size() <= 2)
        return ordered(distinct.front(), distinct.back());
    // A starting value only, because Palette has no default constructor; the first pair scored
    // below replaces it.
    Palette best = ordered(distinct[0], distinct[1]);
    long bestError = std::numeric_limits<long>::max();
    // Tries each pair of the block's own colours, at most 120 for sixteen of them, and sums the
    // error against the full 8-bit pixels. Clear pixels don't count, as their colour is never
    // shown.
    for (std::size_t i = 0; i < distinct.size(); ++i)
        for (std::size_t j = i + 1; j < distinct.size(); ++j) {
            const Palette palette = ordered(distinct[i], distinct[j]);
            long error = 0;
            for (std::size_t p = 0; p < 16; ++p)
                if (!clear[p]) {
                    int e = 0;
                    palette.Nearest(pixels[p], &e);
                    error += e;
                }
            if (error < bestError)
                best = palette, bestError = error;
        }
    return best;
}

// Moves the caller's pointer on, so successive calls append. It checks no bounds: EncodeDds sizes
// the buffer first.
void Write(std::uint8_t*& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        *out++ = static_cast<std::uint8_t>(value >> (8 * i));
}

/// The block of 4 x 4 pixels from (x, y), written as 8 bytes.
void EncodeBlock(const std::uint8_t* rgba, std::int32_t width, std::int32_t x, std::int32_t y, std::uint8_t*& out)
{
    // One word per pixel lets colour and alpha be compared in one step; the bytes keep their red,
    // green, blue, alpha order in memory.
    std::array<std::uint32_t, 16> words;
    for (std::int32_t row = 0; row < 4; ++row)
        std::memcpy(&words[static_cast<std::size_t>(row) * 4],
                    rgba + (static_cast<std::size_t>(y + row) * width + x) * 4, 16);
    // Most blocks of a sheet are clear or of one colour.
    const bool uniform = std::all_of(words.begin(), words.end(), [&words](std::uint32_t w) { return w == words[0]; });
    const auto* first = reinterpret_cast<const std::uint8_t*>(&words[0]);
    if (uniform && first[3] < 128) {
        Write(out, 0, 4); // equal end points: the three-colour order, index 3 clear
        Write(out, 0xFFFFFFFF, 4);
        return;
    }
    if (uniform) {
        const std::uint16_t c = To565(first);
        Write(out, c, 2); // equal end points, every index 0
        Write(out, c, 2);
        Write(out, 0, 4);
        return;
    }
    std::array<Rgb, 16> pixels{};
    std::array<bool, 16> clear{};
    std::array<std::uint16_t, 16> distinct{};
    std::size_t distinctCount = 0;
    bool anyClear = false;
    for (std::size_t i = 0; i < 16; ++i) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&words[i]);
        clear[i] = p[3] < 128;
        anyClear = anyClear || clear[i];
        if (clear[i])
            continue;
        const std::uint16_t c = To565(p);
        pixels[i] = {p[0], p[1], p[2]};
        // Duplicates are judged after the reduction to 5:6:5, so close shades that round alike
        // take one place in the list.
        if (std::find(distinct.begin(), distinct.begin() + distinctCount, c) == distinct.begin() + distinctCount)
            distinct[distinctCount++] = c;
    }
    // Reached when all pixels are clear but their hidden colours differ, which the uniform test
    // above doesn't catch.
    if (distinctCount == 0) {
        Write(out, 0, 4); // equal end points: the three-colour order, index 3 clear
        Write(out, 0xFFFFFFFF, 4);
        return;
    }
    const Palette palette = ChoosePalette({distinct.data(), distinctCount}, pixels, clear, anyClear);
    std::uint32_t indices = 0;
    // Two bits per pixel, the first pixel lowest: pixel 5 sits in bits 10 and 11. Index 3 means
    // clear here because anyClear made ChoosePalette use the three-colour order.
    for (std::size_t i = 0; i < 16; ++i)
        indices |= static_cast<std::uint32_t>(clear[i] ? 3 : palette.Nearest(pixels[i])) << (2 * i);
    Write(out, palette.c0, 2);
    Write(out, palette.c1, 2);
    Write(out, indices, 4);
}

Bytes EncodeDds(const Bytes& rgba, std::int32_t width, std::int32_t height)
{
    // Blocks need whole 4 x 4 squares, as every sheet texture has.
    const bool dxt1 = width % 4 == 0 && height % 4 == 0 && ClearOrOpaque(rgba);
    Bytes out = DdsHeader(width, height, dxt1);
    if (dxt1) {
        const std::size_t header = out.size();
        out.resize(header + static_cast<std::size_t>(width) * height / 2);
        // Taken after the resize, which may move the storage. EncodeBlock advances it by 8 bytes a
        // call, so the loops' order is the order of the blocks in the file.
        std::uint8_t* at = out.data() + header;
        for (std::int32_t y = 0; y < height; y += 4)
            for (std::int32_t x = 0; x < width; x += 4)
                EncodeBlock(rgba.data(), width, x, y, at);
        return out;
    }
    out.reserve(out.size() + rgba.size());
    for (std::size_t i = 0; i < rgba.size(); i += 4) // blue, green, red, alpha
        out.insert(out.end(), {rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]});
    return out;
}

Bytes EncodeTga(const Bytes& rgba, std::int32_t width, std::int32_t height)
{
    constexpr std::int32_t kLongestPacket = 128;
    Bytes out(18, 0);
    out[2] = 10; // run-length encoded true colour
    Put(out, 12, static_cast<std::uint32_t>(width), 2);
    Put(out, 14, static_cast<std::uint32_t>(height), 2);
    out[16] = 32;
    out[17] = 0x28; // eight alpha bits, top row first
    auto pixel = [&rgba, width](std::int32_t x, std::int32_t y) {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    };
    auto same = [](const std::uint8_t* a, const std::uint8_t* b) { return std::equal(a, a + 4, b); };
    auto put = [&out](const std::uint8_t* p) { out.insert(out.end(), {p[2], p[1], p[0], p[3]}); };
    // Packets stay within a row: a run of equal pixels, or a stretch of pixels that differ.
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width;) {
            // Counts the pixels equal to the one at x, itself included, up to the row's end or
            // 128, the most a packet's seven length bits can state.
            std::int32_t run = 1;
            while (x + run < width && run < kLongestPacket && same(pixel(x + run, y), pixel(x, y)))
                ++run;
            if (run > 1) {
                // The high bit marks a run and the rest holds its length less one: five equal
                // pixels give 0x84 and one stored pixel.
                out.push_back(static_cast<std::uint8_t>(0x80 | (run - 1)));
                put(pixel(x, y));
                x += run;
                continue;
            }
            // The stretch stops before a pixel that equals its follower, leaving that pair to open
            // a run. For A B C C C it takes A and B (header 0x01), and the next pass writes a run
            // of three (0x82).
            std::int32_t count = 1;
            while (x + count < width && count < kLongestPacket &&
                   !(x + count + 1 < width && same(pixel(x + count, y), pixel(x + count + 1, y))))
                ++count;
            out.push_back(static_cast<std::uint8_t>(count - 1));
            for (std::int32_t i = 0; i < count; ++i)
                put(pixel(x + i, y));
            x += count;
        }
    return out;
}

} // namespace

// The pixels must number width * height at four bytes each. A format other than Dds is written as
// TGA.
Bytes EncodePicture(const Bytes& rgba, std::int32_t width, std::int32_t height, Format format)
{
    return format == Format::Dds ? EncodeDds(rgba, width, height) : EncodeTga(rgba, width, height);
}

} // namespace actorsheet
