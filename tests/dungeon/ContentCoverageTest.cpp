// Every character, card and trap kind the game knows appears on the routes a player walks from
// the title (not only in the halls the tests start on): a kind no route places is a kind no
// player meets and no whole run exercises; and each kind stands there as an enemy at a rank
// where each of its special moves has a choice weight, or the move is never seen. The check
// reads each route dungeon's script pack from the data file as the game does (the dungeon's
// tables, each floor's table), then runs each floor's "init" against recording script tables
// to see what it creates.

#include "support/ContentFloors.h"
#include "support/ProgramDataFile.h"
#include "support/TestDataArchive.h"

#include "app/GameProgressData.h"
#include "app/ScriptManager.h"
#include "app/eActorType.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/FixedLayoutEntries.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/script/GameObjCommand.h"
#include "game/actors/ConditionController.h"
#include "game/ScriptEnumTable.h"
#include "game/actors/CActor.h"
#include "game/actors/CreateActorImpl.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/CAttackMethod.h"
#include "game/objects/CGameObjManager.h"
#include "items/CTrapImpl.h"
#include "items/cards/CardTextTable.h"
#include "ui/menus/RouteSelectMenu.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t kCardCategory = 5, kTrapCategory = 10;
constexpr std::int32_t kActorKinds = static_cast<std::int32_t>(eActorType::MaxActor);

struct KindsPlaced {
    std::set<std::int32_t> actors, cards, traps;
    std::map<std::int32_t, std::set<std::int32_t>> enemyRanks; ///< the ranks each kind stands at as an enemy
    std::set<std::pair<std::int32_t, std::int32_t>> things;   ///< {category, kind} of every row that can come
    struct Floor {
        std::string where;
        std::set<std::int32_t> enemies; ///< drawn by its table or stood by its init
        std::vector<std::pair<std::int32_t, std::int32_t>> stood; ///< {kind, rank} of each enemy its init stands
        std::set<std::pair<std::int32_t, std::int32_t>> laid;     ///< {category, kind} of each thing its init lays
        bool water = false;             ///< a Water cell inside a room, whatever the seed, or laid by the init
    };
    std::vector<Floor> floors;
    std::vector<std::string> problems; ///< packs or floors that did not read, inits that failed
    std::vector<std::string> onlyCounted; ///< what an init places where it cannot act, by floor
};

// Kinds the game brings with another: a shop room brings its keeper and guards, the guard
// robot calls her robots.
constexpr eActorType kShopKinds[] = {eActorType::Rinnosuke, eActorType::Guard};
struct Companion {
    eActorType kind, brings;
};
constexpr Companion kCompanions[] = {{eActorType::BossGuard, eActorType::BossGuardPM},
                                     {eActorType::BossTenshi, eActorType::Kanamefunnel}};

// What a floor's init places where it cannot act, and so only to be counted: a kind put to
// sleep for good as it stands, a partner's card laid whoever walks with the party (the tables
// lay one only while its partner does), a pitfall on a dungeon's last floor (it has no floor to
// drop the party to).
constexpr std::int32_t kSleeps[] = {Sleep, Dozing, Slumber, Hibernation, DozingEx};
constexpr std::int32_t kFirstPartnerCard = 24, kLastPartnerCard = 35, kPitfall = 8;

// The route menu's dungeons a new game walks: the sample dungeon, the five later routes and the
// boss halls. The showcase (10) and the gallery (9) are left out: they hold every kind by
// design and would hide a kind the routes never draw.
const std::set<std::int32_t> kRouteDungeons = {0, 1, 2, 3, 4, 5, 6};

// Kinds that act only beside another and so must be drawn on one of its floors.
constexpr std::pair<eActorType, eActorType> kFloorMates[] = {
    {eActorType::Yuyuko, eActorType::Mystia}, {eActorType::Komachi, eActorType::Eiki},
    {eActorType::Letty, eActorType::Cirno}, {eActorType::Doll, eActorType::Alice}};

