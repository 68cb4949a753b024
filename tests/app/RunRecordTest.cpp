/*
 * Checks what is kept and shown when a run ends. RunScore turns the outcome into points,
 * RunRecordTable::Insert files a scored record among the best five of its dungeon, and
 * RunEndMessage writes the closing sentence into a caller's buffer. The score cases fix the
 * arithmetic, the table test follows one progress object through a series of inserts whose order
 * matters, and the message cases pair end kinds and causes with sentences built by a small
 * formatting helper.
 */
#include "app/RunRecord.h"

#include "app/GameProgressData.h"
#include "app/RunRecordTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Pace is measured per floor: 1200 s over 10 floors is 120 s each and earns nothing, while 60 s
// over 4 floors earns the full million. Each floor below the first adds 5,000. Money counts in
// full at 50,000 but ever less higher up: 2,000,000 scores only 201 points more than 999,999. The
// purse cases use floor 1 and a fallen run, so nothing else adds to them. A clear in no turns
// keeps just its floor points.
TEST(RunScore, AddsClearBonusPaceFloorsMoneyAndBelongings)
{
    struct Case {
        const char* name;
        std::int32_t endKind, floor;
        double seconds;
        std::int32_t purse, turns;
        std::uint32_t belongings, score;
    };
    const Case cases[] = {
        // t = 2.0 earns nothing, u = 0.75 earns 100,000; nine floors below the first 45,000.
        {"cleared", 1, 10, 1200.0, 0, 3000, 0, 1'000'000 + 100'000 + 45'000},
        {"cleared with money and goods", 1, 10, 1200.0, 50'000, 3000, 777, 1'145'000 + 50'000 + 777},
        {"fast on both counts", 1, 4, 60.0, 0, 400, 0, 1'000'000 + 1'000'000 + 1'000'000 + 15'000},
        {"pace at the tier edges", 1, 2, 60.0, 0, 400, 0, 1'000'000 + 500'000 + 500'000 + 5'000},
        {"cleared in no turns", 1, 10, 1200.0, 0, 0, 0, 45'000},
        {"fallen", 0, 3, 100.0, 0, 50, 10, 10'000 + 10},
        {"purse 150,000 counts 115,000", 0, 1, 0.0, 150'000, 1, 0, 115'000},
        {"purse 999,999", 0, 1, 0.0, 999'999, 1, 0, 199'999},
        {"purse 2,000,000 counts 200,200", 0, 1, 0.0, 2'000'000, 1, 0, 200'200},
        {"a negative purse counts nothing", 0, 1, 0.0, -5, 1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunScore(c.endKind, c.floor, c.seconds, c.purse, c.turns, c.belongings), c.score) << c.name;
}

// Stores the tag in Turns, which lets a test recognise a record after the table has moved it.
// Reset runs first so that the fields not set here have defined values.
RunRecord Scored(std::int16_t dungeon, std::uint32_t score, std::int16_t floor, std::int32_t tag)
{
    RunRecord record;
    RunRecord::Reset(record);
    record.DungeonId = dungeon;
    record.Score = score;
    record.Floor = floor;
    record.Turns = tag;
    return record;
}

// An unused slot is known by its negative DungeonId and shown as -1, so tags given to Scored
// should not be negative.
std::vector<std::int32_t> Tags(const GameProgressData& progress, std::size_t dungeon)
{
    std::vector<std::int32_t> tags;
    for (const RunRecord& record : progress.RunRecords[dungeon])
        tags.push_back(record.DungeonId < 0 ? -1 : record.Turns);
    return tags;
}

// After five inserts the scores are 900, 500, 500, 300, 100. The best floor, 9, comes from the
// lowest of them, so it doesn't follow rank. The seventh record ties at 300, goes in front of the
// older one and pushes the 100 out, yet the best floor stays 9 although its record is gone.
TEST(RunRecordTable, InsertKeepsTheBestFiveNewestFirstAmongEquals)
{
    GameProgressData progress;
    RunRecordTable::Insert(progress, Scored(2, 500, 4, 1));
    EXPECT_EQ(Tags(progress, 2), (std::vector<std::int32_t>{1, -1, -1, -1, -1})) << "first into an empty table";
    EXPECT_EQ(progress.BestFloors[2], 4);

    RunRecordTable::Insert(progress, Scored(2, 500, 2, 2));
    RunRecordTable::Insert(progress, Scored(2, 900, 3, 3));
    RunRecordTable::Insert(progress, Scored(2, 100, 9, 4));
    RunRecordTable::Insert(progress, Scored(2, 300, 1, 5));
    EXPECT_EQ(Tags(progress, 2), (std::vector<std::int32_t>{3, 2, 1, 5, 4})) << "equal scores: the newer first";
    EXPECT_EQ(progress.BestFloors[2], 9);

    // Below all five: nothing changes, not even the best floor.
    RunRecordTable::Insert(progress, Scored(2, 50, 30, 6));
    EXPECT_EQ(Tags(progress, 2), (std::vector<std::int32_t>{3, 2, 1, 5, 4}));
    EXPECT_EQ(progress.BestFloors[2], 9);

    // A sixth that places pushes the last out; a shallower floor leaves the best floor.
    RunRecordTable::Insert(progress, Scored(2, 300, 5, 7));
    EXPECT_EQ(Tags(progress, 2), (std::vector<std::int32_t>{3, 2, 1, 7, 5}));
    EXPECT_EQ(progress.BestFloors[2], 9);

    // Dungeons outside 0..12 are not filed anywhere.
    const GameProgressData before = progress;
    RunRecordTable::Insert(progress, Scored(13, 1'000'000, 50, 8));
    RunRecordTable::Insert(progress, Scored(-1, 1'000'000, 50, 9));
    for (std::size_t d = 0; d < GameProgressData::kDungeonCount; ++d) {
        EXPECT_EQ(Tags(progress, d), Tags(before, d)) << d;
        EXPECT_EQ(progress.BestFloors[d], before.BestFloors[d]) << d;
    }
}

// Builds an expected sentence. The format must start with %s, %s and %d for leader, place and
// floor, followed by one %s for each extra given; extraB without extraA would pass a null string.
// The 7 has to match the floor number the test hands to RunEndMessage.
std::string Format(const char* format, const char* extraA = nullptr, const char* extraB = nullptr)
{
    char text[256];
    if (extraB)
        std::snprintf(text, sizeof text, format, "Sanae", "Misty Lake", 7, extraA, extraB);
    else if (extraA)
        std::snprintf(text, sizeof text, format, "Sanae", "Misty Lake", 7, extraA);
    else
        std::snprintf(text, sizeof text, format, "Sanae", "Misty Lake", 7);
    return text;
}

TEST(RunEndMessage, ChoosesTheSentenceByEndKindAndCause)
{
    RunEndContext context;
    context.leaderName = "Sanae";
    context.floorName = "Misty Lake";
    context.endingType = 0;
    // Knows a single ability and returns null for other ids, which is how the case with id 500
    // reaches the empty message.
    context.orbName = [](std::int32_t id) -> const char* { return id == 38 ? "Danger" : nullptr; };

    const std::string attack = Format("%sは、%s%d階にて、\n%sの攻撃で、たおれた。", "Imp");
    struct Case {
        const char* name;
        std::int32_t endKind, causeKind, causeId;
        std::string text;
    };
    // The end kind is looked at first: giving up, going back and clearing ignore the hunger cause
    // passed with them. For a fallen run, an id beyond its table and an id without a name differ:
    // an attack falls back to the plain sentence for both, while an item effect gives an empty
    // text for the first and the general sentence for the second.
    const Case cases[] = {
        {"hunger", 0, 11, 0, Format("%sは、%s%d階にて、\nハラペコで、たおれた。")},
        {"weakness", 0, 12, 0, Format("%sは、%s%d階にて、\n衰弱しきって、たおれた。")},
        {"plain attack", 0, 0, 0, attack},
        {"named attack", 0, 1, 5, Format("%sは、%s%d階にて、\n%sの%sで、たおれた。", "Imp", "痛恨")},
        {"attack id above the table", 0, 1, 400, attack},
        {"attack id without a name", 0, 1, 7, attack},
        {"item effect", 0, 5, 25, Format("%sは、%s%d階にて、\n%sの効果で、たおれた。", "毒薬")},
        {"item effect above the table", 0, 5, 400, ""},
        {"item effect without a name", 0, 5, 15, Format("%sは、%s%d階にて、\nやむを得ない事情により、たおれた。")},
        {"floor effect", 0, 14, 27, Format("%sは、%s%d階にて、\n%sの%sの効果で、たおれた。", "Misty Lake", "爆薬")},
        {"floor effect above the table", 0, 14, 355, ""},
        {"equipped ability", 0, 15, 38, Format("%sは、%s%d階にて、\n%sの効果で、たおれた。", "Danger")},
        {"ability outside the orb table", 0, 15, 500, ""},
        {"other cause", 0, 13, 0, Format("%sは、%s%d階にて、\nやむを得ない事情により、たおれた。")},
        {"the terrain", 0, 13, -1, Format("%sは、%s%d階にて、\nやむを得ない事情により、たおれた。")},
        {"unknown cause", 0, 40, 0, Format("%sは、%s%d階にて、\nやむを得ない事情により、たおれた。")},
        {"gave up", 2, 11, 0, Format("%sは、%s%d階にて、\n宴会を開くのを、あきらめた。")},
        {"went back", 3, 11, 0, Format("%sは、%s%d階にて、\n守矢神社に引き返した。")},
        {"cleared", 1, 11, 0, "ミッションクリア！\n・さあ、宴会の準備をはじめよう。"},
    };
    for (const Case& c : cases) {
        char buffer[RunRecord::kTextBytes];
        // Filled without a terminator, so a call that wrote nothing could not pass for one that
        // wrote an empty message.
        std::memset(buffer, 'x', sizeof buffer);
        RunEndMessage(buffer, context, c.endKind, 7, c.causeKind, c.causeId, "Imp");
        EXPECT_EQ(std::string(buffer), c.text) << c.name;
    }

    char buffer[RunRecord::kTextBytes];
    context.endingType = 26;
    RunEndMessage(buffer, context, 1, 7, 0, 0, "Imp");
    EXPECT_STREQ(buffer, "") << "an ending outside the table";

    // A long killer name is cut to fit, still terminated.
    context.endingType = 0;
    const std::string longName(400, 'k');
    RunEndMessage(buffer, context, 0, 7, 0, 0, longName.c_str());
    EXPECT_EQ(std::string(buffer).size(), sizeof buffer - 1);
}

} // namespace
