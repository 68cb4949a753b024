// The traps that move the player or change the floor: the pitfall, the warp, the invocation
// and the taboo.

#include "TrapFloor.h"

#include "dungeon/DungeonDescription.h"
#include "game/actors/CActor.h"
#include "support/RecordingDungeonScreen.h"
#include "support/RecordingSound.h"
#include "support/RecordingTurnRunHost.h"

namespace {

// The actor type the taboo test looks for on the floor and expects in the row added to the enemy
// table.
constexpr std::int32_t kFlandre = 9;

// Rank 0 and level 1 are fixed for these rows, so a test varies only who may come and how heavily
// the row counts.
FloorEnemyRow Row(std::int32_t type, std::int32_t weight)
{
    FloorEnemyRow row;
    row.ActorType = type;
    row.Rank = 0;
    row.Level = 1;
    row.Weight = weight;
    return row;
}

// Adds what floor changes need: a description with an enemy table, hosts recording floor flags and
// overlays, and sound. The map and the run are given pointers to these members, so they are
// attached here, before any trap is sprung.
class TrapFloorChange : public TrapTest {
protected:
    void SetUp() override
    {
        TrapTest::SetUp();
        mapHost.RealItems = true;
        mapHost.RealActors = true;
        // With five floors, index 4 is the last; the pitfall test sets it against index 3.
        description.Dungeon.FloorCount = 5;
        map.SetDescription(&description);
        run.dungeon = &dungeon;
        run.screen = &screen;
        ASSERT_TRUE(sound.Open());
        run.sound = &sound.manager;
    }
    void TearDown() override
    {
        // As a member of the derived fixture, description is destroyed before the base's map, so
        // the map must let go of it first.
        map.SetDescription(nullptr);
        TrapTest::TearDown();
    }

    /// The actors of the kind on the floor now.
    std::vector<CActor*> OfKind(std::int32_t type)
    {
        std::vector<CActor*> found;
        for (IGameObj* actor : mapHost.Actors())
            if (auto* listed = dynamic_cast<CActor*>(actor); listed && listed->status.type == type && !listed->IsRetired())
                found.push_back(listed);
        return found;
    }
    // Looks under the player, whose cell stays the same after a warp because the fixture's warp
    // maker only records the target. An empty cell gives false.
    bool Lies(const CTrapImpl* trap) const
    {
        const CCell* cell = map.GetCell(player->cell.x, player->cell.y);
        const IGameObj* lying = cell ? cell->Occupant(kGameObjItem) : nullptr;
        return lying && static_cast<const CItem*>(lying)->GetItem() == trap;
    }

    DungeonDescription description;
    RecordingTurnRunHost dungeon;
    RecordingDungeonScreen screen;
    RecordingSound sound;
};

TEST_F(TrapFloorChange, ThePitfallTakesThePlayerDownExceptFromTheLastFloorAndIsGoneEitherWay)
{
    for (const std::int32_t floorIndex : {3, 4}) {
        SCOPED_TRACE(floorIndex);
        Build(kRoom);
        mapHost.CurrentFloorIndex = floorIndex;
        dungeon.flags = 0;
        CTrapImpl* trap = LayTrap(CTrapImpl::Pitfall, *player);
        // Fetched before the springing, because the removal is later read through this holder and
        // not through the trap.
        CItem* lying = trap->FloorObject();
        // The break roll: even 99 removes a pitfall, on the last floor as well.
        random.Queue({99});
        const auto texts = Texts(Spring(trap));
        random.ExpectAllDrawn();
        const bool last = floorIndex == 4;
        EXPECT_EQ((dungeon.flags & kNextFloor) != 0, !last);
        EXPECT_EQ(texts.back() == kNothing, last);
        EXPECT_EQ(lying->GetItem(), nullptr);
        EXPECT_EQ(player->status.hp, 200);
        manager.ClearAll(false);
    }
}

TEST_F(TrapFloorChange, TheWarpTrapAlwaysSpringsNeverBreaksAndSendsTheActorToAnotherRoom)
{
    // Rooms 0 and 1; from room 0 the only other room is 1, whatever the draw.
    BuildWith(
        {
            "HHHHHHHHHH",
            "H...HHH..H",
            "H...+++..H",
            "HHHHHHHHHH",
        },
        {
            "          ",
            "          ",
            " @        ",
            "          ",
        });
    CTrapImpl* trap = LayTrap(CTrapImpl::Warp, *player);
    EXPECT_EQ(trap->revealed, 1);
    // The highest roll of the range still springs the warp trap.
    random.QueueRange(1, 100, 100);
    EXPECT_TRUE(trap->RollTrigger(player));
    // Free cells count row by row: (7,1), (8,1), (7,2), (8,2), so index 3 lands on (8,2). No break
    // roll is queued after these two draws.
    random.Queue({12345, 3}); // room 1, its fourth free cell
    Spring(trap);
    random.ExpectAllDrawn();
    ASSERT_EQ(warped.size(), 1u);
    EXPECT_EQ(map.GetRoomIndexAt(warped[0].second.x, warped[0].second.y), 1);
    EXPECT_EQ(warped[0].second.x, 8);
    EXPECT_EQ(warped[0].second.y, 2);
    EXPECT_TRUE(Lies(trap));
}

// The limit counts enemies without the player: a limit of 2 lets two come although he stands there
// too. A limit of 6 is cut to four by the trap itself.
TEST_F(TrapFloorChange, TheInvocationCallsOnlyAsManyAsTheFloorStillHoldsAndNoneOfTheBarredKind)
{
    struct Case {
        const char* what;
        std::int32_t limit, barred;
        std::int32_t called;
    };
    const Case cases[] = {
        {"room for two", 2, -1, 2},
        {"room for six, four at most", 6, -1, 4},
        {"the floor is full", 0, -1, 0},
        {"every row barred", 6, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(kRoom);
        description.Floor.MaxEnemyCount = c.limit;
        description.Floor.Enemies = {Row(20, 10)};
        // A row whose actor type equals this value is passed over; -1 matches no row, while 20
        // bars the only one.
        mapHost.Progress().RunState.RunWord = c.barred;
        CTrapImpl* trap = LayTrap(CTrapImpl::Invocation, *player);
        // The seven draws are used even when the floor is full, but not when every row is barred.
        // Each enemy called then takes one weight roll, from 1 to 10 because the only row weighs
        // 10.
        if (c.barred < 0) {
            random.Queue({0, 0, 0, 0, 0, 0, 0}); // the neighbours in their own order
            for (std::int32_t i = 0; i < c.called; ++i)
                random.QueueRange(1, 10, 1);
        }
        // The break roll comes after all the draws for the calling.
        random.Queue({99});
        const auto lines = Spring(trap);
        random.ExpectAllDrawn();
        EXPECT_EQ(static_cast<std::int32_t>(OfKind(20).size()), c.called);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1].text, c.called > 0 ? "敵が、召喚された！" : kNothing);
        EXPECT_LT(lines[1].time, 3 * kFrame); // at once, before the scene
        manager.ClearAll(false);
    }
}