// Replaces the tables a floor's "init" reaches with recorders: every call is noted in
// `coverage_calls` as {"Table.function", arguments...} and answers a value that takes any
// field, call or arithmetic, so that scripts which use what they made keep going; but the
// party's partners are those of `coverage_party` (their kinds: none unless a test names some),
// and a function the game's object tables lack (`coverage_known`) fails, as in the game.
const char* const kRecorders = R"(
coverage_calls = {}
coverage_party = coverage_party or {}
local any = {}
local function self() return any end
setmetatable(any, { __index = function() return 0 end, __call = self, __add = self, __sub = self,
                    __mul = self, __div = self, __unm = self, __concat = function() return "" end })
local answers = {
  ["Dungeon.get_friends_count"] = function() return #coverage_party end,
  ["Dungeon.get_friends_handle"] = function(index) return { partner = coverage_party[index + 1] } end,
  ["Actor.get_actor_type"] = function(handle)
    return type(handle) == "table" and rawget(handle, "partner") or any
  end,
}
for _, name in ipairs({ "Dungeon", "GameObj", "Actor", "Item", "AdvSys" }) do
  _G[name] = setmetatable({}, { __index = function(_, fn)
    local known = coverage_known[name]
    if known and not known[fn] then
      error(name .. "." .. fn .. " is no function of the game's", 2)
    end
    return function(...)
      coverage_calls[#coverage_calls + 1] = { name .. "." .. fn, ... }
      local answer = answers[name .. "." .. fn]
      return answer and answer(...) or any
    end
  end })
end
)";

// Puts the recorders in place, with the names of the object tables' functions they answer.
bool LoadRecorders(lua_State* state)
{
    lua_newtable(state);
    for (const GameObjCommandTable& table : {GameObjFunctions(), ActorFunctions(), ItemFunctions()}) {
        lua_newtable(state);
        for (int function = 0; function < table.count; ++function) {
            lua_pushboolean(state, 1);
            lua_setfield(state, -2, table.functions[function].name);
        }
        lua_setfield(state, -2, table.name);
    }
    lua_setglobal(state, "coverage_known");
    return luaL_dostring(state, kRecorders) == 0;
}

void AddRow(KindsPlaced& placed, std::int32_t category, std::int32_t kind)
{
    placed.things.insert({category, kind});
    if (category == kCardCategory)
        placed.cards.insert(kind);
    else if (category == kTrapCategory)
        placed.traps.insert(kind);
}

bool CanDrop(const std::vector<DropRange>& ranges)
{
    for (const DropRange& range : ranges)
        if (range.Max > 0)
            return true;
    return false;
}

std::int32_t NumberAt(lua_State* state, int table, int index)
{
    lua_rawgeti(state, table, index);
    const std::int32_t value = lua_isnumber(state, -1) ? static_cast<std::int32_t>(lua_tointeger(state, -1)) : -1;
    lua_pop(state, 1);
    return value;
}

// Notes what of the init's calls is placed only to be counted.
void NoteOnlyCounted(KindsPlaced& placed, const std::string& where, bool lastFloor,
                     const std::vector<std::pair<std::int32_t, std::int32_t>>& laid, bool putToSleep)
{
    if (putToSleep)
        placed.onlyCounted.push_back(where + ": a kind stood asleep for good");
    for (const auto& [category, kind] : laid) {
        if (category == kCardCategory && kind >= kFirstPartnerCard && kind <= kLastPartnerCard)
            placed.onlyCounted.push_back(where + ": partner card " + std::to_string(kind) + " laid whoever walks");
        if (category == kTrapCategory && kind == kPitfall && lastFloor)
            placed.onlyCounted.push_back(where + ": a pitfall on the last floor");
    }
}

