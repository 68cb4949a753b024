#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

TEST(TextEncoding, ShiftJisAndUtf8RoundTrip)
{
    // Narrow literals are Shift-JIS in the program; u8 literals stay UTF-8.
    const std::string sjis = "例外発生☆ABC";
    const std::string utf8 = reinterpret_cast<const char*>(u8"例外発生☆ABC");
    EXPECT_EQ(platform::Cp932ToUtf8(sjis), utf8);
    EXPECT_EQ(platform::Utf8ToCp932(utf8), sjis);
    EXPECT_EQ(platform::Cp932ToUtf8("\x82"), "?") << "a cut-off character is marked";
}

TEST(TextEncoding, LeadBytes)
{
    const std::string sjis = "表";
    EXPECT_TRUE(platform::IsCp932LeadByte(static_cast<unsigned char>(sjis[0])));
    EXPECT_EQ(static_cast<unsigned char>(sjis[1]), 0x5C) << "a trail byte that looks like a backslash";
    EXPECT_FALSE(platform::IsCp932LeadByte('a'));
    EXPECT_FALSE(platform::IsCp932LeadByte(0xA0)); // half-width katakana range is single
}
