// Every floor of the content is one walkable area: the party starts and the stairs lie on random
// room cells, so a floor in two parts strands every player who starts on the part without the
// stairs until the floor's time runs out. Each dungeon pack of the data file is read as the game
// reads it, and each floor's map is made by the map's own set-up (InitFloor) from its
// description: a fixed floor from its encoded layout, a generated one by the generator its
// description chooses, on several seeds. Walkable is what the leader may stand on by the
// passability every floor object starts with (no water, no wall), stepping as the game lets it
// (a diagonal step cuts past both corner cells); a warp trap joins the area it lies in to every
// room (it sends the leader to a random other room): every room of a WarpMap floor holds one,
// and so does a buried treasure room, which only a warp reaches. What a floor's "init" lays
// (landforms, cells it turns to water) is not part of the map here.

#include "support/ContentFloors.h"
#include "support/ProgramDataFile.h"
#include "support/RecordingMapHost.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CRoom.h"
#include "dungeon/map/MapPassage.h"
#include "engine/random/KaXorshiftRandomGenerator.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// The generator that joins its rooms by warp traps alone, one in every room.
constexpr std::int32_t kRoomsJoinedByWarps = 10;

// The map the description's current floor makes on the seed, by the map's own set-up.
struct MadeFloor {
    MadeFloor(DungeonDescription& description, std::uint32_t seed)
    {
        host.BuildsFloors = true;
        random.Seed(seed);
        map.BuildGeneratorTable(&description);
        map.InitFloor(false);
    }
    RecordingMapHost host;
    Kavra::Random::KaXorshiftRandomGenerator random;
    CDungeonMap map{host, random};
};

// The walkable areas of the floor the description's current floor makes on the seed: empty
// when the floor is one area, else one line for each area (its size and first cell) and the
// floor's picture with each walkable cell lettered by its area.
std::string WalkableAreas(DungeonDescription& description, std::uint32_t seed)
{
    MadeFloor made(description, seed);
    CDungeonMap& map = made.map;
    const IGameObj& leader = made.host.MakeActor(0, "leader");

    const std::int32_t width = map.GetWidth(), height = map.GetHeight();
    std::vector<std::int32_t> area(map.Cells.size(), -1);
    std::vector<std::pair<std::int32_t, GridPoint>> areas; // size, first cell
    const auto index = [width](const CCell* cell) { return static_cast<std::size_t>(cell->X + cell->Y * width); };
    for (const auto& start : map.Cells) {
        if (area[index(start.get())] >= 0 || !leader.CanStandOn(start->GetTerrainClass()))
            continue;
        const auto id = static_cast<std::int32_t>(areas.size());
        areas.push_back({0, {start->X, start->Y}});
        std::vector<const CCell*> open{start.get()};
        area[index(start.get())] = id;
        while (!open.empty()) {
            const CCell* cell = open.back();
            open.pop_back();
            ++areas.back().first;
            for (const CCell* next : cell->Neighbours)
                if (next && area[index(next)] < 0 && CanStepDiagonal(&leader, map, next, cell, true)) {
                    area[index(next)] = id;
                    open.push_back(next);
                }
        }
    }
    // Warps: on a WarpMap floor the areas that hold a room are one; an area wholly inside a
    // buried treasure room is left by its warp and needs no walk from the rest.
    std::set<std::int32_t> joined;
    std::vector<bool> holdsRoom(areas.size()), onlyTreasure(areas.size(), true);
    for (const auto& cell : map.Cells) {
        const std::int32_t id = area[index(cell.get())];
        if (id < 0)
            continue;
        const CRoom* room = map.GetRoom(map.GetRoomIndexAt(cell->X, cell->Y));
        holdsRoom[static_cast<std::size_t>(id)] = holdsRoom[static_cast<std::size_t>(id)] || room;
        onlyTreasure[static_cast<std::size_t>(id)] =
            onlyTreasure[static_cast<std::size_t>(id)] && room && room->Kind == eRoomType::BuriedTreasure;
    }
    for (std::size_t id = 0; id < areas.size(); ++id)
        if (!onlyTreasure[id])
            joined.insert(map.Generator == kRoomsJoinedByWarps && holdsRoom[id] ? -1 : static_cast<std::int32_t>(id));
    if (joined.size() == 1)
        return "";
    std::ostringstream out;
    out << joined.size() << " walkable areas ("
        << (description.Floor.MapType == FixedMap ? std::string("fixed")
                                                   : "generator " + std::to_string(map.Generator) + ", seed " + std::to_string(seed))
        << "):";
    for (const auto& [size, first] : areas)
        out << " " << size << " cells from (" << first.x << ", " << first.y << ");";
    out << "\n";
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const std::int32_t id = area[index(map.GetCell(x, y))];
            out << (id >= 0 ? static_cast<char>('a' + id % 26) : map.GetCell(x, y)->IsWall() ? '#' : ' ');
        }
        out << "\n";
    }
    return out.str();
}

