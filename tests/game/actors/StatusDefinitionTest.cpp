/*
 * Reads actor definitions from a Lua Status table and applies them to actors. ReadStatusDef turns
 * a category and rank into a StatusDefinition, LevelCurve works out a stat for a level, and
 * ApplyStatus uses both to fill an ActorStatus and a scale. Several tests run the same script in a
 * Lua state of their own, while others fill a definition by hand. A refused read must leave the
 * definition and the Lua stack as they were.
 */
#include "support/ScriptedRandom.h"
#include "game/actors/ActorStatus.h"
#include "game/actors/StatusDefinition.h"
#include "game/objects/FloatPoint.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>

namespace {

struct LuaState {
    LuaState() : state(luaL_newstate()) { luaL_openlibs(state); }
    ~LuaState() { lua_close(state); }
    // ASSERT_EQ returns only from Run, so a failing script marks the test as failed but does not
    // stop it.
    void Run(const char* text) { ASSERT_EQ(luaL_dostring(state, text), 0) << lua_tostring(state, -1); }
    lua_State* state;
};

// After name, sheet and scale come maximum HP, strength and attack. A curve is its level 1 value,
// its level 99 value and its growth kind. The player row stops after the scale, as the leader
// takes no curves from it.
constexpr const char* kStatusScript = R"(
Status = {
  player = { "Leader", 5, 1.0 },
  friend = { "Pal", 3, 1.4, {20, 200, 0}, {9}, {5, 50, 0}, {1, 10, 0}, {0, 0, 0} },
  npc_talk_script = "talk_npc", friend_talk_script = "talk_pal",
  enemy = {
    { "Slime", 7, 0.6, {10, 109, 0}, {3}, {4, 103, 0}, {0, 98, 0}, {5, 500, 0},
      unique_drop_rate = 30, ItemDropTable = { {1, 2, 10, {0, 0}, {0, 0}}, {4, 5, 30, {1, 2}, {3, 4}} } },
    { "Bat", 7, 1.0, {10, 10, 0}, {3}, {4, 4, 0}, {0, 0, 0}, {5, 5, 0} },
  },
  boss = { "Lord", 9, 1.4, {300, 300, 0}, {12}, {40, 40, 0}, {10, 10, 0}, {900, 900, 0} },
}
)";

StatusDefinition Read(lua_State* state, std::int32_t category, std::int32_t rank)
{
    StatusDefinition def;
    EXPECT_TRUE(ReadStatusDef(state, category, rank, def));
    return def;
}

// ApplyStatus is passed neither category nor rank, so both have to be in the status beforehand.
ActorStatus StatusOf(std::int32_t category, std::int32_t rank = 0)
{
    ActorStatus status;
    status.category = static_cast<std::uint8_t>(category);
    status.rank = static_cast<std::uint8_t>(rank);
    return status;
}

} // namespace

TEST(LevelCurve, EveryCurveMeetsItsEnds)
{
    for (std::int32_t curve = 0; curve < 4; ++curve) {
        const StatusStat stat{1, 99, curve};
        EXPECT_EQ(LevelCurve(stat, 1), 1) << curve;
        EXPECT_EQ(LevelCurve(stat, 99), 99) << curve;
        EXPECT_LE(LevelCurve(StatusStat{100, 1000, curve}, 0), 100) << curve;
    }
    // Level 50 is 49 of the 98 steps from 1 to 99, so linear growth is exactly halfway; the other
    // two bend below and above it.
    EXPECT_EQ(LevelCurve(StatusStat{0, 98, kGrowthLinear}, 50), 49);
    EXPECT_LT(LevelCurve(StatusStat{0, 98, kGrowthInvCos}, 50), 49);
    EXPECT_GT(LevelCurve(StatusStat{0, 98, kGrowthSin}, 50), 49);
}

TEST(StatusDefinition, ReadsEachCategorysEntry)
{
    LuaState lua;
    lua.Run(kStatusScript);
    const StatusDefinition leader = Read(lua.state, kActorPlayer, 0);
    EXPECT_EQ(leader.name, "Leader");
    EXPECT_EQ(leader.texType, 5);

    const StatusDefinition pal = Read(lua.state, kActorFriend, 0);
    EXPECT_EQ(pal.name, "Pal");
    EXPECT_FLOAT_EQ(pal.scale, 1.4f);
    EXPECT_EQ(pal.strength, 9);
    EXPECT_EQ(pal.maxHp.atLevel99, 200);
    EXPECT_EQ(pal.friendTalkScript, "talk_pal");
    EXPECT_EQ(pal.uniqueDropRate, 0); // absent: no unique drops
    EXPECT_EQ(pal.rankCount, 2);

    const StatusDefinition slime = Read(lua.state, kActorEnemy, 0);
    EXPECT_EQ(slime.name, "Slime");
    EXPECT_EQ(slime.uniqueDropRate, 30);
    ASSERT_EQ(slime.ItemDropTable.size(), 2u);
    // The row is {4, 5, 30, {1, 2}, {3, 4}}: Kind is its second number, Max ends the first pair
    // and Last ends the second.
    EXPECT_EQ(slime.ItemDropTable[1].Kind, 5);
    EXPECT_EQ(slime.ItemDropTable[1].Max, 2);
    EXPECT_EQ(slime.ItemDropTable[1].Last, 4);
    // The script does name an NPC talk script, but an enemy's definition does not take it.
    EXPECT_TRUE(slime.npcTalkScript.empty());

    // Ranks count from 0 and Lua rows from 1, so rank 1 is the second enemy. kBossRank reads
    // Status.boss instead of a row of the list.
    EXPECT_EQ(Read(lua.state, kActorEnemy, 1).name, "Bat");
    EXPECT_EQ(Read(lua.state, kActorEnemy, kBossRank).name, "Lord");
}

