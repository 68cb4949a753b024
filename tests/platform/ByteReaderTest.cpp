/*
 * Feeds small fixed byte arrays to platform::ByteReader and checks the values, the bytes left and
 * the failure state. A read that does not fit yields zero and marks the reader failed, and that
 * failure sticks, so a caller can read several fields and ask Ok() once at the end.
 */
#include "platform/ByteReader.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(ByteReader, ReadsLittleEndianValuesInOrder)
{
    // The 13 bytes split as 1 + 2 + 4 + 4 + 2. 00 00 80 3F is 0x3F800000, the float 1.0.
    const std::uint8_t bytes[] = {0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x80, 0x3F, 0xFF, 0xFF};
    platform::ByteReader reader(bytes, sizeof bytes);
    EXPECT_EQ(reader.U8(), 0x01);
    EXPECT_EQ(reader.U16(), 0x1234);
    EXPECT_EQ(reader.U32(), 0x12345678u);
    EXPECT_EQ(reader.F32(), 1.0f);
    EXPECT_EQ(reader.I16(), -1);
    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(ByteReader, AShortReadFailsAndEveryLaterReadFailsToo)
{
    const std::uint8_t bytes[] = {1, 2, 3};
    platform::ByteReader reader(bytes, sizeof bytes);
    EXPECT_EQ(reader.U32(), 0u);
    EXPECT_FALSE(reader.Ok());
    EXPECT_EQ(reader.U8(), 0) << "a failed reader does not resume at the old position";
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(reader.Current(), nullptr);
}

TEST(ByteReader, SkipSeekAndSubStayInsideTheSpan)
{
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5, 6};
    struct Case { const char* name; bool (*step)(platform::ByteReader&); bool ok; };
    // In the huge-count case U8 first moves the position to 1, so a bounds check that added
    // SIZE_MAX to it would wrap round to 0 and pass. A refused Sub fails the parent reader too.
    const Case cases[] = {
        {"skip to the end", [](platform::ByteReader& r) { return r.Skip(6); }, true},
        {"skip past the end", [](platform::ByteReader& r) { return r.Skip(7); }, false},
        {"skip a huge count", [](platform::ByteReader& r) { return r.U8(), r.Skip(SIZE_MAX); }, false},
        {"seek to the end", [](platform::ByteReader& r) { return r.Seek(6); }, true},
        {"seek past the end", [](platform::ByteReader& r) { return r.Seek(7); }, false},
        {"sub inside", [](platform::ByteReader& r) { return r.Sub(4).U32() == 0x04030201u; }, true},
        {"sub past the end", [](platform::ByteReader& r) { return r.Sub(7).Ok(); }, false},
    };
    for (const Case& c : cases) {
        platform::ByteReader reader(bytes, sizeof bytes);
        EXPECT_EQ(c.step(reader), c.ok) << c.name;
        EXPECT_EQ(reader.Ok(), c.ok) << c.name;
    }
}

TEST(ByteReader, ASubReaderCannotReadItsParentsBytes)
{
    const std::uint8_t bytes[] = {1, 2, 3, 4};
    platform::ByteReader reader(bytes, sizeof bytes);
    // Taking the sub-reader moves the parent past those two bytes, so the parent goes on at 3
    // whatever happens to the sub-reader.
    platform::ByteReader sub = reader.Sub(2);
    EXPECT_EQ(sub.U16(), 0x0201);
    EXPECT_EQ(sub.U8(), 0);
    EXPECT_FALSE(sub.Ok());
    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(reader.U16(), 0x0403);
}