TEST_F(TrapFloorChange, TheTabooSilencesTheFloorThenBringsFourFlandreHerRowAndHerMusicOncePerFloor)
{
    Build(kRoom);
    mapHost.CurrentFloorIndex = 2;
    description.Floor.Enemies = {Row(20, 10), Row(21, 30)};
    CTrapImpl* trap = LayTrap(CTrapImpl::Taboo, *player);
    // Here the break roll comes first, unlike the invocation's.
    random.Queue({99, 0, 0, 0, 0}); // the removal, then a cell for each of the four
    float arrivedAt = -1;
    Spring(trap, [&](float time) {
        if (arrivedAt < 0 && !OfKind(kFlandre).empty())
            arrivedAt = time;
    });
    random.ExpectAllDrawn();
    EXPECT_EQ(screen.Overlays, (std::vector<std::int32_t>{1}));
    // The watch runs once per frame, so the arrival is known only to within a few frames of 5.5 s.
    EXPECT_NEAR(arrivedAt, 5.5f, 3 * kFrame);
    const auto flandre = OfKind(kFlandre);
    ASSERT_EQ(flandre.size(), 4u);
    EXPECT_EQ(flandre[0]->status.rank, 1);
    ASSERT_EQ(description.Floor.Enemies.size(), 3u);
    const FloorEnemyRow& row = description.Floor.Enemies.back();
    // The new row weighs as much as the rows before it together: 10 + 30 = 40.
    EXPECT_EQ((std::array<std::int32_t, 5>{row.ActorType, row.Rank, row.Level, row.Weight, row.Kept}),
              (std::array<std::int32_t, 5>{kFlandre, 1, 3, 40, 4}));
    EXPECT_NE(mapHost.Progress().CurrentFloor.FloorFlags & 0x04, 0);
    EXPECT_EQ(mapHost.Progress().CurrentFloor.BgmId, 33);
    const auto started = sound.Started();
    EXPECT_NE(std::find(started.begin(), started.end(), 33), started.end());

    // Broken once, the floor's taboo does nothing more.
    CTrapImpl* second = LayTrap(CTrapImpl::Taboo, *player);
    // Only the break roll is queued, as no cells are drawn when the floor flag 0x04 is already
    // set.
    random.Queue({99});
    EXPECT_EQ(Texts(Spring(second)).back(), kNothing);
    EXPECT_EQ(screen.Overlays.size(), 1u);
    EXPECT_EQ(description.Floor.Enemies.size(), 3u);
}

// The sum 40000 + 40000 = 80000 is held at 65535; cut to sixteen bits instead, it would wrap to
// 14464.
TEST_F(TrapFloorChange, TheTabooRowWeighsNoMoreThanARowHolds)
{
    Build(kRoom);
    description.Floor.Enemies = {Row(20, 40000), Row(21, 40000)};
    CTrapImpl* trap = LayTrap(CTrapImpl::Taboo, *player);
    random.Queue({99, 0, 0, 0, 0});
    Spring(trap);
    EXPECT_EQ(description.Floor.Enemies.back().Weight, 65535);
}

} // namespace
