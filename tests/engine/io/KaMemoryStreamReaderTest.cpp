/*
 * Checks KaMemoryStreamReader over a fixed block of 20 bytes: reads that are granted whole or
 * refused, seeks up to and including the end, and opening and closing. The reader takes a pointer
 * and a size, either in its constructor or through OpenMemory.
 */
#include "engine/io/KaMemoryStreamReader.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Kavra::KaMemoryStreamReader;

// Each byte equals its offset, so a value read back tells the position it came from.
const std::array<std::uint8_t, 20> kBlock = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

TEST(KaMemoryStreamReaderTest, NeverReadsShort)
{
    KaMemoryStreamReader reader(kBlock.data(), kBlock.size());
    ASSERT_TRUE(reader.Seek(kBlock.size() - 5));
    std::uint8_t buffer[10] = {};
    // The 99 is a marker: a refused read must leave the count untouched, not set it to 0. Five
    // bytes remain and ten are asked for.
    std::uint32_t read = 99;
    EXPECT_FALSE(reader.Read(buffer, 10, &read));
    EXPECT_EQ(reader.GetPosition(), kBlock.size() - 5) << "a refused read keeps the position";
    EXPECT_EQ(read, 99u);
    ASSERT_TRUE(reader.Read(buffer, 5, &read));
    EXPECT_EQ(read, 5u);
    EXPECT_EQ(buffer[0], 15);
    EXPECT_TRUE(reader.IsEOF());
}

TEST(KaMemoryStreamReaderTest, SeeksWithinTheBlockAndToItsEnd)
{
    KaMemoryStreamReader reader(kBlock.data(), kBlock.size());
    EXPECT_TRUE(reader.Seek(kBlock.size()));
    EXPECT_TRUE(reader.IsEOF());
    EXPECT_FALSE(reader.Seek(kBlock.size() + 1));
    // The position is 20 here, so this lands exactly on 0 and one step further back is refused.
    EXPECT_TRUE(reader.SeekRelative(-20));
    EXPECT_FALSE(reader.SeekRelative(-1));
    EXPECT_TRUE(reader.SeekRelative(7));
    EXPECT_EQ(*reader.GetCurrent(), 7);
    EXPECT_TRUE(reader.SeekEnd());
    EXPECT_EQ(reader.GetPosition(), kBlock.size());
}

TEST(KaMemoryStreamReaderTest, ReadVectorAndOpening)
{
    KaMemoryStreamReader reader;
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_FALSE(reader.Open("anything")) << "memory has no name to open";
    ASSERT_TRUE(reader.OpenMemory(kBlock.data(), kBlock.size()));
    std::vector<std::uint8_t> bytes;
    std::uint32_t read = 0;
    // A count of 0 is refused here, whereas KaFileStreamIO takes it to mean the whole file.
    EXPECT_FALSE(reader.ReadVector(bytes, 0, &read));
    ASSERT_TRUE(reader.ReadVector(bytes, 3, &read));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 1, 2}));
    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.GetSize(), 0u);
}

} // namespace
