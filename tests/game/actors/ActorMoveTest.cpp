#include "ActorFloorFixture.h"

#include "dungeon/map/MapPassage.h"
#include "game/actors/ActorMove.h"
#include "game/actors/RouteSearch.h"

#include <string>
#include <vector>

namespace {

class ActorMoveTest : public ActorFloorFixture {};

// A pocket open only to the north: from its middle the greedy step south dead-ends.
const std::vector<std::string> kPocket = {
    "HHHHHHHHH",
    "H.......H",
    "H.##.##.H",
    "H.#...#.H",
    "H.#...#.H",
    "H.#####.H",
    "H.......H",
    "HHHHHHHHH",
};

TEST_F(ActorMoveTest, RouteLeadsOutOfAPocketWhereTheGreedyStepDeadEnds)
{
    ASSERT_TRUE(floor.Build(kPocket, {eRoomType::Maze}));
    CActor& walker = Put(kActorEnemy, 4, 4);
    ActorMove& move = walker.GetBehaviour()->move;
    CCell* goal = Cell(4, 6);
    ASSERT_TRUE(move.GatherNeighbours());
    EXPECT_EQ(move.GreedyStep(goal), nullptr); // every open neighbour is farther than the walker
    std::vector<GridPoint> walked;
    for (int step = 0; step < 20 && walker.cell != At(goal); ++step) {
        move.GatherNeighbours();
        CCell* next = move.StepToward(goal);
        ASSERT_NE(next, nullptr);
        walked.push_back(At(next));
        map.PutObject(next->X, next->Y, &walker);
    }
    ASSERT_FALSE(walked.empty());
    EXPECT_EQ(walked.front(), (GridPoint{4, 3})); // out through the pocket's mouth
    EXPECT_EQ(walker.cell, At(goal));
}

TEST_F(ActorMoveTest, GoalOnTheWalkersOwnCellFindsNoRouteAndWanders)
{
    ASSERT_TRUE(floor.Build({
        "HHHHH",
        "H...H",
        "H...H",
        "H...H",
        "HHHHH",
    }));
    CActor& walker = Put(kActorEnemy, 2, 2);
    walker.SetFacing(4);
    RouteSearch search(&map, &walker);
    EXPECT_FALSE(search.Find(Cell(2, 2), Cell(2, 2), nullptr));

    ActorMove& move = walker.GetBehaviour()->move;
    ASSERT_TRUE(move.GatherNeighbours());
    random.QueueRange(0, 4, 2); // the middle of the five ahead: straight on
    EXPECT_EQ(At(move.RouteStep(Cell(2, 2))), (GridPoint{2, 3}));
}

TEST_F(ActorMoveTest, RouteStepsAroundAnotherActorAndTheReservedCell)
{
    ASSERT_TRUE(floor.Build({
        "HHHHHHH",
        "H.....H",
        "H.....H",
        "H.....H",
        "HHHHHHH",
    }));
    CActor& walker = Put(kActorEnemy, 1, 2);
    Put(kActorEnemy, 3, 2);                      // stands in the straight line,
    Cell(3, 1)->Search |= CCell::kActorReserved; // the upper way is reserved,
    RouteSearch search(&map, &walker);           // and the lower way is only avoided
    ASSERT_TRUE(search.Find(Cell(1, 2), Cell(5, 2), Cell(3, 3)));
    std::vector<GridPoint> path(search.Path().rbegin(), search.Path().rend());
    std::string walked;
    for (const GridPoint& cell : path)
        walked += "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
    EXPECT_EQ(walked, "(2,2)(3,3)(4,2)(5,2)");
}

// The walker's own passability decides where a route may stand and which corners it may cut.
TEST_F(ActorMoveTest, RouteKeepsToTheWalkersPassability)
{
    struct Case {
        const char* what;
        std::vector<std::string> picture;
        std::int32_t terrain; // the class whose entry is changed, -1 none
        std::int32_t entry;
        GridPoint start, goal;
        std::size_t steps; // 0: no route
    };
    const std::vector<std::string> pillar = {
        "HHHHH",
        "H...H",
        "H.#.H",
        "H...H",
        "HHHHH",
    };
    const std::vector<std::string> river = {
        "HHHHH",
        "H...H",
        "H~~~H",
        "H...H",
        "HHHHH",
    };
    const Case cases[] = {
        {"no diagonal past the pillar's corners", pillar, -1, 0, {1, 1}, {3, 3}, 4},
        {"a walker that cuts wall corners slips past", pillar, TerrainWall, static_cast<std::int32_t>(0x80000000), {1, 1}, {3, 3}, 3},
        {"water stops a walker", river, -1, 0, {2, 1}, {2, 3}, 0},
        {"a swimmer crosses", river, TerrainWater, static_cast<std::int32_t>(0x80000001), {2, 1}, {2, 3}, 2},
        {"a swimmer crosses however dear the water", river, TerrainWater, static_cast<std::int32_t>(0x80000009), {2, 1}, {2, 3}, 2},
        {"a swimmer's route may end in the water", river, TerrainWater, static_cast<std::int32_t>(0x80000001), {2, 1}, {2, 2}, 1},
        {"a walker's route never ends in it", river, -1, 0, {2, 1}, {2, 2}, 0},
    };
    for (const Case& c : cases) {
        manager.ClearAll(false);
        map.Clear();
        ASSERT_TRUE(floor.Build(c.picture)) << c.what;
        CActor& walker = Put(kActorEnemy, c.start.x, c.start.y);
        if (c.terrain >= 0)
            walker.passability[static_cast<std::size_t>(c.terrain)] = c.entry;
        RouteSearch search(&map, &walker);
        const bool found = search.Find(Cell(c.start.x, c.start.y), Cell(c.goal.x, c.goal.y), nullptr);
        EXPECT_EQ(found, c.steps != 0) << c.what;
        if (!found)
            continue;
        EXPECT_EQ(search.Path().size(), c.steps) << c.what;
        // Every step is one the walker may take from where it stood.
        const CCell* from = Cell(c.start.x, c.start.y);
        for (auto step = search.Path().rbegin(); step != search.Path().rend(); ++step) {
            const CCell* to = Cell(step->x, step->y);
            EXPECT_TRUE(CanStepDiagonal(&walker, map, to, from, true)) << c.what << " at " << step->x << "," << step->y;
            from = to;
        }
    }
}

TEST_F(ActorMoveTest, EachRouteSearchStartsFromCellsClearedOfTheLastOnesMarks)
{
    ASSERT_TRUE(floor.Build(kPocket, {eRoomType::Maze}));
    CActor& walker = Put(kActorEnemy, 4, 4);
    RouteSearch search(&map, &walker);
    ASSERT_TRUE(search.Find(Cell(4, 4), Cell(4, 6), nullptr));
    const auto first = search.Path();
    // A second search over the same cells finds the same way, and a third the way back.
    ASSERT_TRUE(search.Find(Cell(4, 4), Cell(4, 6), nullptr));
    EXPECT_EQ(search.Path(), first);
    ASSERT_TRUE(search.Find(Cell(4, 6), Cell(4, 4), nullptr));
    EXPECT_EQ(search.Path().size(), first.size());
    // Clearing what the searches marked leaves no cell of the floor marked.
    map.ResetMarkedPathData();
    for (const auto& cell : map.Cells) {
        EXPECT_EQ(cell->Search & CCell::kPathMarks, 0) << cell->X << "," << cell->Y;
        EXPECT_EQ(cell->PathCost, 0);
        EXPECT_EQ(cell->PathEstimate, 0);
        EXPECT_EQ(cell->PathParent, nullptr);
    }
}

// The first step of the route from every free cell of a crowded floor to one goal, drawn as
// the step's direction (0 north, clockwise to 7 north-west): walls, water and pillars, actors
// that make a way dearer, a reserved cell, and with the cell north of the walker avoided. The
// search breaks ties by its open list's order and keeps an improved open cell where it stood,
// so these pictures pin the order of its work, not only the lengths of its routes.
TEST_F(ActorMoveTest, FirstStepsFromEveryCellOfACrowdedFloorKeepTheirOrder)
{
    const std::vector<std::string> picture = {
        "HHHHHHHHHHHHHHHH",
        "H..............H",
        "H..#...~~..#...H",
        "H..#...~~......H",
        "H......#...#...H",
        "H..##......##..H",
        "H.....~........H",
        "H..#......#....H",
        "H..............H",
        "HHHHHHHHHHHHHHHH",
    };
    const std::vector<GridPoint> crowd = {{5, 1}, {5, 2}, {5, 3}, {9, 4}, {10, 5}, {13, 7}, {2, 6}, {7, 8}, {12, 2}};
    const GridPoint reserved{9, 6};
    struct Case {
        GridPoint goal;
        bool avoidNorth;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {{14, 8},
         false,
         {
             "HHHHHHHHHHHHHHHH",
             "H3224e223322334H",
             "H34#4e4~~34#e34H",
             "H34#3e4~~322334H",
             "H322234#3e5#234H",
             "H45##23323e##34H",
             "H3e233~33223234H",
             "H34#332334#33e4H",
             "H222221e222222GH",
             "HHHHHHHHHHHHHHHH",
         }},
        {{1, 1},
         true,
         {
             "HHHHHHHHHHHHHHHH",
             "HG666e456666666H",
             "H07#0e4~~77#e77H",
             "H17#4e5~~576667H",
             "H176676#4e5#177H",
             "H17##07666e##17H",
             "H1e221~77776667H",
             "H07#157677#07e7H",
             "H176677e7766776H",
             "HHHHHHHHHHHHHHHH",
         }},
    };
    for (const Case& c : cases) {
        manager.ClearAll(false);
        map.Clear();
        ASSERT_TRUE(floor.Build(picture));
        for (const GridPoint& at : crowd)
            Put(kActorEnemy, at.x, at.y);
        Cell(reserved.x, reserved.y)->Search |= CCell::kActorReserved;
        CActor* walker = manager.CreateActor(1, 0, kActorEnemy, 0, 0);
        ASSERT_NE(walker, nullptr);
        RouteSearch search(&map, walker);
        std::vector<std::string> drawn = picture;
        for (std::int32_t y = 0; y < static_cast<std::int32_t>(picture.size()); ++y)
            for (std::int32_t x = 0; x < static_cast<std::int32_t>(picture[0].size()); ++x) {
                char& mark = drawn[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                CCell* start = Cell(x, y);
                if (mark != '.')
                    continue;
                if (start->Occupant(kGameObjActor)) {
                    mark = 'e';
                    continue;
                }
                if (GridPoint{x, y} == c.goal) {
                    mark = 'G';
                    continue;
                }
                map.PutObject(x, y, walker);
                const CCell* avoid = c.avoidNorth ? Cell(x, y - 1) : nullptr;
                if (!search.Find(start, Cell(c.goal.x, c.goal.y), avoid)) {
                    mark = '-';
                    continue;
                }
                const GridPoint first = search.Path().back();
                for (std::size_t d = 0; d < kDirectionOffsets.size(); ++d)
                    if (GridPoint{x + kDirectionOffsets[d].x, y + kDirectionOffsets[d].y} == first)
                        mark = static_cast<char>('0' + d);
            }
        EXPECT_EQ(drawn, c.steps) << "goal " << c.goal.x << "," << c.goal.y;
    }
}

// Only a first step the walker can take now is walked: a route onto the target's own cell, or
// a walker hemmed in on every side, wanders instead.
TEST_F(ActorMoveTest, RouteStepWalksOnlyAFirstStepTheWalkerCanTake)
{
    struct Case {
        const char* what;
        std::vector<GridPoint> others;
        std::int32_t draws; // how many cells the wander picks among (0: no draw)
        GridPoint expected; // {-1, -1}: no step
    };
    const Case cases[] = {
        {"the way is open", {}, 0, {3, 2}},
        // Ahead north, north-east, south-east and south stay open: the second, north-east.
        {"the target stands on the goal", {{3, 2}}, 4, {3, 1}},
        {"hemmed in", {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}, 0, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        map.Clear();
        manager.ClearAll(false);
        ASSERT_NO_FATAL_FAILURE(BuildRoom());
        CActor& walker = Put(kActorEnemy, 2, 2);
        walker.SetFacing(2);
        for (const GridPoint& at : c.others)
            Put(kActorEnemy, at.x, at.y);
        ActorMove& move = walker.GetBehaviour()->move;
        move.GatherNeighbours();
        if (c.draws > 0)
            random.QueueRange(0, c.draws - 1, 1);
        EXPECT_EQ(At(move.RouteStep(Cell(3, 2))), c.expected);
    }
}

TEST_F(ActorMoveTest, WanderKeepsToTheFiveAheadWhileOneIsOpen)
{
    struct Case {
        std::vector<std::string> picture;
        std::int32_t draws; // how many cells the pick is among (0 or 1: no draw)
        GridPoint expected;
    };
    const Case cases[] = {
        // North (behind) and west (ahead, to the right) open: west, no draw.
        {{"HHHHH", "HH.HH", "H..HH", "HHHHH"}, 1, {1, 2}},
        // East and west ahead, north behind: a pick of the two ahead (the second, west).
        {{"HHHHH", "HH.HH", "H...H", "HHHHH"}, 2, {1, 2}},
        // Only north, behind: taken when nothing ahead is open.
        {{"HHHHH", "HH.HH", "HH.HH", "HHHHH"}, 1, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture[2]);
        map.Clear();
        manager.ClearAll(false);
        ASSERT_TRUE(floor.Build(c.picture));
        CActor& walker = Put(kActorEnemy, 2, 2);
        walker.SetFacing(4);
        ActorMove& move = walker.GetBehaviour()->move;
        ASSERT_TRUE(move.GatherNeighbours());
        if (c.draws > 1)
            random.QueueRange(0, c.draws - 1, c.draws - 1);
        EXPECT_EQ(At(move.Wander()), c.expected);
    }
}

TEST_F(ActorMoveTest, RoomExitFromACorridorIsNeverTheWayIn)
{
    ASSERT_TRUE(floor.Build({
        "HHH+HHH",
        "HHHEHHH",
        "HE...EH",
        "HH...HH",
        "HHHHHHH",
    }));
    CActor& walker = Put(kActorEnemy, 3, 1);
    map.PutObject(3, 2, &walker); // stepped in from the entrance above
    ActorMove& move = walker.GetBehaviour()->move;
    ASSERT_TRUE(move.GatherRoomExits(0));
    ASSERT_EQ(move.Exits().size(), 3u);
    for (std::int32_t draw : {0, 1}) {
        random.QueueRange(0, 1, draw);
        CCell* exit = move.PickRoomExit(-1, 0);
        ASSERT_NE(exit, nullptr);
        EXPECT_NE(At(exit), (GridPoint{3, 1}));
    }
    random.QueueRange(0, 2, 2); // from another room every exit counts
    EXPECT_EQ(At(move.PickRoomExit(1, 0)), (GridPoint{5, 2}));
    EXPECT_EQ(move.PickRoomExit(0, 0), nullptr);
    EXPECT_EQ(move.PickRoomExit(-1, -1), nullptr);
}

} // namespace
