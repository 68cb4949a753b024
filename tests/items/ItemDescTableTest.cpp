/*
 * Runs small Lua chunks through the description loader and reads the tables back through the
 * getters. A good chunk fills its table, with surplus rows ignored and numbers narrowed; a bad one
 * is refused as a whole, leaving a message and no table. Lua keys start at 1 and the getters at 0,
 * so Desc[28] is read as kind 27. Loaded tables outlive a test, so the tests that fill them free
 * them at the end.
 */
#include "ItemTestTables.h"

#include "app/ItemDescTables.h"
#include "items/ItemLibrary.h"
#include "support/TestDataArchive.h"

namespace {

// 28 weapons, each with `rows` rank rows of which the entry claims `claimed`.
std::string WeaponChunk(int claimed, int rows, const std::string& fixedIds = "{}")
{
    // The claimed count and the rows made are set apart so that tests can make them disagree:
    // spare rows are ignored, missing ones refuse the chunk. Each call of row() builds fresh
    // tables, so no two ranks share one.
    return "local function row() return {2.9, 100, 50, " + fixedIds +
           ", {1, 2}, 1, 7, {{-1, {255, 1, 2, 3}}, {-1}}, {{81, {256, 0, 0, 1}}, {5}}} end\n"
           "Desc = {Ranks = {}}\n"
           "for k = 1, 28 do\n"
           "  Desc[k] = {" + std::to_string(claimed) + ", true, 3, 1, 10, 5, 2}\n"
           "  Desc.Ranks[k] = {}\n"
           "  for r = 1, " + std::to_string(rows) + " do Desc.Ranks[k][r] = row() end\n"
           "end\n";
}

TEST(ItemDescTable, WeaponsKeepTheClaimedRanksTruncatedNumbersAndTheirColours)
{
    ASSERT_TRUE(RunDescChunk(kWeaponChunk, WeaponChunk(3, 5)));
    const WeaponDesc* weapon = GetWeaponDesc(27);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->ranks.size(), 3u);
    EXPECT_TRUE(weapon->growth);
    EXPECT_EQ(weapon->ranks[0].growthStart, 2); // 2.9 stored as 2
    // Components pack from the highest byte down: {255, 1, 2, 3} gives 0xff010203.
    EXPECT_EQ(weapon->ranks[0].heldSpriteColor, 0xff010203u);
    EXPECT_EQ(weapon->ranks[0].strikeEffectColor, 0x00000001u); // components taken modulo 256
    EXPECT_EQ(weapon->ranks[0].strikeEffect, 81);
    EXPECT_EQ(GetWeaponTexType(0, 2), 7);
    // The chunk made a fourth row, but the entry claims three, so rank 3 answers 0 instead of that
    // row's 7.
    EXPECT_EQ(GetWeaponTexType(0, 3), 0);
    EXPECT_EQ(GetWeaponDesc(28), nullptr);
    EXPECT_EQ(GetWeaponDesc(-1), nullptr);
    FreeItemDescTables();
    EXPECT_EQ(GetWeaponDesc(0), nullptr);
}

TEST(ItemDescTable, AFixedListKeepsTheValidIdsAmongItsFirstSixteen)
{
    // 20 ids: -1 and 203 are dropped, the 17th onwards never read.
    ASSERT_TRUE(RunDescChunk(kWeaponChunk, WeaponChunk(1, 1, "{0, -1, 2, 203, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}")));
    // The limit counts ids read, not ids kept: the first sixteen end at 15, two of them are
    // dropped, and 16 does not move up to fill the gap, leaving fourteen.
    const std::vector<std::int16_t> expected{0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(GetWeaponDesc(0)->ranks[0].fixedAbilities, expected);
    FreeItemDescTables();
}

TEST(ItemDescTable, OnlyTheFirstPriceRowCountsAndAbilityLookupsAreBounded)
{
    // Keys 1 to 41 make card 40 the last one. Its second price row, {600, 300}, must leave no
    // trace in the price read below.
    ASSERT_TRUE(RunDescChunk(kCardChunk, "Desc = {}\nfor k = 1, 41 do Desc[k] = {2, 0, {86}, {{300, 150}, {600, 300}}, 2} end"));
    ASSERT_TRUE(RunDescChunk(kAbilityChunk, WithFlags(kAbilityLua)));
    const CardDesc* card = GetCardDesc(40);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->prices.at(0).buy, 300);
    EXPECT_EQ(card->prices.at(0).sell, 150);
    EXPECT_EQ(card->abilities, std::vector<std::int16_t>{86});
    EXPECT_EQ(GetAbilityDesc(203), nullptr);
    EXPECT_EQ(GetAbilityDesc(-1), nullptr);
    EXPECT_EQ(GetAbilityDesc(67)->exclusions, std::vector<std::int16_t>{68});
    FreeItemDescTables();
}

TEST(ItemDescTable, ADamagedChunkIsRefusedWithAMessageAndLeavesItsTableAbsent)
{
    struct Case {
        std::int32_t chunk;
        std::string source;
        const char* names;
    };
    // Messages give the Lua path of the first thing that failed. Three claimed ranks with two rows
    // stop at Desc.Ranks[1][3], and an entry claiming no ranks still needs its Desc.Ranks[1] list.
    const Case cases[] = {
        {kWeaponChunk, WeaponChunk(3, 2), "Desc.Ranks[1][3]"},
        {kWeaponChunk, "Desc = {Ranks = {}}\nfor k = 1, 28 do Desc[k] = {0} end", "Desc.Ranks[1]"},
        // A rank count past any weapon's is refused before its rows are made.
        {kWeaponChunk, WeaponChunk(2147483647, 1), "Desc[1][1] counts 2147483647, more than the 4096 a script may ask for"},
        {kAmuletChunk, "Desc = {}", "Desc[1]"},
        {kOtherChunk, "Desc = 5", "Desc"},
        {kSukimaChunk, "Desc = {}\nfor k = 1, 15 do Desc[k] = {{1, 1}, {1, 1}, 'x'} end", "Desc[1][3]"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(RunDescChunk(c.chunk, c.source)) << c.names;
        EXPECT_NE(LastItemDescError().find(c.names), std::string::npos) << LastItemDescError();
        // Refusal is all or nothing: entries read before the failure must not stay behind as a
        // partial table.
        EXPECT_FALSE(HasItemDescTable(c.chunk)) << c.names;
    }
}

TEST(ItemDescTable, AFailingChunkStopsTheStartUpRunOfThePack)
{
    InstallItemLibrary();
    TestDataArchive archive({{"item_desc.spk", TestDataArchive::ScriptPack({"error('broken')"})}});
    lua_State* state = luaL_newstate();
    // The chunk calls error, which the base library supplies; without it the run would fail on
    // calling nil instead.
    lua_pushcfunction(state, luaopen_base);
    lua_call(state, 0, 0);
    // The chunk's own error ends the run before any table is read.
    EXPECT_FALSE(RunItemDescPack(state));
    EXPECT_FALSE(HasItemDescTable(kWeaponChunk));
    lua_close(state);
    // Undoes InstallItemLibrary, whose hooks and factory are global and would otherwise carry over
    // into later tests.
    InstallItemDescHooks({});
    DungeonItemManagers::SetFactory({});
}

} // namespace
