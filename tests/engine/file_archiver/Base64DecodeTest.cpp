/*
 * Checks that Base64 decoding ends at the first character outside the alphabet, whether padding,
 * line break or space, and keeps the whole bytes gathered so far: "TWFuTWE=TWFu" gives "ManMa",
 * and the lone "T" gives nothing.
 */
#include "engine/file_archiver/Base64Decode.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64DecodeTest, DecodesUpToTheEndOfTheInput)
{
    struct Case {
        std::string_view text;
        std::string bytes;
    };
    const Case cases[] = {
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ", "M"},
        {"TW\nFu", "M"}, // a line break ends the input
        {"TW Fu", "M"},
        {"T", ""},       // one character makes no byte
        {"", ""},
        {"TWFuTWE=TWFu", "ManMa"},
        {"+/+/", "\xFB\xFF\xBF"},
        {"AAAA", std::string(3, '\0')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kavra::FileArchiver::Base64Decode(c.text), c.bytes) << c.text;
}

} // namespace
