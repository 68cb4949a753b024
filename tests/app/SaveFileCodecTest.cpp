/*
 * Checks the save file format by encoding payloads and then reading, altering or decoding the
 * result. Encode XORs the payload with a key byte, compresses it and writes each compressed byte
 * as a pair of 16-bit words after a masked header. Decode undoes this and returns false for a body
 * that doesn't inflate or that inflates beyond the cap.
 */
#include "app/SaveFileCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace {

// The values repeat every 251 bytes, so the data compresses, but the first 251 all differ. That
// keeps the body longer than the 41 groups needed by the test that alters group 40.
std::vector<std::uint8_t> SamplePayload()
{
    std::vector<std::uint8_t> payload(5000);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(i * 31 % 251);
    return payload;
}

// Takes the payload by value because Encode changes the vector it is given; the round-trip test
// compares against its own unkeyed copy.
std::vector<std::uint8_t> Encoded(std::vector<std::uint8_t> payload, std::uint8_t key,
                                  std::uint32_t version = SaveFileCodec::kCurrentVersion)
{
    std::vector<std::uint8_t> file;
    EXPECT_TRUE(SaveFileCodec::Encode(payload, key, version, file));
    return file;
}

bool Decodes(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>* payload = nullptr)
{
    std::vector<std::uint8_t> out;
    std::uint32_t version = 0;
    const bool ok = SaveFileCodec::Decode(file, out, version);
    if (payload)
        *payload = out;
    return ok;
}

TEST(SaveFileCodec, HeaderUnmasksToMagicVersionAndKey)
{
    const auto file = Encoded(SamplePayload(), 0xC7);
    ASSERT_GE(file.size(), SaveFileCodec::kHeaderSize);
    // One mask byte covers the whole header: whatever masks 'M' unmasks the rest.
    const std::uint8_t mask = file[0] ^ 'M';
    std::uint8_t header[20];
    for (int i = 0; i < 20; ++i)
        header[i] = file[i] ^ mask;
    EXPECT_EQ(0, std::memcmp(header, "MV4 ", 4));
    const std::uint8_t version[] = {0x09, 0x00, 0x01, 0x00};
    EXPECT_EQ(0, std::memcmp(header + 4, version, 4));
    EXPECT_EQ(0xC7, header[8]);
    for (int i = 9; i < 20; ++i)
        EXPECT_EQ(0, header[i]) << "header byte " << i;
}

TEST(SaveFileCodec, BodyIsFourBytesPerCompressedByteAndRoundTrips)
{
    const auto payload = SamplePayload();
    const auto file = Encoded(payload, 0x3C);
    EXPECT_EQ(0u, (file.size() - SaveFileCodec::kHeaderSize) % 4);
    std::vector<std::uint8_t> decoded;
    ASSERT_TRUE(Decodes(file, &decoded));
    EXPECT_EQ(payload, decoded);
}

TEST(SaveFileCodec, EncodingKeysThePayloadInPlace)
{
    std::vector<std::uint8_t> payload = {0x00, 0xFF, 0x10};
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(SaveFileCodec::Encode(payload, 0x0F, SaveFileCodec::kCurrentVersion, file));
    EXPECT_EQ((std::vector<std::uint8_t>{0x0F, 0xF0, 0x1F}), payload);
}

// The bytes add up over the loop, one, two, then three. A fourth would complete a group and be
// read as data.
TEST(SaveFileCodec, TrailingBytesShortOfAWordPairAreIgnored)
{
    auto file = Encoded(SamplePayload(), 1);
    for (int extra = 1; extra <= 3; ++extra) {
        file.push_back(0xEE);
        EXPECT_TRUE(Decodes(file)) << extra << " trailing bytes";
    }
}

TEST(SaveFileCodec, AConsistentlyChangedWordPairPassesTheCheckButNotInflation)
{
    auto file = Encoded(SamplePayload(), 1);
    // The third group holds a compressed byte of deflate's block data.
    const std::size_t group = SaveFileCodec::kHeaderSize + 4 * 40;
    // The XOR of a pair's two words is its mask. Writing the changed word back under the same mask
    // keeps the pair consistent, so only the compressed data is wrong. Adding 257 raises both
    // bytes of the word, as in 0x1234 to 0x1335.
    const std::uint16_t mask = static_cast<std::uint16_t>((file[group] | file[group + 1] << 8)
                                                          ^ (file[group + 2] | file[group + 3] << 8));
    const std::uint16_t changed = static_cast<std::uint16_t>((file[group + 2] | file[group + 3] << 8) + 257);
    const std::uint16_t masked = changed ^ mask;
    file[group] = masked & 0xFF;
    file[group + 1] = masked >> 8;
    file[group + 2] = changed & 0xFF;
    file[group + 3] = changed >> 8;
    EXPECT_FALSE(Decodes(file));
}

TEST(SaveFileCodec, RefusesAPayloadThatInflatesBeyondTheCap)
{
    // Zeros compress about a thousandfold: a small file that would inflate far too large.
    const auto file = Encoded(std::vector<std::uint8_t>(SaveFileCodec::kMaxPayloadBytes + 1), 0);
    // Shows that the file itself is small, so the refusal below must come from the inflated size,
    // which is one byte over the cap.
    EXPECT_LT(file.size(), SaveFileCodec::kMaxPayloadBytes / 100);
    EXPECT_FALSE(Decodes(file));
}

} // namespace