// Runs the floor's "init" (when it has one) against the recorders and notes what it creates,
// the enemies it stands among the floor's, and the water it lays.
void RecordInit(lua_State* state, KindsPlaced& placed, KindsPlaced::Floor& floor, bool lastFloor)
{
    const std::string& where = floor.where;
    lua_getglobal(state, "init");
    const bool hasInit = lua_isfunction(state, -1);
    lua_pop(state, 1);
    if (!hasInit)
        return;
    if (!LoadRecorders(state) || luaL_dostring(state, "init()") != 0) {
        placed.problems.push_back(where + ": init failed: " + lua_tostring(state, -1));
        lua_pop(state, 1);
        return;
    }
    lua_getglobal(state, "coverage_calls");
    const int calls = lua_gettop(state);
    std::vector<std::pair<std::int32_t, std::int32_t>> laid;
    bool putToSleep = false;
    for (int i = 1; i <= static_cast<int>(lua_objlen(state, calls)); ++i) {
        lua_rawgeti(state, calls, i);
        const int call = lua_gettop(state);
        lua_rawgeti(state, call, 1);
        const std::string name = lua_tostring(state, -1);
        lua_pop(state, 1);
        if (name == "Dungeon.create_actor") {
            placed.actors.insert(NumberAt(state, call, 3));
            if (NumberAt(state, call, 2) == kActorEnemy) {
                placed.enemyRanks[NumberAt(state, call, 3)].insert(NumberAt(state, call, 4));
                floor.enemies.insert(NumberAt(state, call, 3));
                floor.stood.emplace_back(NumberAt(state, call, 3), NumberAt(state, call, 4));
            }
        } else if (name == "Dungeon.add_friend") {
            placed.actors.insert(CDungeonMap::PartnerKindOf(NumberAt(state, call, 2)));
        } else if (name == "Dungeon.create_item") {
            AddRow(placed, NumberAt(state, call, 2), NumberAt(state, call, 3));
            laid.emplace_back(NumberAt(state, call, 2), NumberAt(state, call, 3));
            floor.laid.insert(laid.back());
        } else if (name == "Actor.set_condition") {
            putToSleep = putToSleep || std::find(std::begin(kSleeps), std::end(kSleeps), NumberAt(state, call, 3)) != std::end(kSleeps);
        } else if (name == "Dungeon.set_cell_type" && NumberAt(state, call, 4) == static_cast<std::int32_t>(eCellType::Water)) {
            floor.water = true; // a pool the init lays
        }
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    NoteOnlyCounted(placed, where, lastFloor, laid, putToSleep);
}

// Whether the floor has Water inside one of its rooms whatever the seed: a fixed floor whose
// picture puts some there (a room's cells are where enemies are made). A generated floor may
// have none.
bool HasWaterInARoom(const FloorDesc& desc)
{
    if (desc.MapType != FixedMap || !desc.HasLevelElements || desc.Width <= 0)
        return false;
    const FixedLayoutEntries cells(desc.LevelElements);
    const auto width = static_cast<std::size_t>(desc.Width);
    const std::size_t count = width * static_cast<std::size_t>(desc.Height);
    const auto water = [&](std::size_t i) {
        const FixedLayoutEntries::Entry cell = cells.At(i);
        return cell.used && cell.column + 4 * cell.row == static_cast<std::int32_t>(eCellType::Water);
    };
    for (const std::string& text : desc.RoomTypes) {
        const FixedLayoutEntries room(text);
        std::size_t x0 = width, y0 = count, x1 = 0, y1 = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (!room.At(i).used)
                continue;
            x0 = std::min(x0, i % width);
            x1 = std::max(x1, i % width);
            y0 = std::min(y0, i / width);
            y1 = std::max(y1, i / width);
        }
        for (std::size_t y = y0; y <= y1 && x0 <= x1; ++y)
            for (std::size_t x = x0; x <= x1; ++x)
                if (water(y * width + x))
                    return true;
    }
    return false;
}

// Runs against the recorders the loaded floor's script functions that `runs` names (Lua
// statements "run(f, arguments...)"), each as a coroutine to its end (the story ones wait on
// their lines); the progress flags they set. A script error fails the test.
std::set<std::int32_t> FlagsSetBy(lua_State* state, const std::string& runs, const std::string& where)
{
    std::set<std::int32_t> set;
    const std::string chunk = "local function run(f, ...)\n"
                              "  if type(f) ~= 'function' then return end\n"
                              "  local co = coroutine.create(f)\n"
                              "  local ok, err = coroutine.resume(co, ...)\n"
                              "  while ok and coroutine.status(co) ~= 'dead' do ok, err = coroutine.resume(co) end\n"
                              "  assert(ok, err)\n"
                              "end\n" +
                              runs +
                              "\nflags_set = {}\n"
                              "for _, call in ipairs(coverage_calls) do\n"
                              "  if call[1] == 'Dungeon.set_global_flags' and call[3] then flags_set[#flags_set + 1] = call[2] end\n"
                              "end";
    if (!LoadRecorders(state) || luaL_dostring(state, chunk.c_str()) != 0) {
        ADD_FAILURE() << where << ": " << lua_tostring(state, -1);
        lua_pop(state, 1);
        return set;
    }
    lua_getglobal(state, "flags_set");
    for (int i = 1; i <= static_cast<int>(lua_objlen(state, -1)); ++i)
        set.insert(NumberAt(state, lua_gettop(state), i));
    lua_pop(state, 1);
    return set;
}

