/*
 * Checks the level table in both directions at its edges. A level begins exactly at its threshold
 * (3 gives level 1, 4 gives level 2), and levels outside 1 to 99 are clamped, so 150 asks for the
 * same 2,000,000 as 99.
 */
#include "game/actors/ExperienceTable.h"

#include <gtest/gtest.h>

namespace {

TEST(ExperienceTable, LevelsFromTotalsAtTheEdges)
{
    struct Case {
        std::int64_t experience;
        std::int32_t level;
    };
    const Case cases[] = {{-5, 1}, {0, 1}, {3, 1}, {4, 2}, {2'000'000, 99}, {1'999'999, 98}, {9'999'999, 99}};
    for (const Case& c : cases)
        EXPECT_EQ(ExperienceTable::LevelForExperience(c.experience), c.level) << c.experience;
}

TEST(ExperienceTable, ThresholdsClampTheLevel)
{
    EXPECT_EQ(ExperienceTable::ExperienceForLevel(1), 0);
    EXPECT_EQ(ExperienceTable::ExperienceForLevel(5), 52);
    EXPECT_EQ(ExperienceTable::ExperienceForLevel(99), 2'000'000);
    EXPECT_EQ(ExperienceTable::ExperienceForLevel(-4), 0);
    EXPECT_EQ(ExperienceTable::ExperienceForLevel(150), 2'000'000);
}

} // namespace
