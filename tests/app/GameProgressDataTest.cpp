/*
 * Checks the progress data of a game: what its resets restore, how flags are looked up, where each
 * field lands in the written record and which index each script name has. The tests first fill the
 * data with distinct values, so a field that a reset misses or the writer misplaces shows up as a
 * wrong number. Reset, the run and floor resets and Clear differ in how much they touch, and the
 * tests pin down what survives each.
 */
#include "app/CItemManager.h"
#include "app/GameProgressData.h"
#include "app/ItemStorageBase.h"

#include "app/SaveTestFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using save_test::FillDistinctProgress;
using save_test::MarkerFloorMap;

// Assembles size bytes, lowest first, into a signed number. The size must be 1 to 8, since 0 would
// shift by 64; reading past the end throws through at().
std::int64_t ReadLittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t offset, int size)
{
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= std::uint64_t{bytes.at(offset + i)} << (8 * i);
    // Sign-extend so negative fields compare as written.
    const int unused = 64 - 8 * size;
    // The cast comes before the right shift so that the shift copies the sign bit. For two bytes
    // 0x11, 0x80 the value 0x8011 moves up 48 bits and back, giving -32751.
    return static_cast<std::int64_t>(value << unused) >> unused;
}

TEST(GameProgressData, ResetGivesTheNewGameValuesAndKeepsRunAndFloor)
{
    GameProgressData p;
    FillDistinctProgress(p);
    p.Reset();

    EXPECT_EQ(0u, p.Flags);
    EXPECT_EQ(0.0, p.PlayTime);
    EXPECT_EQ(0, p.Purse);
    for (auto friendship : p.Friendship)
        EXPECT_EQ(100, friendship);
    EXPECT_EQ(-1, p.PartySlots[0]);
    EXPECT_EQ(-1, p.PartySlots[1]);
    for (auto best : p.BestFloors)
        EXPECT_EQ(-1, best);
    for (const auto& dungeon : p.RunRecords) {
        for (const auto& record : dungeon) {
            // An empty record has -1 here, while the run state's own DungeonId resets to 0.
            EXPECT_EQ(-1, record.DungeonId);
            EXPECT_EQ(0u, record.Score);
            EXPECT_EQ(255, record.Partners[1].FriendType);
            EXPECT_EQ(255, record.Leader.Amulet.Abilities[19]);
            EXPECT_EQ(0u, record.Leader.Weapon.Flags);
        }
    }
    EXPECT_EQ(0, p.Values[127]);
    EXPECT_EQ(0, p.GameFlags[63]);
    EXPECT_EQ(0, p.Reserved[767]);

    // Reset touches neither the run in progress nor the floor.
    EXPECT_EQ(4, p.RunState.DungeonId);
    EXPECT_EQ(17, p.CurrentFloor.BgmId);
}

TEST(GameProgressData, StateResetsKeepOnlyWhatTheyMust)
{
    GameProgressData p;
    FillDistinctProgress(p);
    p.CurrentFloor.Reset();
    // The object id counter survives a floor reset, unlike the other floor fields checked here.
    EXPECT_EQ(0x80000123u, p.CurrentFloor.NextObjectId);
    EXPECT_EQ(-1, p.CurrentFloor.BgmId);
    EXPECT_EQ(-1, p.CurrentFloor.BgmOverride);
    EXPECT_EQ(0, p.CurrentFloor.ShopDebt);
    EXPECT_EQ(0, p.CurrentFloor.FloorBytes[1021]);

    p.RunState.Reset();
    EXPECT_EQ(-1, p.RunState.RunWord);
    EXPECT_EQ(250, p.RunState.RunShorts[0]);
    EXPECT_EQ(250, p.RunState.RunShorts[1]);
    EXPECT_EQ(0, p.RunState.DungeonId);
    EXPECT_EQ(0, p.RunState.RunBytes[1023]);
}