TEST(StatusDefinition, MalformedTableKeepsTheDefinition)
{
    LuaState lua;
    StatusDefinition def;
    def.name = "kept";
    EXPECT_FALSE(ReadStatusDef(lua.state, kActorEnemy, 0, def)); // no Status at all
    lua.Run("Status = { enemy = { { 'Broken', 1, 1.0, 'not a stat' } } }");
    EXPECT_FALSE(ReadStatusDef(lua.state, kActorEnemy, 0, def));
    // The name 'Broken' is valid and comes before the bad stat, so a definition must be filled in
    // completely or not at all.
    EXPECT_EQ(def.name, "kept");
    EXPECT_EQ(def.rankCount, StatusDefinition::kDefaultRankCount);
    // A refusal partway through the nested tables still has to pop all it pushed.
    EXPECT_EQ(lua_gettop(lua.state), 0);
}

// Lua may count a list with holes as long as its last power-of-two key: 29 entries (read from a
// table built with its keys given, so none lies in its array part) claim 268,435,456 rows, which
// the game refuses rather than walks or narrows.
#define HOLES(row) "local src = 'return {' for i = 0, 28 do src = src .. '[' .. 2^i .. '] = " row ", ' end "
TEST(StatusDefinition, ListsLongerThanTheGameWalksAreRefused)
{
    const struct {
        const char* change;
        const char* refusal;
    } cases[] = {
        {HOLES("{1, 2, 10}") "Status.enemy[1].ItemDropTable = loadstring(src .. '}')()",
         "Status.enemy[1].ItemDropTable: counts 268435456, more than the 4096 a script may ask for"},
        {HOLES("Status.enemy[1]") "Status.enemy = loadstring(src .. '}')()",
         "Status.enemy: counts 268435456, more than the 4096 a script may ask for"},
    };
    for (const auto& c : cases) {
        LuaState lua;
        // The intact table goes in first, so the change replaces a single list. In the second case
        // the rows refer to Status.enemy[1], which is looked up while the old list is still in
        // place.
        lua.Run(kStatusScript);
        lua.Run(c.change);
        StatusDefinition def;
        def.name = "kept";
        std::string refusal;
        EXPECT_FALSE(ReadStatusDef(lua.state, kActorEnemy, 0, def, &refusal)) << c.change;
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(def.name, "kept");
        EXPECT_EQ(lua_gettop(lua.state), 0);
    }
}
#undef HOLES

TEST(ApplyStatus, EnemyNamesCarryTheirLevel)
{
    LuaState lua;
    lua.Run(kStatusScript);
    const StatusDefinition slime = Read(lua.state, kActorEnemy, 0);
    FloatPoint scale;
    for (auto [level, name] : {std::pair{1, "Slime"}, {7, "Slime7"}, {12, "Slime12"}}) {
        ActorStatus status = StatusOf(kActorEnemy);
        ApplyStatus(status, scale, slime, {.full = true}, level, 0);
        EXPECT_STREQ(status.name, name);
        EXPECT_EQ(status.level, level);
    }
    ActorStatus enemy = StatusOf(kActorEnemy);
    ApplyStatus(enemy, scale, slime, {.full = true}, 50, 0);
    // Level 50 is halfway up each curve, with the fraction dropped: 10 + 99 / 2 = 59.5 gives 59
    // HP, and 4 + 99 / 2 = 53.5 gives 53 attack.
    EXPECT_EQ(enemy.maxHpBase, 59);
    EXPECT_EQ(enemy.hp, 59);
    EXPECT_EQ(enemy.baseAttack, 53);
    EXPECT_EQ(enemy.strength, 3);
    EXPECT_EQ(enemy.texType, 7);
    EXPECT_FLOAT_EQ(scale.x, 0.6f);

    ActorStatus boss = StatusOf(kActorEnemy, kBossRank);
    ApplyStatus(boss, scale, Read(lua.state, kActorEnemy, kBossRank), {.full = true}, 30, 0);
    EXPECT_TRUE(boss.HasRace(kRaceExtraBoss));
    EXPECT_STREQ(boss.name, "Lord");
}

