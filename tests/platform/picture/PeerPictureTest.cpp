// The picture readers on files made by ImageMagick (tests/fixtures/peer/make-pictures.sh):
// sizes and pixels as ImageMagick reads them, truncated files refused at every length, and
// oversized headers refused before anything of their size is allocated.

#include "platform/picture/PictureCodec.h"
#include "support/FixtureFiles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <new>

namespace {

// Every operator new of this program reports its size here while a watch is on.
std::atomic<bool> watching{false};
std::atomic<std::size_t> largestRequest{0};

void Record(std::size_t size)
{
    if (!watching.load(std::memory_order_relaxed))
        return;
    std::size_t seen = largestRequest.load();
    while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
    }
}

} // namespace

// Out of line, so that the compiler never pairs these with its built-in operators.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    Record(size);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace platform::picture {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Rgba = std::array<int, 4>;

/// The largest single allocation our code asked for while decoding.
std::size_t LargestAllocationDecoding(const Bytes& file, bool* decoded)
{
    largestRequest = 0;
    watching = true;
    *decoded = DecodePicture(file.data(), file.size()).has_value();
    watching = false;
    return largestRequest;
}

Rgba PeerPictureTestTexel(const Picture& picture, std::uint32_t x, std::uint32_t y)
{
    const std::uint8_t* p = &picture.rgba[(std::size_t(y) * picture.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

/// How far a reader may be from ImageMagick: lossless formats exactly; JPEG by rounding in
/// the colour conversion; DXT by the expansion of its 5- and 6-bit endpoints.
int Tolerance(const std::string& file)
{
    const std::string extension = file.substr(file.rfind('.'));
    return extension == ".jpg" ? 2 : extension == ".dds" ? 6 : 0;
}

TEST(PeerPictureTest, EveryFileDecodesToTheSizeAndPixelsImageMagickReads)
{
    const auto records = test::ReadFixtureTable("peer/pictures.txt");
    ASSERT_GE(records.size(), 40u);
    std::map<std::string, std::optional<Picture>> decoded;
    for (const auto& record : records) {
        ASSERT_EQ(record.size(), 9u);
        const std::string& file = record[0];
        SCOPED_TRACE(file + " at " + record[3] + "," + record[4]);
        if (!decoded.count(file)) {
            const Bytes bytes = test::ReadFixture("peer/" + file);
            ASSERT_FALSE(bytes.empty());
            decoded[file] = DecodePicture(bytes.data(), bytes.size());
        }
        const auto& picture = decoded[file];
        ASSERT_TRUE(picture);
        const std::uint32_t width = std::stoul(record[1]), height = std::stoul(record[2]);
        EXPECT_EQ(picture->width, RoundUpToPowerOfTwo(width));
        EXPECT_EQ(picture->height, RoundUpToPowerOfTwo(height));
        EXPECT_EQ(PeerPictureTestTexel(*picture, width, height - 1), (Rgba{0, 0, 0, 0})) << "padding right of the picture";
        const Rgba expected = {std::stoi(record[5]), std::stoi(record[6]), std::stoi(record[7]), std::stoi(record[8])};
        const Rgba actual = PeerPictureTestTexel(*picture, std::stoul(record[3]), std::stoul(record[4]));
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[c], expected[c], Tolerance(file)) << "channel " << c;
    }
}

TEST(PeerPictureTest, TruncatedFilesAreRefusedWhereverTheyEnd)
{
    for (const char* name : {"truncated.bmp", "truncated.tga"}) {
        const Bytes file = test::ReadFixture(std::string("peer/") + name);
        ASSERT_FALSE(file.empty());
        EXPECT_FALSE(DecodePicture(file.data(), file.size())) << name;
    }
    // A BMP may leave out the padding of its last row, a PNG its 12-byte end chunk; nothing more.
    const struct {
        const char* name;
        std::size_t optionalTail;
    } wholes[] = {{"picture-24.bmp", 1}, {"picture-8.bmp", 3}, {"picture-32.bmp", 0}, {"picture-rgba.tga", 0},
                  {"picture-rle.tga", 0}, {"picture-dxt5.dds", 0}, {"picture-rgba.png", 12},
                  {"picture-progressive.jpg", 0}};
    for (const auto& whole : wholes) {
        const Bytes file = test::ReadFixture(std::string("peer/") + whole.name);
        ASSERT_TRUE(DecodePicture(file.data(), file.size())) << whole.name;
        for (std::size_t length = 0; length + whole.optionalTail < file.size(); ++length)
            ASSERT_FALSE(DecodePicture(file.data(), length)) << whole.name << " cut to " << length;
    }
}

void PutBigEndian16(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = std::uint8_t(value >> 8);
    bytes[at + 1] = std::uint8_t(value);
}

void PutBigEndian32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (24 - 8 * i));
}

