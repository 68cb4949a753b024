/*
 * Feeds a dungeon description small Lua chunks and checks what it reads, what it refuses and what
 * it picks. The loading tests put a script pack in a data archive, load the dungeon from chunk 0
 * and then load floors, each from the chunk one past its index unless a table redirects it. Floor
 * loads build on the tables the dungeon load left, so Load has to come first. The pick tests at
 * the end run no scripts: they fill the description's public fields by hand and queue the random
 * draws, so each result follows from known numbers.
 */
#include "support/FakeRenderer.h"
#include "support/TestDataArchive.h"
#include "support/ScriptedRandom.h"

#include "app/ScriptManager.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/FixedLayoutEntries.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

namespace {

// A dungeon pack "dungeon03.spk" of the given chunks (chunk 0 first) in the data archive, and
// a description loaded from it.
class DescriptionFixture {
public:
    // Chunk 0 is the dungeon's script and chunk n is floor n's by default, so the order of the
    // strings decides which floor reads which script.
    explicit DescriptionFixture(const std::vector<std::string>& chunks)
        : archive_({{"dungeon03.spk", TestDataArchive::ScriptPack(chunks)}})
    {
        scripts.Init();
    }

    // The 3 matches the pack name the constructor stores, dungeon03.spk; the refusal messages
    // expected further down start with that name too.
    bool Load() { return description.Load(scripts, 3); }

