/*
 * Checks the mark of abilities 0, 23 and 98, and the null result just outside, at -1 and 99.
 */
#include "dungeon/AbilityMarks.h"

#include <gtest/gtest.h>

namespace {

TEST(AbilityMarks, CoverTheFirstNinetyNineAbilities)
{
    EXPECT_STREQ(AbilityMarks::Of(0), "耳");
    EXPECT_STREQ(AbilityMarks::Of(23), "半");
    EXPECT_STREQ(AbilityMarks::Of(98), "模");
    EXPECT_EQ(AbilityMarks::Of(99), nullptr);
    EXPECT_EQ(AbilityMarks::Of(-1), nullptr);
}

} // namespace