TEST(GameProgressData, TestFlagReadsBitNOfByteNDivEight)
{
    GameProgressData p;
    // Flag 9 is byte 9 / 8 = 1, bit 9 % 8 = 1, hence 0x02. Flags 8 and 1 share only its byte or
    // only its bit number, so both must read false.
    p.GameFlags[1] = 0x02;
    EXPECT_TRUE(p.TestFlag(9));
    EXPECT_FALSE(p.TestFlag(8));
    EXPECT_FALSE(p.TestFlag(1));
    p.GameFlags[63] = 0x80;
    // 63 * 8 + 7 = 511 is the last flag in the 64 bytes; numbers outside 0 to 511 read as false.
    EXPECT_TRUE(p.TestFlag(511));
    EXPECT_FALSE(p.TestFlag(512));
    EXPECT_FALSE(p.TestFlag(-1));
}

TEST(GameProgressData, TheGameRecordHasTheStreamLayout)
{
    GameProgressData p;
    FillDistinctProgress(p);
    // A distinct mark for the first record of the second dungeon, which shows that five records
    // are stored per dungeon.
    p.RunRecords[1][0].DungeonId = 0x55;
    MarkerFloorMap floor;
    Serializer out;
    WriteGameRecord(p, floor, out);
    const auto& bytes = out.Bytes;

    struct Field
    {
        const char* name;
        std::size_t offset;
        int size;
        std::int64_t value;
    };
    // The offsets chain together: 64 flag bytes from 564 end at 628, and 13 dungeons of 5 records
    // of 768 bytes end at 628 + 49920 = 50548, where BestFloors starts. Inserting or resizing a
    // field moves everything after it. Values with the top bit set are cast to signed because the
    // reader sign-extends.
    const Field fields[] = {
        {"Flags", 0, 4, 1},
        {"TotalTurns", 4, 4, 1234},
        {"EnemiesDefeated", 16, 4, 77},
        {"CarriedDebt", 36, 4, 678},
        {"Friendship[3]", 46, 2, 153},
        {"PartySlots[0]", 48, 2, 2},
        {"Values[0]", 52, 4, -100},
        {"Values[127]", 560, 4, 127 * 7 - 100},
        {"GameFlags[0]", 564, 1, 1},
        {"RunRecords[0][0].DungeonId", 628, 2, 0},
        {"RunRecords[0][1].Score", 628 + 768 + 16, 4, 1},
        {"RunRecords[1][0].DungeonId", 628 + 5 * 768, 2, 0x55},
        {"RunRecords[12][4].Score", 628 + 64 * 768 + 16, 4, 12004},
        {"BestFloors[0]", 50548, 4, 10},
        {"BestFloors[12]", 50596, 4, 22},
        {"HelpSeen[1]", 50601, 1, 1},
        {"Reserved[0]", 50856, 1, 0x2B},
        {"Reserved[767]", 51623, 1, 0x4D},
        {"RunState.DungeonId", 51624, 4, 4},
        {"RunState.FloorIndex", 51628, 4, 9},
        {"RunState.Turns", 51640, 4, 456},
        {"RunState.EnemiesDefeated", 51644, 4, 12},
        {"RunState.RunWord", 51648, 4, 60},
        {"RunState.RunShorts[0]", 51652, 2, 3},
        {"RunState.RunBytes[1023]", 52679, 1, 0x5A},
        {"NextObjectId", 52680, 4, static_cast<std::int32_t>(0x80000123u)},
        {"BgmId", 52684, 4, 17},
        {"FloorTurn", 52688, 4, 33},
        {"FloorFlags", 52692, 2, static_cast<std::int16_t>(0x8011)},
        {"BgmOverride", 52694, 2, 5},
        {"ShopDebt", 52696, 4, 5000},
        {"first counter", 52700, 1, 1},
        {"second counter", 52701, 1, 2},
        {"FloorBytes[0]", 52702, 1, 0x11},
        {"FloorBytes[1021]", 53723, 1, 0x22},
        {"storage block: item bytes, stacks, amulets", 53724, 4, 0},
        {"floor map record", 53724 + 24, 4, 5},
    };
    for (const auto& f : fields)
        EXPECT_EQ(f.value, ReadLittleEndian(bytes, f.offset, f.size)) << f.name;

    double playTime, runTime;
    // The two doubles are compared as raw bytes in the host's order, outside the integer table.
    std::memcpy(&playTime, &bytes[8], 8);
    std::memcpy(&runTime, &bytes[51632], 8);
    EXPECT_EQ(3600.25, playTime);
    EXPECT_EQ(123.5, runTime);
    // After the fixed 53724 bytes come 24 of storage block, then the floor map's four-byte number
    // and five more bytes, 53757 in all.
    EXPECT_EQ(53724u + 24 + 4 + 5, bytes.size());
}