// Checks that each floor of the map type is one walkable area on each seed (the data file
// opened for the while); the number of floors checked.
std::int32_t CheckFloorsOf(eMapType type, const std::vector<std::uint32_t>& seeds)
{
    if (!Kavra::Testing::OpenProgramDataFile()) {
        ADD_FAILURE() << Kavra::Testing::ProgramDataFilePath();
        return 0;
    }
    std::int32_t checked = 0;
    test::ForEachContentFloor([&](DungeonDescription& description, ScriptManager&, const std::string& where) {
        if (description.Floor.MapType != type)
            return;
        ++checked;
        for (const std::uint32_t seed : seeds)
            EXPECT_EQ(WalkableAreas(description, seed), "") << where;
    });
    Kavra::FileArchiver::GetDataArchive().Close();
    return checked;
}

// A floor that asks for a shop always has one (its text says so), with room for goods: the shop
// room is never grown, and a room narrower than four cells holds no goods and no keepers.
TEST(ContentFloors, EveryFloorThatAsksForAShopHasOneWithRoomForGoodsOnEachSeed)
{
    ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
    std::int32_t checked = 0;
    test::ForEachContentFloor([&](DungeonDescription& description, ScriptManager&, const std::string& where) {
        if (description.Floor.ShopRate < 100)
            return;
        ++checked;
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            const MadeFloor made(description, seed);
            std::int32_t shops = 0;
            for (const auto& room : made.map.Rooms)
                if (room->Kind == eRoomType::Shop &&
                    CDungeonMap::ShopBlockSize(room->X1 - room->X0 + 1, room->Y1 - room->Y0 + 1).x > 0)
                    ++shops;
            EXPECT_EQ(shops, 1) << where << ", seed " << seed;
        }
    });
    Kavra::FileArchiver::GetDataArchive().Close();
    EXPECT_GT(checked, 0) << "no floor asks for a shop";
}

// The cards that make the leader's room a monster house or open a shop in it work on every floor
// of the routes: no floor makes a house of its own, and most no shop, but each dungeon has a
// record of both for the cards.
TEST(ContentFloors, EveryRouteFloorLetsTheCardsMakeAMonsterHouseOrAShop)
{
    Kavra::Random::KaXorshiftRandomGenerator random;
    constexpr std::int32_t kLastRouteDungeon = 5;
    ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
    std::int32_t checked = 0;
    test::ForEachContentDungeon([&](std::int32_t dungeon, const std::string& pack, DungeonDescription& description, ScriptManager&) {
        if (dungeon > kLastRouteDungeon)
            return;
        for (std::int32_t floor = 0; floor < description.Dungeon.FloorCount; ++floor) {
            ASSERT_TRUE(description.LoadFloor(floor)) << description.LastError();
            ++checked;
            EXPECT_TRUE(description.CanHaveMonsterHouse()) << pack << " floor " << floor + 1;
            EXPECT_NE(description.PickShopRecord(random), nullptr) << pack << " floor " << floor + 1;
        }
    });
    Kavra::FileArchiver::GetDataArchive().Close();
    EXPECT_GT(checked, 0) << "no route floor was read";
}

TEST(ContentFloors, EveryFixedFloorIsOneWalkableArea)
{
    EXPECT_GT(CheckFloorsOf(FixedMap, {1}), 0) << "no fixed floor was read";
}

TEST(ContentFloors, EveryGeneratedFloorIsOneWalkableAreaOnEachSeed)
{
    EXPECT_GT(CheckFloorsOf(ProceduralMap, {1, 2, 3, 4, 5, 6, 7, 8}), 0) << "no generated floor was read";
}

} // namespace

namespace {

// The lines a floor's prologue shows as the party comes in, played with a story system that
// only keeps its lines (empty without a prologue).
std::string ArrivalLines(ScriptManager& scripts)
{
    lua_State* state = scripts.GetState();
    const char* play = R"(
        local said, kept = {}, AdvSys
        AdvSys = setmetatable({ msg = function(text) said[#said + 1] = text end },
                              { __index = function() return function() end end })
        if type(prologue) == "function" then
          local scene = coroutine.create(prologue)
          for _ = 1, 50 do
            if coroutine.status(scene) == "dead" or not coroutine.resume(scene) then break end
          end
        end
        AdvSys = kept
        local all = ""
        for _, text in ipairs(said) do all = all .. text .. "\n" end
        return all)";
    if (luaL_dostring(state, play) != 0) {
        ADD_FAILURE() << (lua_tostring(state, -1) ? lua_tostring(state, -1) : "the prologue's play failed");
        lua_pop(state, 1);
        return {};
    }
    std::string lines = lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
    lua_pop(state, 1);
    return lines;
}

} // namespace

// A player learns of a floor's shop as the party comes in: a floor that always has one says so
// in its arrival line, and no other floor's line speaks of a shop. (A floor that shows no line
// as the party comes in tells nothing: it is looked round.)
TEST(ContentFloors, EveryFloorWithAShopTellsOfItAsThePartyComesInAndNoOtherDoes)
{
    ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
    std::int32_t told = 0;
    test::ForEachContentFloor([&](DungeonDescription& description, ScriptManager& scripts, const std::string& where) {
        const std::string lines = ArrivalLines(scripts);
        if (lines.empty())
            return;
        const bool tells = lines.find("店") != std::string::npos;
        if (description.Floor.ShopRate >= 100) {
            EXPECT_TRUE(tells) << where;
        } else if (description.Floor.ShopRate == 0) {
            EXPECT_FALSE(tells) << where;
        }
        told += tells;
    });
    Kavra::FileArchiver::GetDataArchive().Close();
    EXPECT_GT(told, 0) << "no floor tells of a shop";
}