// The kinds the dungeon packs of `dungeons` in the open data archive place, the party walking
// with the partners of `party`.
KindsPlaced CollectPlacedKinds(const std::set<std::int32_t>& dungeons, const std::vector<eActorType>& party = {})
{
    KindsPlaced placed;
    const auto noteProblem = [&placed](const std::string& error) { placed.problems.push_back(error); };
    test::ForEachContentDungeon([&](std::int32_t, const std::string& pack, DungeonDescription& description,
                                    ScriptManager& scripts) {
        bool shops = false;
        for (std::int32_t floor = 0; floor < description.Dungeon.FloorCount; ++floor) {
            const std::string where = pack + " floor " + std::to_string(floor + 1);
            if (!description.LoadFloor(floor)) {
                placed.problems.push_back(description.LastError());
                continue;
            }
            const FloorDesc& desc = description.Floor;
            KindsPlaced::Floor& standing = placed.floors.emplace_back();
            standing.where = where;
            standing.water = HasWaterInARoom(desc);
            for (const FloorEnemyRow& row : desc.Enemies)
                if (row.Weight > 0) {
                    standing.enemies.insert(row.ActorType);
                    placed.enemyRanks[row.ActorType].insert(row.Rank);
                }
            placed.actors.insert(standing.enemies.begin(), standing.enemies.end());
            for (const FloorNpcRow& row : desc.Npcs)
                placed.actors.insert(row.ActorType);
            const std::int8_t shopRate = desc.ShopRate >= 0 ? desc.ShopRate : description.Dungeon.ShopRate;
            shops = shops || (shopRate > 0 && desc.MapType == ProceduralMap && !description.Shops.empty());
            lua_State* state = scripts.GetState();
            lua_newtable(state);
            for (std::size_t partner = 0; partner < party.size(); ++partner) {
                lua_pushinteger(state, static_cast<lua_Integer>(party[partner]));
                lua_rawseti(state, -2, static_cast<int>(partner) + 1);
            }
            lua_setglobal(state, "coverage_party");
            RecordInit(state, placed, standing, floor + 1 == description.Dungeon.FloorCount);
        }
        for (const std::size_t category : {DungeonDescription::Items, DungeonDescription::FriendSpells,
                                           DungeonDescription::Traps})
            if (CanDrop(description.DropRanges[category]))
                for (const DropRow& row : description.DropTables[category])
                    if (row.Weight > 0)
                        AddRow(placed, row.Category, row.Kind);
        if (shops) {
            for (const eActorType kind : kShopKinds)
                placed.actors.insert(static_cast<std::int32_t>(kind));
            for (const ShopRecord& shop : description.Shops)
                for (const DropRow& row : shop.Items)
                    if (row.Weight > 0)
                        AddRow(placed, row.Category, row.Kind);
        }
    }, noteProblem, [&dungeons](std::int32_t dungeon) { return dungeons.contains(dungeon); });
    for (const Companion& companion : kCompanions)
        if (placed.actors.contains(static_cast<std::int32_t>(companion.kind))) {
            placed.actors.insert(static_cast<std::int32_t>(companion.brings));
            const auto ranks = placed.enemyRanks.find(static_cast<std::int32_t>(companion.kind));
            if (ranks != placed.enemyRanks.end())
                placed.enemyRanks[static_cast<std::int32_t>(companion.brings)].insert(ranks->second.begin(),
                                                                                     ranks->second.end());
        }
    return placed;
}

// The kinds of 0 .. count - 1 missing from the set, named.
std::string Missing(const std::set<std::int32_t>& placed, std::int32_t count, const char* const* names)
{
    std::ostringstream out;
    for (std::int32_t kind = 0; kind < count; ++kind)
        if (!placed.contains(kind))
            out << ' ' << kind << (names ? std::string("(") + names[kind] + ")" : "");
    return out.str();
}