    // Members are destroyed in reverse order of declaration, so the description goes before the
    // script manager it was loaded with.
    ScriptManager scripts;
    DungeonDescription description;

private:
    TestDataArchive archive_;
};

// A floor without map_type is a generated one, so it needs a layer. It lists no generator, which
// means that any may be chosen, and 40 x 30 clears the largest need, the 38 x 24 cells of
// generator 7.
const char* const kPlainFloor =
    "FloorDesc = { map_size = {40, 30}, player_point = {2, 3}, layers = {{priority = 12, texture_id = 1}} }";

TEST(DungeonDescription, PacksAndBanksByDungeonNumber)
{
    EXPECT_EQ(DungeonDescription::ScriptPackName(0), "dungeon00.spk");
    EXPECT_EQ(DungeonDescription::ScriptPackName(12), "dungeon12.spk");
    EXPECT_EQ(DungeonDescription::SpriteBankName(11), "dungeon11.cat");
    // Dungeon 12 takes the sprite bank numbered 6 while its script pack keeps its own number, so
    // one name cannot be derived from the other.
    EXPECT_EQ(DungeonDescription::SpriteBankName(12), "dungeon06.cat");
    EXPECT_EQ(DungeonDescription::ScriptPackName(13), "");

    ScriptManager scripts;
    ASSERT_TRUE(scripts.Init());
    DungeonDescription description;
    // Number 13 has no pack name, and the load fails with the number in its error instead of
    // looking for a file.
    EXPECT_FALSE(description.Load(scripts, 13));
    EXPECT_NE(description.LastError().find("13"), std::string::npos);
}

TEST(DungeonDescription, HoldsTheCommonBanksInterfaceTexturesFromTheLoad)
{
    std::vector<kfapack::PackEntry> textures;
    for (int i = 0; i < 8; ++i)
        textures.push_back({std::string{'t', static_cast<char>('0' + i)}, {'t', static_cast<std::uint8_t>('0' + i)}});
    // The interface textures come from a pack nested in dungeon_common.cat, not from the dungeon's
    // own files, so dungeon 3 needs nothing but its script pack here.
    TestDataArchive archive({{"dungeon03.spk", TestDataArchive::ScriptPack({"DungeonDesc = {}"})},
                             {"dungeon_common.cat", kfapack::PackArchive({{"interface", kfapack::PackArchive(textures, {})}}, {})}});
    auto* renderer = new Kavra::Testing::FakeRenderer;
    // The block below ends before the renderer is unset, so the description and the texture sets
    // it holds are destroyed while the renderer is still there.
    Kavra::CTexCacheContainer::SetRenderer(renderer);
    {
        ScriptManager scripts;
        ASSERT_TRUE(scripts.Init());
        DungeonDescription description;
        EXPECT_EQ(description.InterfaceTextures(), nullptr);
        ASSERT_TRUE(description.Load(scripts, 3)) << description.LastError();
        ASSERT_NE(description.InterfaceTextures(), nullptr);
        Kavra::Graphics::IKavraTexture* icons = description.InterfaceTextures()->TryGetTexture(5);
        ASSERT_NE(icons, nullptr);
        EXPECT_STREQ(icons->GetName(), "t5");
        ASSERT_TRUE(description.Load(scripts, 3)) << "a second load takes the set afresh";
        EXPECT_NE(description.InterfaceTextures()->TryGetTexture(7), nullptr);
    }
    // Unset before the release, so that the container does not keep pointing to a renderer the
    // test has given up.
    Kavra::CTexCacheContainer::SetRenderer(nullptr);
    renderer->Release();
}

TEST(DungeonDescription, HoldsTheZoneTexturesOfTheFloorAndDropsThemWithTheBank)
{
    std::vector<kfapack::PackEntry> zones;
    // The textures report their bytes as their name, not the entry's name: texture 1 of zone 2 is
    // the entry "tiles", but it answers "t2". The digit therefore shows which zone was opened.
    for (int z = 0; z < 3; ++z)
        zones.push_back({"zone" + std::to_string(z),
                         kfapack::PackArchive({{"water", {'w', std::uint8_t('0' + z)}}, {"tiles", {'t', std::uint8_t('0' + z)}}}, {})});
    TestDataArchive archive({{"dungeon02.spk", TestDataArchive::ScriptPack({"DungeonDesc = {}",
                                                                             std::string(kPlainFloor) + " FloorDesc.zone_id = 2"})},
                             {"dungeon02.cat", kfapack::PackArchive(zones, {})}});
    auto* renderer = new Kavra::Testing::FakeRenderer;
    Kavra::CTexCacheContainer::SetRenderer(renderer);
    {
        ScriptManager scripts;
        ASSERT_TRUE(scripts.Init());
        DungeonDescription description;
        ASSERT_TRUE(description.Load(scripts, 2)) << description.LastError();
        // The zone is the floor's choice, so there is no set until LoadFloor has read zone_id.
        EXPECT_EQ(description.ZoneTextures(), nullptr);
        ASSERT_TRUE(description.LoadFloor(0)) << description.LastError();
        ASSERT_NE(description.ZoneTextures(), nullptr);
        EXPECT_STREQ(description.ZoneTextures()->TryGetTexture(1)->GetName(), "t2");
        // A second load replaces the banks: the old zone set goes with its bank.
        ASSERT_TRUE(description.Load(scripts, 2));
        EXPECT_EQ(description.ZoneTextures(), nullptr);
        ASSERT_TRUE(description.LoadFloor(0));
        ASSERT_NE(description.ZoneTextures(), nullptr);
        EXPECT_STREQ(description.ZoneTextures()->TryGetTexture(0)->GetName(), "w2");
    }
    Kavra::CTexCacheContainer::SetRenderer(nullptr);
    renderer->Release();
}

TEST(DungeonDescription, FloorScriptTableRedirectsBandsAndTheLastRowWins)
{
    std::vector<std::string> chunks(31, kPlainFloor); // the rows name chunks the pack holds
    // A band is {first floor, last floor} and a last floor of 0 leaves it open. Floors 5 and 6 lie
    // in both bands and take 30 from the later row; the others take 20.
    chunks[0] = "DungeonDesc = { floor_script_table = { {{1, 0}, 20}, {{5, 6}, 30} } }";
    DescriptionFixture pack(chunks);
    ASSERT_TRUE(pack.Load()) << pack.description.LastError();
    // The bands count floors from 1 but ResolveFloorChunk takes an index from 0: index 4 is floor
    // 5 and gives 30, index 6 is floor 7 and gives 20.
    for (std::int32_t floor = 1; floor <= 8; ++floor)
        EXPECT_EQ(pack.description.ResolveFloorChunk(floor - 1), floor == 5 || floor == 6 ? 30 : 20) << floor;

    DescriptionFixture plain({"DungeonDesc = {}"});
    ASSERT_TRUE(plain.Load());
    // Without a table, index 3 is floor 4, which reads chunk 4 because chunk 0 belongs to the
    // dungeon.
    EXPECT_EQ(plain.description.ResolveFloorChunk(3), 4);
}

TEST(DungeonDescription, FieldsFollowTheirTypeRules)
{
    // 'a' and 32 two-byte characters: 65 bytes, cut to 63 on a whole character.
    std::string longTitle = "a";
    for (int i = 0; i < 32; ++i) longTitle += "\xE3\x81\x82"; // a hiragana letter in UTF-8
    DescriptionFixture pack({
        "DungeonDesc = { title_name = '" + longTitle + "', identified_orb = 1, identified_drug = true,"
        " monsterhouse_rate = 255, shop_rate = '30', treasure_rate = 2.5, equip_curse_rate = 7, floor_count = 9.9 }",
        "FloorDesc = { map_size = {40, 30}, player_point = {-1, -1}, enable_waterway = 0, enable_miss = false,"
        " zone_id = 4, floor_name = 5, generator = {{3, 10}}, enemies = {{9, 1, 4, 0, 0, 0, 25, 0}},"
        " layers = {{priority = 12, visibility = true, texture_id = 2, blend_mode = 1, base64str = 'AAAA'}} }",
    });
    ASSERT_TRUE(pack.Load()) << pack.description.LastError();
    const DungeonDesc& dungeon = pack.description.Dungeon;
    // The script spells each letter in three bytes, but the stored title counts two for each: 1 +
    // 31 x 2 = 63, and the 32nd letter would make 65.
    EXPECT_EQ(dungeon.TitleName.size(), 63u);
    // The bit 0x10 belongs to identified_drug; identified_orb is the number 1 and leaves its own
    // bit clear.
    EXPECT_EQ(dungeon.IdentifiedCategories, 0x10) << "only the boolean true sets a bit";
    // The 255 in the script reads as -1, the value that stands for an unset rate in the picks.
    EXPECT_EQ(dungeon.MonsterHouseRate, -1);
    EXPECT_EQ(dungeon.ShopRate, 30) << "a whole number in a string counts";
    EXPECT_EQ(dungeon.TreasureRate, -1) << "a fraction is no rate";
    EXPECT_EQ(dungeon.EquipCurseRate, 7);
    // A count drops its fraction, 9.9 becoming 9, whereas a rate with a fraction becomes -1.
    EXPECT_EQ(dungeon.FloorCount, 9);

    ASSERT_TRUE(pack.description.LoadFloor(0)) << pack.description.LastError();
    const FloorDesc& floor = pack.description.Floor;
    EXPECT_TRUE(floor.EnableWaterway) << "only the boolean false turns it off";
    EXPECT_FALSE(floor.EnableMiss);
    // The chunk does not mention this flag: one left out is on.
    EXPECT_TRUE(floor.EnableDropItem);
    EXPECT_EQ(floor.ZoneId, 4);
    EXPECT_EQ(floor.FloorName, "") << "a number is no name";
    EXPECT_EQ(floor.Width, 40);
    // The player point has to be given, but negative coordinates are accepted and kept as they
    // are.
    EXPECT_EQ(floor.PlayerX, -1);
    ASSERT_EQ(floor.Generators.size(), 1u);
    EXPECT_EQ(floor.Generators[0].Value, 3);
    ASSERT_EQ(floor.Enemies.size(), 1u);
    // The weight is the seventh value of an enemy row, after the three pairs of zeros and numbers
    // that precede it.
    EXPECT_EQ(floor.Enemies[0].Weight, 25);
    ASSERT_EQ(floor.Layers.size(), 1u);
    EXPECT_EQ(floor.Layers[0].TextureId, 2);
    EXPECT_TRUE(floor.Layers[0].Visible);
    EXPECT_EQ(floor.Layers[0].Base64Tiles, "AAAA");
}

TEST(DungeonDescription, RefusalsNameThePackTheChunkAndTheField)
{
    // Added to floor chunks that are to fail for some other reason, since a generated floor
    // without layers would be refused as well.
    const std::string layers = ", layers = {{priority = 12}}";
    // The message is compared as a whole, so a change to the wording of a refusal has to be made
    // here too.
    struct Case {
        const char* what;
        std::string dungeonChunk;
        std::string floorChunk; // empty: the refusal comes from chunk 0
        std::string message;
    };
    // Places in a list are counted from 1, as Lua does: generator[2] is the second row. The
    // largest map has 127 x 127 = 16,129 cells, so 17 layers hold 274,193 tiles and pass the bound
    // of 262,144, while 16 hold 258,064 and would fit. The minimum size depends on the generators
    // that can be chosen: {7, 2} has a weight, so 36 cells of width are too few, and {{0, 0}} has
    // none, which leaves every generator possible and asks for the 38 of generator 7.
    const Case cases[] = {
        {"chunk 0 does not compile", "DungeonDesc = {", "",
         "dungeon03.spk chunk 0: [string \"?\"]:1: unexpected symbol near '<eof>'"},
        {"chunk 0 fails", "error('broken')", "", "dungeon03.spk chunk 0: [string \"?\"]:1: broken"},
        {"a list of another type", "DungeonDesc = { shop_rate_table = 3 }", "",
         "dungeon03.spk chunk 0, field DungeonDesc.shop_rate_table: not a table"},
        {"a required count missing", "MonsterHouseTable = { { item_count = {1, 2}, trap_count = {0, 1} } }", "",
         "dungeon03.spk chunk 0, field MonsterHouseTable[1].enemy_count: missing"},
        {"an unnamed rule", "ItemDropTable = { {3, 1, 10, {0, 0}, {0, 0}, 2} }", "",
         "dungeon03.spk chunk 0, field ItemDropTable[1]: no ConditionalItems table names its rule"},
        // A rule runs while chunk 0 is read: its failure is the chunk's.
        {"a rule that fails", "function broken() error('no', 0) end ConditionalItems = { 'broken' }"
         " TrapTable = { {10, 1, 10, {0, 0}, {0, 0}, 1} }", "",
         "dungeon03.spk chunk 0, field TrapTable[1]: the rule \"broken\" fails: no"},
        {"a list longer than any floor uses", "ItemDropTable = {} for i = 1, 5000 do ItemDropTable[i] = {3, 1, 1} end", "",
         "dungeon03.spk chunk 0, field ItemDropTable: counts 5000, more than the 4096 a script may ask for"},
        // Counts the floor's building acts on that many times, one try each.
        {"a drop count past any floor", "DropRangeTable = { items = { {{0, 0}, {3, 1e9}} } }", "",
         "dungeon03.spk chunk 0, field DropRangeTable.items[1]: counts 1000000000, more than the 4096 a script may ask for"},
        {"an enemy count past any floor", "DungeonDesc = {}",
         "FloorDesc = { map_size = {40, 30}, player_point = {1, 1}, init_enemy_count = 2^31 - 1" + layers + " }",
         "dungeon03.spk chunk 1, floor 1, field FloorDesc.init_enemy_count: counts 2147483647, more than the 4096 a "
         "script may ask for"},
        {"a floor chunk that fails", "DungeonDesc = {}", "FloorDesc = nil + 1",
         "dungeon03.spk chunk 1, floor 1: [string \"?\"]:1: attempt to perform arithmetic on a nil value"},
        {"map_size missing", "DungeonDesc = {}", "FloorDesc = { player_point = {1, 1}" + layers + " }",
         "dungeon03.spk chunk 1, floor 1, field FloorDesc.map_size: missing or not a table"},
        {"player_point not a table", "DungeonDesc = {}",
         "FloorDesc = { map_size = {40, 30}, player_point = 7" + layers + " }",
         "dungeon03.spk chunk 1, floor 1, field FloorDesc.player_point: missing or not a table"},
        {"a side too long", "DungeonDesc = {}", "FloorDesc = { map_size = {128, 30}, player_point = {1, 1}" + layers + " }",
         "dungeon03.spk chunk 1, floor 1, field FloorDesc.map_size: each side must be 1 to 127 cells, not 128 x 30"},
        {"a side of 0", "DungeonDesc = {}", "FloorDesc = { map_size = {40, 0}, player_point = {1, 1}" + layers + " }",
         "dungeon03.spk chunk 1, floor 1, field FloorDesc.map_size: each side must be 1 to 127 cells, not 40 x 0"},
        {"a generator out of range", "DungeonDesc = {}",
         "FloorDesc = { map_size = {40, 30}, player_point = {1, 1}, generator = {{0, 1}, {11, 1}}" + layers + " }",
         "dungeon03.spk chunk 1, floor 1, field FloorDesc.generator[2]: generator 11 is outside 0 to 10"},
        {"a wall type that is no cell type", "DungeonDesc = {}",
         "FloorDesc = { wall_type = 10, map_size = {40, 30}, player_point = {1, 1}" + layers + " }",
         "dungeon03.spk chunk 1, floor 1, field FloorDesc.wall_type: cell type 10 is outside 0 to 9"},
        {"a spiral on a map too small for it", "DungeonDesc = {}",
         "FloorDesc = { map_size = {36, 24}, player_point = {1, 1}, generator = {{1, 1}, {7, 2}}" + layers + " }",
         "dungeon03.spk chunk 1, floor 1, field FloorDesc.map_size: a generated floor needs at least 38 x 24 cells for "
         "generator 7, not 36 x 24"},
        {"no weighted generator: any may be chosen", "DungeonDesc = {}",
         "FloorDesc = { map_size = {30, 30}, player_point = {1, 1}, generator = {{0, 0}}" + layers + " }",
         "dungeon03.spk chunk 1, floor 1, field FloorDesc.map_size: a generated floor needs at least 38 x 24 cells for "
         "generator 7, not 30 x 30"},
        {"a generated floor without layers", "DungeonDesc = {}",
         "FloorDesc = { map_size = {40, 30}, player_point = {1, 1} }",
         "dungeon03.spk chunk 1, floor 1, field FloorDesc.layers: a generated floor needs at least one layer"},
        // Each layer and each room layout holds an entry per cell: 17 of the largest map pass the bound.
        {"tile layers past a floor's tiles", "DungeonDesc = {}",
         "FloorDesc = { map_size = {127, 127}, player_point = {1, 1}, layers = {} }"
         " for i = 1, 17 do FloorDesc.layers[i] = {priority = 12} end",
         "dungeon03.spk chunk 1, floor 1, field FloorDesc.layers: 17 layers of the 127 x 127 map hold 274193 tiles, "
         "more than the 262144 a floor may hold"},
        {"room layouts past a floor's cells", "DungeonDesc = {}",
         "FloorDesc = { map_type = 1, map_size = {127, 127}, player_point = {1, 1}, room_types = {} }"
         " for i = 1, 17 do FloorDesc.room_types[i] = '' end",
         "dungeon03.spk chunk 1, floor 1, field FloorDesc.room_types: 17 room layouts of the 127 x 127 map hold 274193 "
         "cells, more than the 262144 a floor may hold"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> chunks = {c.dungeonChunk};
        if (!c.floorChunk.empty()) chunks.push_back(c.floorChunk);
        DescriptionFixture pack(chunks);
        if (c.floorChunk.empty()) {
            EXPECT_FALSE(pack.Load()) << c.what;
            // A refused load leaves nothing half read behind: a caller finds empty lists, not the
            // rows that came before the bad one.
            EXPECT_TRUE(pack.description.MonsterHouses.empty() && pack.description.DropTables[0].empty()) << c.what;
        } else {
            // The dungeon chunk of a floor case has to load, so that the refusal can only come
            // from LoadFloor.
            ASSERT_TRUE(pack.Load()) << c.what;
            EXPECT_FALSE(pack.description.LoadFloor(0)) << c.what;
            // The same holds for a floor: no layers remain, even where the chunk listed some.
            EXPECT_TRUE(pack.description.Floor.Layers.empty()) << c.what;
        }
        EXPECT_EQ(pack.description.LastError(), c.message) << c.what;
    }
}

TEST(DungeonDescription, AFixedFloorNeedsNoLayers)
{
    // 400 empty cell entries of 16 bytes: 6400 zero bytes, in base64.
    const std::string cells(8536, 'A');
    // The 8,532 characters carry 6,399 bytes and the last group the one that remains. "AB" is 12
    // bits, 8 for a zero byte and 4 left over, 0001, so this text differs from the other in its
    // ending although the entries it gives are just as empty.
    const std::string room = cells.substr(0, 8532) + "AB==";
    DescriptionFixture pack({"DungeonDesc = {}", "FloorDesc = { map_type = 1, map_size = {20, 20}, player_point = {1, 1},"
                                                 " level_elements = '" + cells + "', room_types = {'" + cells + "', '" +
                                                 room + "'} }"});
    ASSERT_TRUE(pack.Load());
    ASSERT_TRUE(pack.description.LoadFloor(0)) << pack.description.LastError();
    EXPECT_TRUE(pack.description.Floor.HasLevelElements);
    // The layout is kept as base64 text, so it compares equal to the script's string; nothing is
    // decoded into the field.
    EXPECT_EQ(pack.description.Floor.LevelElements, cells);
    EXPECT_EQ(pack.description.Floor.RoomTypes, (std::vector<std::string>{cells, room}));
}

TEST(DungeonDescription, AFloorOfAsManyTilesAsTheBoundAllowsIsReadKeepingOfEachTextWhatItsCellsRead)
{
    // 16 layers and 16 room layouts of the largest map share one text of 524,288 characters,
    // longer than its 16,129 entries of 16 bytes need: each copy keeps the 344,088 they take.
    DescriptionFixture pack({"DungeonDesc = {}",
                             "local text = 'AAAA' for i = 1, 17 do text = text .. text end\n"
                             "FloorDesc = { map_type = 1, map_size = {127, 127}, player_point = {1, 1},"
                             " level_elements = text, layers = {}, room_types = {} }\n"
                             "for i = 1, 16 do FloorDesc.layers[i] = {base64str = text} FloorDesc.room_types[i] = text end"});
    ASSERT_TRUE(pack.Load());
    ASSERT_TRUE(pack.description.LoadFloor(0)) << pack.description.LastError();
    const FloorDesc& floor = pack.description.Floor;
    // Layers and room layouts are counted apart: 16 x 16,129 = 258,064 of either stays under
    // 262,144, though both together would pass it.
    ASSERT_EQ(floor.Layers.size(), 16u);
    ASSERT_EQ(floor.RoomTypes.size(), 16u);
    // 16,129 entries of 16 bytes are 258,064 bytes, which take 86,022 groups of three with the
    // last one part filled; at 4 characters a group that is 344,088.
    EXPECT_EQ(floor.LevelElements.size(), 344088u);
    EXPECT_EQ(floor.Layers[15].Base64Tiles.size(), 344088u);
    EXPECT_EQ(floor.RoomTypes[15].size(), 344088u);
    // The shortened text still yields an entry for each cell of the map, so the cut takes away
    // only what no cell reads.
    EXPECT_EQ(FixedLayoutEntries(floor.Layers[15].Base64Tiles).Count(), 127u * 127u);
}

TEST(DungeonDescription, AFloorChunkThatSetsNoDescriptionDoesNotPassForTheFloorBefore)
{
    // Chunk 2 sets a local and no FloorDesc. The global that chunk 1 left in the Lua state would
    // be taken for floor 2's if it still counted, so the second load must fail, not repeat floor
    // 1.
    DescriptionFixture pack({"DungeonDesc = {}", kPlainFloor, "local forgotten = true"});
    ASSERT_TRUE(pack.Load());
    ASSERT_TRUE(pack.description.LoadFloor(0)) << pack.description.LastError();
    EXPECT_FALSE(pack.description.LoadFloor(1));
    EXPECT_EQ(pack.description.LastError(), "dungeon03.spk chunk 2, floor 2, field FloorDesc: missing or not a table");
}

TEST(DungeonDescription, AFalseConditionalRuleIsAskedOnceAndZeroesItsRowForTheVisit)
{
    DescriptionFixture pack({
        "asked = 0\n"
        "function never() asked = asked + 1; return false end\n"
        "function always() return true end\n"
        "ConditionalItems = { 'always', 'never' }\n"
        "ItemDropTable = { {3, 1, 10, {0, 0}, {0, 0}, 2}, {3, 2, 10, {0, 0}, {0, 0}, 1}, {3, 3, 10, {1, 2}, {2, 0}} }\n",
        kPlainFloor, kPlainFloor,
    });
    ASSERT_TRUE(pack.Load()) << pack.description.LastError();
    lua_State* state = pack.scripts.GetState();
    // From here on the rule would answer yes. Were it asked again by a floor load, the first row
    // would no longer be held at 0, which the weight check after the second floor would show.
    luaL_dostring(state, "never = function() return true end");
    const auto& rows = pack.description.DropTables[DungeonDescription::Items];
    ASSERT_EQ(rows.size(), 3u);
    // The row names rule 2, counted from 1 in ConditionalItems, which is 'never'. Its weight falls
    // from 10 to 0, but the row stays in the table and keeps the rule's number.
    EXPECT_EQ(rows[0].Weight, 0);
    EXPECT_EQ(rows[0].Condition, 2);
    EXPECT_EQ(rows[1].Weight, 10);
    // The third row's pairs are told apart here: {1, 2} gives the Min and {2, 0} the first floor.
    EXPECT_EQ(rows[2].Min, 1);
    EXPECT_EQ(rows[2].First, 2);

    ASSERT_TRUE(pack.description.LoadFloor(0));
    // The two rows with floors {0, 0} apply on any floor, and the one whose weight is now 0 is
    // still listed.
    EXPECT_EQ(pack.description.FloorDrops[DungeonDescription::Items].size(), 2u) << "the third row starts on floor 2";
    ASSERT_TRUE(pack.description.LoadFloor(1));
    EXPECT_EQ(pack.description.FloorDrops[DungeonDescription::Items].size(), 3u);
    EXPECT_EQ(pack.description.FloorDrops[DungeonDescription::Items][0]->Weight, 0);
    // Only the first 'never' counts its calls, so 1 means that the load asked it a single time;
    // the replacement leaves the counter alone.
    lua_getglobal(state, "asked");
    EXPECT_EQ(lua_tointeger(state, -1), 1);
    lua_pop(state, 1);
}

TEST(DungeonDescription, RecordsAndBasketsAreRead)
{
    DescriptionFixture pack({
        "MonsterHouseTable = { { enter_msg = '" + std::string(300, 'm') + "', bgm_id = 9, enemy_count = {3, 5},"
        " enemy_count_table = {{{10, 20}, {4, 6}}}, enemys = {{9, 1, 5, 10}}, item_count = {1, 2},"
        " items = {{3, 0, 5}}, trap_count = {0, 1} } }\n"
        "ShopTable = { { item_count = {{4, 1}, {6, 2}}, items = {{0, 1, 5, {-1, 2}}} } }\n"
        "TreasureTable = { { items = {{8, 2, 1}}, landform_count = {1, 1}, landforms = {{0, 3, 1}} } }\n"
        "StormTable = { {3, 4, 1, {0, 0}, {1, 1}}, {3, 5, 1, {0, 0}, {2, 0}} }\n",
        kPlainFloor,
    });
    ASSERT_TRUE(pack.Load()) << pack.description.LastError();
    const MonsterHouseRecord* house = pack.description.GetMonsterHouse(0);
    ASSERT_NE(house, nullptr);
    // The script gives 300 characters, and the message is cut to 255.
    EXPECT_EQ(house->EnterMessage.size(), 255u);
    EXPECT_EQ(house->EnemyCount.Max, 5);
    // The first pair of a count row is the range of areas, here 10 to 20, and the second the
    // enemies for it.
    EXPECT_EQ(house->EnemyCountTable.at(0).MaxArea, 20);
    EXPECT_EQ(house->Enemies.at(0).Level, 5);
    // A landform count left out reads as 0, unlike enemy_count, whose absence refuses the whole
    // load.
    EXPECT_EQ(house->LandformCount.Max, 0);
    EXPECT_EQ(pack.description.GetMonsterHouse(1), nullptr);
    EXPECT_EQ(pack.description.Shops.at(0).ItemCount.at(1).Weight, 2);
    // A row's lower bound may be negative: the -1 of {-1, 2} is kept, not raised to 0.
    EXPECT_EQ(pack.description.Shops.at(0).Items.at(0).Min, -1);
    EXPECT_EQ(pack.description.Treasures.at(0).Landforms.at(0).Kind, 3);

    ASSERT_TRUE(pack.description.LoadFloor(0));
    std::vector<const DropRow*> rows;
    // Basket 18 takes its rows from StormTable. Floor 1 gets the row for floors {1, 1}, of kind 4;
    // the other one starts on floor 2.
    pack.description.GetBasketRows(18, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Kind, 4);
    // Neither call adds a row here, and neither clears the list it is given, so the row from
    // basket 18 is still the only one.
    pack.description.GetBasketRows(15, rows);
    pack.description.GetBasketRows(22, rows);
    EXPECT_EQ(rows.size(), 1u);
}

// ---- Picks ----

TEST(PickWeightedValueIndex, TakesTheBandThatHoldsTheDraw)
{
    const std::vector<WeightedValue> values = {{0, 3}, {1, 0}, {2, 1}};
    // The weights 3, 0 and 1 add up to 4. Draws 1 to 3 give index 0 and draw 4 gives index 2;
    // index 1 has no band. Draw 3 tests the upper edge of the first band.
    for (const auto& [draw, index] : {std::pair{1, 0}, {3, 0}, {4, 2}}) {
        ScriptedRandom random;
        random.QueueRange(1, 4, draw);
        EXPECT_EQ(PickWeightedValueIndex(values, random), index) << draw;
    }
    const std::vector<WeightedValue> zero = {{0, 0}, {1, 0}};
    ScriptedRandom random({0});
    // With a total of 0 no band can hold a draw, so the answer is -1 and not the first index.
    EXPECT_EQ(PickWeightedValueIndex(zero, random), -1);
}

TEST(DungeonDescriptionPicks, GeneratorFromWeightsOrAnyOfEleven)
{
    DungeonDescription description;
    ScriptedRandom random;
    // 25 mod 11 is 3.
    random.Queue({25});
    EXPECT_EQ(description.ChooseGenerator(random), 3) << "no rows: Next mod 11";
    description.Floor.Generators = {{4, 0}, {7, 0}};
    // The 4 expected here comes from 15 mod 11, not from the first row, whose weight is 0.
    random.Queue({15});
    EXPECT_EQ(description.ChooseGenerator(random), 4) << "all-zero weights pick as no rows do";
    description.Floor.Generators = {{4, 1}, {7, 3}};
    // Of the draws 1 to 4, only 1 falls to generator 4; 2 to 4 fall to generator 7.
    random.QueueRange(1, 4, 2);
    EXPECT_EQ(description.ChooseGenerator(random), 7);
}

TEST(DungeonDescriptionPicks, DropCountFromTheFirstRangeThatHoldsTheFloor)
{
    DungeonDescription description;
    // A range is {first floor, last floor, least, most}, with 0 for no last floor. Floor 5 lies in
    // both and takes the first, 2 to 4; floor 6 is left to the second. This is the reverse of the
    // floor script table, where the last match wins.
    description.DropRanges[DungeonDescription::Money] = {{1, 5, 2, 4}, {1, 0, 9, 9}};
    ScriptedRandom random;
    description.FloorNumber = 5;
    random.QueueRange(2, 4, 3);
    EXPECT_EQ(description.GetDropCount(DungeonDescription::Money, random), 3);
    description.FloorNumber = 6;
    // A range whose ends are equal still takes a draw, so one has to be queued.
    random.QueueRange(9, 9, 9);
    EXPECT_EQ(description.GetDropCount(DungeonDescription::Money, random), 9);
    // Items have no ranges here: the count is 0, and no draw is queued for it.
    EXPECT_EQ(description.GetDropCount(DungeonDescription::Items, random), 0);
}

TEST(DungeonDescriptionPicks, FloorRateWinsOverTheDungeonRate)
{
    DungeonDescription description;
    description.Dungeon.MonsterHouseRate = 50;
    description.Floor.MonsterHouseRate = 0;
    ScriptedRandom random;
    // Draws 0 and 49 would pass the dungeon's rate of 50, so a fall back to it would show.
    for (std::uint32_t draw : {0u, 49u, 99u}) {
        random.Queue({draw});
        EXPECT_FALSE(description.RollMonsterHouse(random)) << "a floor rate of 0 forbids it";
    }
    description.Floor.MonsterHouseRate = -1;
    // With the floor's rate at -1 the dungeon's 50 counts. The draw is taken mod 100: 149 gives
    // 49, which is below 50, and 150 gives 50, which is not.
    random.Queue({149, 150});
    EXPECT_TRUE(description.RollMonsterHouse(random));
    EXPECT_FALSE(description.RollMonsterHouse(random));
    description.Dungeon.ShopRate = -1;
    EXPECT_FALSE(description.RollShop(random)) << "both unset: no draw, never";
}

TEST(DungeonDescriptionPicks, DungeonRateRowsTakeTheFirstWeightThatReachesTheDraw)
{
    DungeonDescription description;
    description.MonsterHouses.resize(2);
    description.FloorNumber = 3;
    // A row is {record, weight, first floor, last floor}, with 0 for an open end. On floor 3 the
    // first row does not apply yet, which leaves record 0 and record 1 with weight 5 each.
    description.Dungeon.MonsterHouseRateTable = {{1, 9, 5, 0}, {0, 5, 1, 0}, {1, 5, 0, 0}};
    ScriptedRandom random;
    for (std::uint32_t r = 0; r < 10; ++r) {
        random.Queue({r + 10}); // mod 10
        // The draw runs from 0 to 9 and a row is taken once the weights so far reach it. Record 0
        // therefore gets 0 to 5, six draws of ten, and record 1 the four from 6 to 9.
        EXPECT_EQ(description.PickMonsterHouseIndex(random), r <= 5 ? 0 : 1) << r;
    }
    EXPECT_TRUE(description.CanHaveMonsterHouse());

    description.Dungeon.MonsterHouseRateTable = {{2, 5, 0, 0}};
    // The row has weight and takes its draw, but only records 0 and 1 exist.
    random.Queue({0});
    EXPECT_EQ(description.PickMonsterHouseIndex(random), -1) << "record 2 is past the list";
    description.Dungeon.MonsterHouseRateTable = {{0, 0, 0, 0}};
    EXPECT_EQ(description.PickMonsterHouseIndex(random), -1) << "no weight, no draw";
    EXPECT_EQ(description.PickShopRecord(random), nullptr);
}

TEST(DungeonDescriptionPicks, FloorRateTablePicksByWeight)
{
    DungeonDescription description;
    description.Shops.resize(2);
    // A row here is {record, weight}: draws 1 and 2 give record 1, draws 3 and 4 give 5, which is
    // past the two shops.
    description.Floor.ShopRateTable = {{1, 2}, {5, 2}};
    ScriptedRandom random;
    random.QueueRange(1, 4, 2);
    // The pick points into the description's own list and is not a copy, so resizing Shops would
    // leave it dangling.
    EXPECT_EQ(description.PickShopRecord(random), &description.Shops[1]);
    random.QueueRange(1, 4, 3);
    EXPECT_EQ(description.PickShopRecord(random), nullptr) << "value 5 names no record";
    // The shop table says nothing about monster houses, and this description has neither a record
    // nor a rate row for them.
    EXPECT_FALSE(description.CanHaveMonsterHouse());
}

} // namespace
