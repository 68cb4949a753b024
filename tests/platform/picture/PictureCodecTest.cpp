// Reading and writing pictures: DDS blocks and plain formats, padding, PNG/JPEG files.

#include "platform/picture/PictureCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform::picture {
namespace {

// Writes the value lowest byte first, the byte order of a DDS header: 124 at offset 4 becomes 7C
// 00 00 00. It overwrites bytes that must already exist and never grows the vector.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = std::uint8_t(value >> (8 * i));
}

// A DDS file of the given size and pixel format with the data appended.
std::vector<std::uint8_t> MakeDds(std::uint32_t width, std::uint32_t height, std::uint32_t formatFlags,
                                  const char* fourCC, std::uint32_t bitCount, std::array<std::uint32_t, 4> masks,
                                  const std::vector<std::uint8_t>& data)
{
    // The 4-byte magic and the 124-byte header make 128 bytes. Fields not set below stay zero, the
    // pitch among them, so a reader has to work out row and block sizes from the sides and the
    // format.
    std::vector<std::uint8_t> bytes(128, 0);
    std::memcpy(bytes.data(), "DDS ", 4);
    PutU32(bytes, 4, 124);
    PutU32(bytes, 12, height);
    PutU32(bytes, 16, width);
    PutU32(bytes, 76, 32);
    // The callers pass 0x4 when the four-character code names the format, and 0x41 (RGB plus
    // alpha) when the bit count and the masks do.
    PutU32(bytes, 80, formatFlags);
    if (fourCC)
        std::memcpy(&bytes[84], fourCC, 4);
    PutU32(bytes, 88, bitCount);
    // The masks go in as red, green, blue, alpha at offsets 92, 96, 100 and 104.
    for (int i = 0; i < 4; ++i)
        PutU32(bytes, 92 + 4 * i, masks[i]);
    // GCC 12 false positive (-O2 and above): it sees the inlined insert copy past the header the vector held
    // before it grows.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
    bytes.insert(bytes.end(), data.begin(), data.end());
#pragma GCC diagnostic pop
    return bytes;
}