std::string MissingActors(const std::set<std::int32_t>& placed)
{
    return Missing(placed, kActorKinds, ScriptEnumTable::Find("eActorType")->names.data());
}

// An enemy of a kind off any floor, whose behaviour the kind's own class builds at a rank.
class BareEnemy {
public:
    explicit BareEnemy(std::int32_t kind) : actor(manager_, ids_)
    {
        actor.status.category = kActorEnemy;
        actor.status.type = static_cast<std::uint8_t>(kind);
    }
    std::unique_ptr<IActorImpl> Build(std::int32_t rank)
    {
        actor.status.rank = static_cast<std::uint8_t>(rank);
        std::unique_ptr<IActorImpl> behaviour = CreateActorImpl(actor);
        behaviour->BuildAttacks();
        return behaviour;
    }

private:
    std::uint32_t ids_ = 0;
    CGameObjManager manager_{ids_};

public:
    CActor actor;
};

// The special moves an enemy of the kind builds, each (its slot and its type) with the ranks at
// which its choice weight is above 0: read from the kind's own behaviour, rank by rank.
std::map<std::string, std::set<std::int32_t>> SpecialsByRank(std::int32_t kind)
{
    BareEnemy enemy(kind);
    std::map<std::string, std::set<std::int32_t>> specials;
    for (std::int32_t rank = 0; rank <= kBossRank; ++rank) {
        const std::unique_ptr<IActorImpl> behaviour = enemy.Build(rank);
        for (std::size_t slot = 1; slot < behaviour->attacks.size(); ++slot) {
            const CAttackMethod& special = *behaviour->attacks[slot];
            if (static_cast<std::uint8_t>(special.choiceWeight) > 0)
                specials[std::to_string(slot) + ":" + typeid(special).name()].insert(rank);
        }
    }
    return specials;
}

TEST(ContentCoverage, EveryCharacterCardAndTrapKindIsPlacedOnTheRoutes)
{
    ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
    const KindsPlaced placed = CollectPlacedKinds(kRouteDungeons);
    Kavra::FileArchiver::GetDataArchive().Close();
    for (const std::string& problem : placed.problems)
        ADD_FAILURE() << problem;
    EXPECT_EQ(MissingActors(placed.actors), "") << "character kinds no dungeon places";
    EXPECT_EQ(Missing(placed.cards, kMaxCard, nullptr), "") << "card kinds no dungeon drops, sells or lays";
    EXPECT_EQ(Missing(placed.traps, kTrapKinds, nullptr), "") << "trap kinds no dungeon lays";
    const auto kind = [](eActorType type) { return static_cast<std::int32_t>(type); };
    for (const auto& [kindOf, mate] : kFloorMates) {
        bool shared = false;
        for (const KindsPlaced::Floor& floor : placed.floors)
            shared = shared || (floor.enemies.contains(kind(kindOf)) && floor.enemies.contains(kind(mate)));
        EXPECT_TRUE(shared) << ScriptEnumTable::Find("eActorType")->names[kind(kindOf)] << " never shares a floor with "
                            << ScriptEnumTable::Find("eActorType")->names[kind(mate)];
    }
    // The things the kinds' rules name: the cake that lays Yoshika to rest, the drugs Eirin's
    // arrows carry.
    constexpr std::pair<std::int32_t, std::int32_t> kNamedThings[] = {{3, 7}, {4, 12}, {4, 15}, {4, 17}};
    for (const auto& thing : kNamedThings)
        EXPECT_TRUE(placed.things.contains(thing)) << "category " << thing.first << " kind " << thing.second
                                                   << " lies on no route";
}

TEST(ContentCoverage, NothingOnTheRoutesIsPlacedWhereItCannotAct)
{
    ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
    const KindsPlaced placed = CollectPlacedKinds(kRouteDungeons);
    Kavra::FileArchiver::GetDataArchive().Close();
    std::ostringstream found;
    for (const std::string& what : placed.onlyCounted)
        found << what << "\n";
    EXPECT_EQ(found.str(), "") << "placed only to be counted";
}