// The JPEG's frame header (SOF0 or SOF2) given other sides.
Bytes JpegDeclaring(std::uint32_t width, std::uint32_t height)
{
    Bytes file = test::ReadFixture("peer/picture-progressive.jpg");
    for (std::size_t i = 2; i + 9 < file.size(); ++i) {
        if (file[i] == 0xFF && (file[i + 1] == 0xC0 || file[i + 1] == 0xC2)) {
            PutBigEndian16(file, i + 5, height);
            PutBigEndian16(file, i + 7, width);
            return file;
        }
    }
    return {};
}

// The PNG's IHDR given other sides, its checksum made right again.
Bytes PngDeclaring(std::uint32_t width, std::uint32_t height)
{
    Bytes file = test::ReadFixture("peer/picture-rgba.png");
    PutBigEndian32(file, 16, width);
    PutBigEndian32(file, 20, height);
    PutBigEndian32(file, 29, std::uint32_t(crc32(0, &file[12], 17)));
    return file;
}

// The plain 24-bit BMP given other sides in its 40-byte header.
Bytes BmpDeclaring(std::int32_t width, std::int32_t height)
{
    Bytes file = test::ReadFixture("peer/picture-24.bmp");
    for (int i = 0; i < 4; ++i) {
        file[18 + std::size_t(i)] = std::uint8_t(std::uint32_t(width) >> (8 * i));
        file[22 + std::size_t(i)] = std::uint8_t(std::uint32_t(height) >> (8 * i));
    }
    return file;
}

// An 18-byte TGA header of the given type and depth and sides, then filler up to total bytes.
Bytes TgaDeclaring(std::uint8_t imageType, std::uint8_t bits, std::uint16_t width, std::uint16_t height,
                   std::size_t total)
{
    Bytes file(total, 0x55);
    std::fill(file.begin(), file.begin() + 18, 0);
    file[2] = imageType;
    file[12] = std::uint8_t(width);
    file[13] = std::uint8_t(width >> 8);
    file[14] = std::uint8_t(height);
    file[15] = std::uint8_t(height >> 8);
    file[16] = bits;
    file[17] = 0x28; // top to bottom, 8 alpha bits
    return file;
}

TEST(PeerPictureTest, HugeDeclaredSidesAreRefusedBeforeAnythingOfTheirSizeIsAllocated)
{
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"80-byte TGA of 65535 x 16384", TgaDeclaring(2, 32, 65535, 16384, 80)},
        {"80-byte run-length TGA of 4096 x 4096 (within the limit, too few bytes)", TgaDeclaring(10, 32, 4096, 4096, 80)},
        {"TGA of 4096 x 4096 missing its pixels", TgaDeclaring(2, 24, 4096, 4096, 4096)},
        {"JPEG of 65535 x 65535", JpegDeclaring(65535, 65535)},
        {"JPEG of 16384 x 16384 (sides allowed, bytes not)", JpegDeclaring(16384, 16384)},
        {"PNG of 65535 x 65535", PngDeclaring(65535, 65535)},
        {"PNG of 2^31 - 1 x 1", PngDeclaring(0x7FFFFFFF, 1)},
        {"BMP of 60000 x 60000", BmpDeclaring(60000, 60000)},
        {"BMP of 4000 x 4000 missing its rows", BmpDeclaring(4000, -4000)},
        {"BMP of minus the largest height", BmpDeclaring(61, std::int32_t(0x80000000u))},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.file.empty()) << c.what;
        bool decoded = true;
        EXPECT_LT(LargestAllocationDecoding(c.file, &decoded), std::size_t(1) << 20) << c.what;
        EXPECT_FALSE(decoded) << c.what;
    }
    // The same headers with honest sides still decode, so the patching above is right.
    bool decoded = false;
    LargestAllocationDecoding(JpegDeclaring(61, 45), &decoded);
    EXPECT_TRUE(decoded);
    LargestAllocationDecoding(PngDeclaring(61, 45), &decoded);
    EXPECT_TRUE(decoded);
    LargestAllocationDecoding(BmpDeclaring(61, 45), &decoded);
    EXPECT_TRUE(decoded);
}

TEST(PeerPictureTest, TheLimitAllowsLargePicturesAndRefusesOversizedOnes)
{
    EXPECT_TRUE(PictureSizeAllowed(4096, 4096));
    EXPECT_TRUE(PictureSizeAllowed(16384, 1024));
    EXPECT_FALSE(PictureSizeAllowed(16385, 1));
    EXPECT_FALSE(PictureSizeAllowed(4097, 4096)); // pads to 8192 x 4096: 128 MiB
    EXPECT_FALSE(PictureSizeAllowed(0, 10));
    // A huge-declaring DDS is refused the same way.
    Bytes dds(128, 0);
    std::copy_n("DDS ", 4, dds.begin());
    dds[4] = 124;
    dds[12] = 0x00, dds[13] = 0x40; // height 16384
    dds[16] = 0x00, dds[17] = 0x40; // width 16384
    dds[80] = 4;
    std::copy_n("DXT1", 4, dds.begin() + 84);
    bool decoded = true;
    EXPECT_LT(LargestAllocationDecoding(dds, &decoded), std::size_t(1) << 20);
    EXPECT_FALSE(decoded);
}

} // namespace
} // namespace platform::picture