TEST(GameProgressData, ScriptNamesSitAtTheirNumbers)
{
    const auto values = GameProgressData::ValueNames();
    const auto flags = GameProgressData::FlagNames();
    ASSERT_EQ(9u, values.size());
    // The sizes are asserted first because the checks below index the lists directly.
    ASSERT_EQ(214u, flags.size());
    EXPECT_STREQ("ending_type", values[3]);
    EXPECT_STREQ("robo_phase", values[8]);

    struct Named
    {
        int index;
        const char* name;
    };
    // The first and last index of every run of generated names.
    const Named named[] = {
        {0, "bankruptcy"}, {1, "open_route_01"}, {11, "open_route_11"},
        {12, "route_01_clear"}, {22, "route_11_clear"}, {24, "route_07_99_b_clear"},
        {25, "route_01_friends_come_in"}, {33, "route_09_friends_come_in"},
        {34, "chapter_00_OP"}, {71, "reimu_or_medicine_was_killed_by_sanae"},
        {86, "chapter_11_Kb"}, {87, "suwako_event_available"}, {100, "nitori_event_available"},
        {101, "suwako_explain"}, {114, "nitori_explain"}, {115, "suwako_talk"},
        {128, "nitori_talk"}, {129, "tutorial01_01"}, {155, "tutorial01_27"},
        {156, "tutorial02_01"}, {177, "tutorial02_22"}, {178, "tutorial04_01"},
        {190, "tutorial04_13"}, {191, "tutorial05_01"}, {200, "tutorial05_10"},
        {201, "tenshi_event_trigger_flag"}, {202, "back_to_title"}, {203, "open_route_12"},
        {204, "route_12_clear"}, {205, "route11_event01"}, {207, "route11_event03"},
        {208, "route_09_F02_clear"}, {213, "route_09_F07_clear"},
    };
    for (const auto& n : named)
        EXPECT_STREQ(n.name, flags[n.index]) << n.index;
}

// The factory builds the instance out of the test's reach, so the count is static and has to be
// zeroed before use.
class CountingStorage : public ItemStorageBase
{
public:
    void Clear() override { ++clears; }
    static inline int clears = 0;
};

TEST(GameProgressData, ClearStartsANewGameAndEmptiesTheItemManagers)
{
    // The factory has to be in place before the manager is created from it.
    StorageItemManagers::SetFactory([] { return std::make_unique<CountingStorage>(); });
    CreateStorageItemManager();
    GameProgressData p;
    FillDistinctProgress(p);
    // Zeroed after creation so that the count covers only what Clear does.
    CountingStorage::clears = 0;
    p.Clear();
    EXPECT_EQ(100, p.Friendship[0]);
    EXPECT_EQ(0, p.RunState.DungeonId);
    EXPECT_EQ(-1, p.CurrentFloor.BgmId);
    // Clear resets the run and the floor as well, which Reset leaves alone, yet the object id
    // counter carries on.
    EXPECT_EQ(0x80000123u, p.CurrentFloor.NextObjectId);
    EXPECT_EQ(1, CountingStorage::clears);

    // Removes the manager and its factory so that later tests in the process do not meet the
    // counting storage.
    DeleteStorageItemManager();
    StorageItemManagers::SetFactory({});
}

} // namespace