// A special no rank on the routes can choose is a move no player sees: each kind stands, as an
// enemy, at a rank where each of its specials has weight (a Boss-rank form among them).
TEST(ContentCoverage, EachKindStandsAtARankWhereEachOfItsSpecialsCanBeChosen)
{
    ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
    const KindsPlaced placed = CollectPlacedKinds(kRouteDungeons);
    Kavra::FileArchiver::GetDataArchive().Close();
    const auto& kindNames = ScriptEnumTable::Find("eActorType")->names;
    const auto& rankNames = ScriptEnumTable::Find("eActorRank")->names;
    for (std::int32_t kind = 0; kind < kActorKinds; ++kind) {
        const auto standing = placed.enemyRanks.find(kind);
        const std::set<std::int32_t> none;
        const std::set<std::int32_t>& ranks = standing == placed.enemyRanks.end() ? none : standing->second;
        for (const auto& [special, chosen] : SpecialsByRank(kind)) {
            const bool seen = std::any_of(chosen.begin(), chosen.end(), [&](std::int32_t rank) { return ranks.contains(rank); });
            std::string at;
            for (const std::int32_t rank : chosen)
                at += std::string(" ") + rankNames[static_cast<std::size_t>(rank)];
            EXPECT_TRUE(seen) << kindNames[static_cast<std::size_t>(kind)] << "'s special " << special
                              << " is chosen only at" << at << ", where no route stands it";
        }
    }
}

// The later routes' floors stand a few kinds for sure, so that a player meets them whatever the
// weights draw: each stands at a rank where each of its specials can be chosen.
TEST(ContentCoverage, AKindALaterRouteStandsForSureStandsWhereItsSpecialsCanBeChosen)
{
    ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
    const KindsPlaced placed = CollectPlacedKinds({1, 2, 3, 4, 5});
    Kavra::FileArchiver::GetDataArchive().Close();
    const auto& kindNames = ScriptEnumTable::Find("eActorType")->names;
    std::size_t stood = 0;
    for (const KindsPlaced::Floor& floor : placed.floors)
        for (const auto& [kind, rank] : floor.stood) {
            ++stood;
            for (const auto& [special, chosen] : SpecialsByRank(kind))
                EXPECT_TRUE(chosen.contains(rank)) << kindNames[static_cast<std::size_t>(kind)] << " stands on " << floor.where
                                                   << " at rank " << rank << ", where its special " << special
                                                   << " is not chosen";
        }
    EXPECT_GT(stood, 0U) << "no later route stands a kind for sure";
}

// Whether an enemy of the kind keeps to water: its behaviour shuts it out of the floor.
bool KeepsToWater(std::int32_t kind)
{
    BareEnemy enemy(kind);
    enemy.Build(0);
    return enemy.actor.passability[TerrainFloor] == 0 && enemy.actor.passability[TerrainWater] != 0;
}

// A kind that keeps to water is made only on water in a room: on a floor that may have none,
// its rows make nobody.
TEST(ContentCoverage, AKindThatKeepsToWaterStandsOnlyOnFloorsWithWater)
{
    ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
    const KindsPlaced placed = CollectPlacedKinds(kRouteDungeons);
    Kavra::FileArchiver::GetDataArchive().Close();
    std::int32_t waterKinds = 0;
    for (std::int32_t kind = 0; kind < kActorKinds; ++kind) {
        if (!KeepsToWater(kind))
            continue;
        ++waterKinds;
        for (const KindsPlaced::Floor& floor : placed.floors)
            EXPECT_TRUE(!floor.enemies.contains(kind) || floor.water)
                << ScriptEnumTable::Find("eActorType")->names[static_cast<std::size_t>(kind)] << " stands on " << floor.where
                << ", which may have no water in a room";
    }
    EXPECT_EQ(waterKinds, 1) << "Murasa keeps to water";
}