std::array<std::uint8_t, 4> PictureCodecTestTexel(const Picture& picture, std::uint32_t x, std::uint32_t y)
{
    // The row stride is the padded width the picture holds, not the width the file declared. The
    // texel must lie inside the picture, because nothing is checked here.
    const std::uint8_t* p = &picture.rgba[(std::size_t(y) * picture.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Each block's index byte 0xE4 is 11 10 01 00 in binary, two bits a texel from the lowest up, so
// the first row uses indices 0 to 3. Indices 2 and 3 are the thirds between red and blue: (2 * 255
// + 0) / 3 = 170 and (255 + 2 * 0) / 3 = 85.
TEST(DdsReaderTest, DecodesTheThreeBlockKinds)
{
    // Colour endpoints pure red (0xF800) and pure blue (0x001F); texel 0 takes index 0,
    // texel 1 index 1, texel 2 index 2, texel 3 index 3.
    const std::vector<std::uint8_t> colourRedBlue = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
    // With the endpoints swapped, 0x001F is below 0xF800, which puts DXT1 in its three-colour
    // mode: index 2 is the middle, 255 / 2 = 127, and index 3 is transparent.
    const std::vector<std::uint8_t> colourBlueRed = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0, 0, 0};
    struct Case {
        const char* fourCC;
        std::vector<std::uint8_t> block;
        std::array<std::uint8_t, 4> texel2, texel3;
    };
    // DXT3 stores four alpha bits a texel, low nibble first, so 0xF0 gives 0 and then 15, widened
    // to 255. Texels 2 and 3 have zero nibbles, hence the alpha 0 in their expected values.
    std::vector<std::uint8_t> dxt3 = {0xF0, 0, 0, 0, 0, 0, 0, 0}; // texel 0 alpha 0, texel 1 alpha 255
    dxt3.insert(dxt3.end(), colourRedBlue.begin(), colourRedBlue.end());
    // The first two bytes are the alpha endpoints and three-bit indices follow. 0x08 is 001 000 in
    // binary: texel 0 takes endpoint 0 (255), texel 1 takes endpoint 1 (0).
    std::vector<std::uint8_t> dxt5 = {255, 0, 0x08, 0, 0, 0, 0, 0}; // texel 1 index 1 -> alpha 0
    dxt5.insert(dxt5.end(), colourRedBlue.begin(), colourRedBlue.end());
    const Case cases[] = {
        {"DXT1", colourRedBlue, {170, 0, 85, 255}, {85, 0, 170, 255}},
        // c0 <= c1: the third colour is the middle, the fourth transparent black.
        {"DXT1", colourBlueRed, {127, 0, 127, 255}, {0, 0, 0, 0}},
        {"DXT3", dxt3, {170, 0, 85, 0}, {85, 0, 170, 0}},
        {"DXT5", dxt5, {170, 0, 85, 255}, {85, 0, 170, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fourCC);
        const auto file = MakeDds(4, 4, 0x4, c.fourCC, 0, {}, c.block);
        const auto picture = DecodePicture(file.data(), file.size());
        ASSERT_TRUE(picture);
        EXPECT_EQ(PictureCodecTestTexel(*picture, 2, 0), c.texel2);
        EXPECT_EQ(PictureCodecTestTexel(*picture, 3, 0), c.texel3);
    }
    // The temporary file lives until the end of the full expression, long enough for the decoder
    // to read it. Its size is spelled out as header plus data, because the temporary has no name
    // to ask.
    const auto dxt3Picture = DecodePicture(MakeDds(4, 4, 4, "DXT3", 0, {}, dxt3).data(), 128 + dxt3.size());
    EXPECT_EQ(PictureCodecTestTexel(*dxt3Picture, 1, 0)[3], 255);
    EXPECT_EQ(PictureCodecTestTexel(*dxt3Picture, 0, 0)[3], 0);
    const auto dxt5Picture = DecodePicture(MakeDds(4, 4, 4, "DXT5", 0, {}, dxt5).data(), 128 + dxt5.size());
    EXPECT_EQ(PictureCodecTestTexel(*dxt5Picture, 0, 0)[3], 255);
    EXPECT_EQ(PictureCodecTestTexel(*dxt5Picture, 1, 0)[3], 0);
}

TEST(DdsReaderTest, ReadsPlainFormatsByTheirMasksAndPads)
{
    // 3 x 1 texels of A8R8G8B8 become a 4 x 1 picture with a transparent fourth texel.
    const std::vector<std::uint8_t> data = {0x30, 0x20, 0x10, 0x80, 0, 0, 255, 255, 255, 255, 255, 0};
    // Read as a little-endian number the first texel is 0x80102030, so the masks pick red 0x10,
    // green 0x20, blue 0x30 and alpha 0x80.
    const auto file = MakeDds(3, 1, 0x41, nullptr, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, data);
    const auto picture = DecodePicture(file.data(), file.size());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 4u);
    EXPECT_EQ(PictureCodecTestTexel(*picture, 0, 0), (std::array<std::uint8_t, 4>{0x10, 0x20, 0x30, 0x80}));
    EXPECT_EQ(PictureCodecTestTexel(*picture, 1, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(PictureCodecTestTexel(*picture, 3, 0), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

TEST(DdsReaderTest, RefusesDamagedFiles)
{
    const std::vector<std::uint8_t> block(8, 0);
    // 8 x 8 texels are four blocks of 8 bytes, 32 in all, and only 8 are there.
    auto truncated = MakeDds(8, 8, 4, "DXT1", 0, {}, block); // needs four blocks
    auto unknown = MakeDds(4, 4, 4, "ATI2", 0, {}, block);
    auto huge = MakeDds(0x100000, 4, 4, "DXT1", 0, {}, block);
    auto badHeader = MakeDds(4, 4, 4, "DXT1", 0, {}, block);
    // The header's own size field must be 124, so 100 marks the file as damaged although its data
    // is complete.
    PutU32(badHeader, 4, 100);
    for (const auto* file : {&truncated, &unknown, &huge, &badHeader})
        EXPECT_FALSE(DecodePicture(file->data(), file->size()));
    // 60 bytes end inside the 128-byte header, so the refusal has to come before the later fields
    // are read.
    EXPECT_FALSE(DecodePicture(truncated.data(), 60));
}

TEST(PictureCodecTest, PngAndJpegFilesRoundTripWithPadding)
{
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto directory = std::filesystem::temp_directory_path() / ("picture-codec-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    // Three is not a power of two, so both sides must come back padded to 4.
    Picture picture{3, 3, std::vector<std::uint8_t>(3 * 3 * 4, 255)};
    picture.rgba[0] = 0; // texel (0, 0) cyan, the rest white
    for (auto format : {ImageFileFormat::Png, ImageFileFormat::Jpeg}) {
        const auto path = (directory / (format == ImageFileFormat::Png ? "a.png" : "a.jpg")).string();
        ASSERT_TRUE(SavePictureFile(picture, path, format));
        const auto loaded = LoadPictureFile(path);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->width, 4u);
        EXPECT_EQ(loaded->height, 4u);
        // JPEG is lossy, so only its padded size is checked; PNG has to return the exact texels.
        if (format == ImageFileFormat::Png) { // each row in its padded place
            EXPECT_EQ(PictureCodecTestTexel(*loaded, 0, 0), (std::array<std::uint8_t, 4>{0, 255, 255, 255}));
            EXPECT_EQ(PictureCodecTestTexel(*loaded, 2, 2), (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
            EXPECT_EQ(PictureCodecTestTexel(*loaded, 3, 1), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
            EXPECT_EQ(PictureCodecTestTexel(*loaded, 0, 3), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
        }
    }
    EXPECT_FALSE(SavePictureFile(picture, (directory / "missing" / "a.png").string(), ImageFileFormat::Png));
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(DecodePicture(garbage, sizeof garbage));
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace platform::picture
