/*
 * Checks the weighted pick over a list of drop rows: a scripted draw decides which row comes back,
 * and a list with nothing to pick gives null.
 */
#include "support/ScriptedRandom.h"

#include "dungeon/DropRow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PickWeightedEntry, TakesTheRowWhoseBandHoldsTheDraw)
{
    const DropRow first{.Weight = 3};
    const DropRow never{.Weight = 0};
    const DropRow last{.Weight = 1};
    const std::vector<const DropRow*> rows = {&first, &never, &last};
    struct Case {
        std::int32_t draw;
        const DropRow* row;
    };
    // The weights add up to 4: draws 1 to 3 lie in the first row's band and 4 in the last's, so
    // the zero-weight row between them has no band.
    for (const Case c : {Case{1, &first}, Case{3, &first}, Case{4, &last}}) {
        ScriptedRandom random;
        random.QueueRange(1, 4, c.draw);
        EXPECT_EQ(PickWeightedEntry(rows, random), c.row) << c.draw;
    }
}

TEST(PickWeightedEntry, NoRowsDrawNothingAndZeroWeightsPickNothing)
{
    ScriptedRandom random;
    EXPECT_EQ(PickWeightedEntry({}, random), nullptr);
    const DropRow zero{.Weight = 0};
    const std::vector<const DropRow*> rows = {&zero};
    random.Queue({1}); // the swapped bounds (1, 0) still draw
    EXPECT_EQ(PickWeightedEntry(rows, random), nullptr);
}

} // namespace