// Each later route's last floor, once left, clears its route and opens the next; the sixth also
// opens the boss halls' route, the gallery's and the showcase's. The epilogue runs against the
// recorders, as a coroutine (it waits on its lines).
TEST(ContentCoverage, EachLaterRoutesLastFloorClearsItAndOpensTheNext)
{
    ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
    const auto flag = [](const std::string& name) {
        const auto names = GameProgressData::FlagNames();
        return static_cast<std::int32_t>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    const auto route = [](std::int32_t number) { return (number < 10 ? "0" : "") + std::to_string(number); };
    for (std::int32_t dungeon = 1; dungeon <= 5; ++dungeon) {
        ScriptManager scripts;
        scripts.Init();
        ExportDungeonEnums(scripts.GetState());
        DungeonDescription description;
        ASSERT_TRUE(description.Load(scripts, dungeon)) << description.LastError();
        ASSERT_GE(description.Dungeon.FloorCount, 3) << "dungeon " << dungeon << " is a route of several floors";
        ASSERT_TRUE(description.LoadFloor(description.Dungeon.FloorCount - 1)) << description.LastError();
        const std::set<std::int32_t> set = FlagsSetBy(scripts.GetState(), "run(epilogue)", "dungeon " + std::to_string(dungeon));
        std::set<std::int32_t> expected = {flag("route_" + route(dungeon + 1) + "_clear"), flag("open_route_" + route(dungeon + 2))};
        if (dungeon == 5)
            expected.insert({flag("open_route_10"), flag("open_route_11")});
        EXPECT_EQ(set, expected) << "dungeon " << dungeon;
    }
    Kavra::FileArchiver::GetDataArchive().Close();
}

// Every route the content can open runs in a dungeon whose pack the data file holds: a route
// listed without its pack fails with "the script pack cannot be opened" each time it is chosen.
// Each floor of every dungeon runs against the recorders what can set flags: its init, its goal
// with its own boss among the dead, and its prologue and epilogue (as coroutines: they wait on
// their lines); each route record whose open flag one of them sets needs its dungeon's pack.
TEST(ContentCoverage, EveryRouteTheContentOpensHasItsDungeonsPack)
{
    ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
    const std::set<std::string> entries = test::DataArchiveEntryNames();
    std::map<std::int32_t, std::string> opened; // flag -> the first floor that sets it
    test::ForEachContentFloor([&](DungeonDescription&, ScriptManager& scripts, const std::string& where) {
        const std::string runs = "run(init)\n"
                                 "run(isAchievedGoal, Dungeon.get_boss_handle(0), Dungeon.get_player_handle())\n"
                                 "run(prologue)\n"
                                 "run(epilogue)";
        for (const std::int32_t flag : FlagsSetBy(scripts.GetState(), runs, where))
            opened.emplace(flag, where);
    });
    Kavra::FileArchiver::GetDataArchive().Close();
    const auto& routes = RouteSelectMenu::Routes();
    EXPECT_TRUE(opened.contains(routes.front().openFlag)) << "nothing opens the first route";
    for (const RouteInfo& route : routes) {
        const auto setter = opened.find(route.openFlag);
        if (setter != opened.end()) {
            EXPECT_TRUE(entries.contains(DungeonDescription::ScriptPackName(route.dungeon)))
                << setter->second << " opens a route in dungeon " << route.dungeon << ", whose pack "
                << DungeonDescription::ScriptPackName(route.dungeon) << " the data file lacks";
        }
    }
}

// A partner's card a route or a road lays for sure lies only while she walks with the party
// (alone, its tables lay it never).
TEST(ContentCoverage, APartnersCardARouteLaysForSureLiesOnlyWhileSheWalks)
{
    ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
    struct Case {
        std::int32_t dungeon;
        std::int32_t card;
        eActorType partner;
    };
    // The frog god's curse on route 3's shore, the light orbs on the boss dungeon's second road.
    for (const Case& c : {Case{2, 29, eActorType::Suwako}, Case{6, 31, eActorType::Reimu}}) {
        const std::string where = DungeonDescription::ScriptPackName(c.dungeon) + " floor 2";
        const auto laid = [&](const std::vector<eActorType>& party) {
            for (const KindsPlaced::Floor& floor : CollectPlacedKinds({c.dungeon}, party).floors)
                if (floor.where == where)
                    return floor.laid.contains({kCardCategory, c.card});
            ADD_FAILURE() << "no " << where;
            return false;
        };
        EXPECT_TRUE(laid({eActorType::Kanako, c.partner})) << where;
        EXPECT_FALSE(laid({eActorType::Kanako, eActorType::Riduzi})) << where;
        EXPECT_FALSE(laid({})) << where;
    }
    Kavra::FileArchiver::GetDataArchive().Close();
}

// An init that calls a function the game's object tables lack fails, as it would in the game.
TEST(ContentCoverage, AnInitCallingAFunctionTheObjectTablesLackFails)
{
    const std::string floor = "FloorDesc = { map_size = {40, 30}, player_point = {2, 3}, "
                              "layers = {{priority = 12, texture_id = 1}} }\n";
    for (const auto& [call, fails] : {std::pair{"GameObj.get_actor_type", true}, std::pair{"Actor.get_actor_type", false}}) {
        TestDataArchive archive({{"dungeon03.spk", TestDataArchive::ScriptPack(
                                                       {"DungeonDesc = { floor_count = 1 }\n",
                                                        floor + "function init() " + call + "(Dungeon.get_player_handle()) end"})}});
        const KindsPlaced placed = CollectPlacedKinds({3});
        EXPECT_EQ(placed.problems.size(), fails ? 1u : 0u) << call;
        if (fails && !placed.problems.empty()) {
            EXPECT_NE(placed.problems.front().find(std::string(call) + " is no function"), std::string::npos)
                << placed.problems.front();
        }
    }
}

// A dungeon of two floors places exactly what its rows, its shop floor and its inits name, and
// a row that can never come (weight 0, or a table its dungeon drops none of) places nothing.
TEST(ContentCoverage, CountsRowsShopsAndInitsButNotRowsThatNeverCome)
{
    const std::string floor =
        "FloorDesc = { map_size = {40, 30}, player_point = {2, 3}, layers = {{priority = 12, texture_id = 1}}, ";
    TestDataArchive archive({{"dungeon03.spk",
                              TestDataArchive::ScriptPack(
                                  {"DungeonDesc = { floor_count = 2 }\n"
                                   "DropRangeTable = { items = { { {1, 0}, {1, 2} } }, traps = { { {1, 0}, {0, 0} } } }\n"
                                   "ItemDropTable = { {5, 7, 3}, {5, 8, 0} }\n"
                                   "TrapTable = { {10, 4, 10} }\n"
                                   "ShopTable = { { item_count = { {1, 1} }, items = { {10, 6, 1} } } }\n",
                                   floor + "enemies = { {eActorType.Chen, 1, 1, -1, -1, 0, 1}, "
                                           "{eActorType.Aya, 1, 1, -1, -1, 0, 0} }, shop_rate = 100 }\n"
                                           "function init() local at = GameObj.get_points(Dungeon.get_player_handle())\n"
                                           "  Dungeon.create_actor(eActorCategory.Enemy, eActorType.BossGuard, 6, 1, 0, at.x + 1, at.y)\n"
                                           "  Dungeon.create_item(eItemCategory.Card, 12, 0) end",
                                   floor + "npcs = { {eActorType.Akyu, 0, 1, 3, 3, 0, 0} } }\n"
                                           "function init() Dungeon.create_item(10, 9, 0) end"})}});
    const KindsPlaced placed = CollectPlacedKinds({3});
    EXPECT_TRUE(placed.problems.empty()) << placed.problems.front();
    const auto kind = [](eActorType type) { return static_cast<std::int32_t>(type); };
    EXPECT_EQ(placed.actors, (std::set<std::int32_t>{kind(eActorType::Akyu), kind(eActorType::Chen),
                                                     kind(eActorType::Guard), kind(eActorType::Rinnosuke),
                                                     kind(eActorType::BossGuard), kind(eActorType::BossGuardPM)}));
    EXPECT_EQ(placed.enemyRanks, (std::map<std::int32_t, std::set<std::int32_t>>{{kind(eActorType::Chen), {1}},
                                                                                  {kind(eActorType::BossGuard), {6}},
                                                                                  {kind(eActorType::BossGuardPM), {6}}}))
        << "the ranks enemies stand at: the rows that come, the inits' enemies and what they bring";
    EXPECT_EQ(placed.cards, (std::set<std::int32_t>{7, 12}));
    EXPECT_EQ(placed.traps, (std::set<std::int32_t>{6, 9}));
    EXPECT_NE(MissingActors(placed.actors).find(" 2(Aya)"), std::string::npos);
    EXPECT_TRUE(CollectPlacedKinds({10}).actors.empty()) << "a dungeon outside the list is read";
}

} // namespace