TEST(ApplyStatus, LongEnemyNameMakesRoomForItsLevel)
{
    StatusDefinition def;
    def.maxHp = {10, 10, 0};
    def.attack = {1, 1, 0};
    for (int i = 0; i < 16; ++i)
        def.name += "\x82\xA0"; // 32 bytes of two-byte characters
    ActorStatus status = StatusOf(kActorEnemy);
    FloatPoint scale;
    // The name already fills the 32 bytes that are kept, so "12" takes the place of the last
    // character: 15 characters in 30 bytes, then two digits.
    ApplyStatus(status, scale, def, {.full = true}, 12, 0);
    const std::string name = status.name;
    EXPECT_EQ(name.size(), 32u);
    // The literal is split because a hex escape takes in all hex digits after it and would read
    // the 12 as part of its number.
    EXPECT_EQ(name.substr(28), "\x82\xA0" "12");
}

TEST(ApplyStatus, PartnerKeepsWhatItGainedBeyondItsCurve)
{
    LuaState lua;
    lua.Run(kStatusScript);
    const StatusDefinition pal = Read(lua.state, kActorFriend, 0);
    ActorStatus status = StatusOf(kActorFriend);
    FloatPoint scale;
    ApplyStatus(status, scale, pal, {.full = true}, 5, 0);
    const std::int32_t curveAt5 = LevelCurve(pal.maxHp, 5);
    EXPECT_EQ(status.maxHpBase, curveAt5);
    status.SetMaxHpBase(status.maxHpBase + 10);
    status.SetHp(status.hp - 3);
    const std::int32_t hpBefore = status.hp;
    // Without full, the status moves from its old level to the new one: the curve goes from 27 at
    // level 5 to 29 at level 6, and the 10 gained stay on top, 37 becoming 39.
    ApplyStatus(status, scale, pal, {}, 6, 0);
    EXPECT_EQ(status.maxHpBase, LevelCurve(pal.maxHp, 6) + 10);
    EXPECT_EQ(status.hp, hpBefore + LevelCurve(pal.maxHp, 6) - curveAt5); // HP grows with the maximum
    EXPECT_EQ(status.level, 6);
}

TEST(ApplyStatus, APartnersHpFollowsTheChangeOfItsBaseWhateverItsRate)
{
    LuaState lua;
    lua.Run(kStatusScript);
    const StatusDefinition pal = Read(lua.state, kActorFriend, 0);
    // The curve gives 27 at level 5 and 31 at level 7, a change of 4. HP must go from 10 to 14 at
    // each rate; a change scaled by the rate would give 12 or 16.
    const std::int32_t baseChange = LevelCurve(pal.maxHp, 7) - LevelCurve(pal.maxHp, 5);
    ASSERT_GT(baseChange, 1);
    for (const float rate : {1.0f, 0.5f, 1.5f}) {
        ActorStatus status = StatusOf(kActorFriend);
        FloatPoint scale;
        ApplyStatus(status, scale, pal, {.full = true}, 5, 0);
        status.maxHpRate = rate;
        status.SetHp(10);
        ApplyStatus(status, scale, pal, {}, 7, 0);
        EXPECT_EQ(status.hp, 10 + baseChange) << "rate " << rate;
    }
}

TEST(ApplyStatus, LeaderTakesOnlyNameSheetAndSize)
{
    LuaState lua;
    lua.Run(kStatusScript);
    ActorStatus status = StatusOf(kActorPlayer);
    status.maxHpBase = 123;
    FloatPoint scale;
    ApplyStatus(status, scale, Read(lua.state, kActorPlayer, 0), {.full = true}, 3, 9);
    EXPECT_STREQ(status.name, "Leader");
    EXPECT_EQ(status.texType, 9); // the argument wins over the script
    EXPECT_EQ(status.maxHpBase, 123);
}

TEST(PickUniqueDrop, RollsTheRateThenTheBandsOfTheFloor)
{
    StatusDefinition def;
    def.uniqueDropRate = 30;
    def.ItemDropTable = {DropRow{.Kind = 1, .Weight = 10}, DropRow{.Kind = 2, .Weight = 30, .First = 3, .Last = 4},
                         DropRow{.Kind = 3, .Weight = 5}};
    ScriptedRandom random{30}; // 30 mod 100 is not below the rate
    EXPECT_EQ(PickUniqueDrop(def, 3, random), nullptr);

    // 29 is below the rate of 30, so a drop is due. The second draw, 39, is the last point of the
    // middle band.
    random.Queue({29, 10 + 29}); // floor 3: bands 0-9, 10-39, 40-44
    const DropRow* row = PickUniqueDrop(def, 3, random);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Kind, 2);

    random.Queue({0, 12}); // floor 5: the middle row is out, bands 0-9, 10-14
    row = PickUniqueDrop(def, 5, random);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Kind, 3);

    def.uniqueDropRate = 0;
    EXPECT_EQ(PickUniqueDrop(def, 3, random), nullptr);
    random.ExpectAllDrawn();
}

TEST(FriendTypeToActorType, MapsTheFourFriends)
{
    EXPECT_EQ(FriendTypeToActorType(0), 58);
    EXPECT_EQ(FriendTypeToActorType(3), 30);
    EXPECT_EQ(FriendTypeToActorType(4), -1);
}
