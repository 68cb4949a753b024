/*
 * Checks the bytes Serializer writes and how Deserializer reads them back. Data passes between the
 * two as a plain byte vector, which ReaderOver puts into a fresh reader. Short data, bad counts
 * and bad positions show up as a failed state that the caller has to query, with zeros as the
 * values read.
 */
#include "app/Deserializer.h"
#include "app/Serializer.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

Deserializer ReaderOver(const std::vector<std::uint8_t>& bytes)
{
    Deserializer in;
    in.Bytes = bytes;
    return in;
}

TEST(Serializer, WritesLittleEndianValuesInOrder)
{
    Serializer out;
    out.WriteByte(0x01);
    out.WriteShort(0x0302);
    out.WriteDword(0x07060504);
    out.WritePoint(-2, 0x0A0B0C0D);
    const std::int16_t shorts[] = {-1, 0x1234};
    // The array is written without a length in front, so the reader must know how many values to
    // expect.
    out.WriteShortArray(shorts, 2);
    const std::vector<std::uint8_t> expected = {
        0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
        0xFE, 0xFF, 0xFF, 0xFF, 0x0D, 0x0C, 0x0B, 0x0A,
        0xFF, 0xFF, 0x34, 0x12};
    EXPECT_EQ(expected, out.Bytes);
}

TEST(Deserializer, ReadsBackWhatTheSerializerWrote)
{
    Serializer out;
    out.WriteByte(200);
    out.WriteShort(static_cast<std::uint16_t>(-300));
    out.WriteDword(static_cast<std::uint32_t>(-70000));
    // -0.125 is a power of two, which binary floating point holds exactly, so an exact comparison
    // is fine.
    out.WritePoint(-0.125);
    const std::int32_t ints[] = {std::numeric_limits<std::int32_t>::min(), 5};
    out.WriteIntArray(ints, 2);

    auto in = ReaderOver(out.Bytes);
    EXPECT_EQ(200, in.ReadByte());
    EXPECT_EQ(-300, in.ReadShort());
    EXPECT_EQ(-70000, in.ReadInt());
    EXPECT_EQ(-0.125, in.ReadPoint());
    std::int32_t back[2];
    in.ReadIntArray(back, 2);
    EXPECT_EQ(ints[0], back[0]);
    EXPECT_EQ(5, back[1]);
    EXPECT_EQ(0u, in.Remaining());
    EXPECT_FALSE(in.Failed());
}

TEST(Deserializer, AReadPastTheEndFailsYieldsZerosAndKeepsThePosition)
{
    auto in = ReaderOver({1, 2, 3});
    EXPECT_EQ(1, in.ReadByte());
    // Two bytes are left and an int needs four, so nothing is consumed.
    EXPECT_EQ(0, in.ReadInt());
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(1, in.Position);
    // The failure sticks even though a smaller read would fit.
    EXPECT_EQ(2, in.ReadByte());
    EXPECT_TRUE(in.Failed());
    in.Clear();
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(0, in.Position);
}

TEST(Deserializer, CountsAndPositionsFromOutsideAreChecked)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t entryBytes;
        bool fails;
    };
    // The first four bytes are the count, low byte first. Two entries of 2 bytes just fill the 4
    // bytes left; three of 4 bytes need 12 where 8 are left. A refused count comes back as 0, so a
    // caller's loop over it does nothing.
    const Case cases[] = {
        {"count the rest can hold", {2, 0, 0, 0, 9, 9, 9, 9}, 2, false},
        {"one entry too many", {3, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9}, 4, true},
        {"a count that would wrap when multiplied", {0xFF, 0xFF, 0xFF, 0xFF, 9, 9, 9, 9}, 0x40000000, true},
    };
    for (const auto& c : cases) {
        auto in = ReaderOver(c.bytes);
        const auto count = in.ReadCount(c.entryBytes);
        EXPECT_EQ(c.fails, in.Failed()) << c.name;
        EXPECT_EQ(c.fails ? 0u : 2u, count) << c.name;
    }

    auto in = ReaderOver({1, 2, 3, 4});
    // Position can be set below zero, so a read has to check the lower bound as well as the end.
    in.Position = -8;
    EXPECT_EQ(0, in.ReadInt());
    EXPECT_TRUE(in.Failed());
}

} // namespace
