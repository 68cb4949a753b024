// The real program, headless from a fixed seed, started straight on one of the boss halls'
// floors by the run options' start floor: the scripted player fights the floor's boss in her
// arena until she falls. The leader is kept whole and given a strong arm (the test is about
// the floor, not the fight's balance); her defeat alone ends the floor: the next floor, or on
// the last the route is cleared and the next opened.

#include "app/AppProgramFixture.h"
#include "app/GameProgressData.h"
#include "app/eActorType.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/DungeonFloorView.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/ItemLibrary.h"
#include "items/ItemTypes.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <iostream>

namespace {

constexpr std::int32_t kBossHalls = 6;
constexpr std::uint64_t kFrameLimit = 30000;
constexpr std::int32_t kRouteCleared = 18, kNextRouteOpen = 8; // route_07_clear, open_route_08
constexpr std::uint32_t kNextFloorFlag = 0x04;

// One boss floor: its place in the halls, the boss standing there, the seed it is cleared from.
struct BossHall {
    const char* name;
    std::int32_t floor;
    eActorType boss;
    std::uint32_t seed;
    bool last; // the halls' last floor clears the route
};

constexpr BossHall kHalls[] = {
    {"Tenshi", 0, eActorType::BossTenshi, 7, false},
    {"Yamame", 1, eActorType::BossYamame, 7, false},
};

// The scripted player's side of a run: its keys for the next frame, and the frames run.
struct HallPlay {
    ScriptedPlayer player;
    std::vector<int> next;
    std::uint64_t frames = 0;
};

// A lock-step run of the program started on a floor of the halls from the seed and played by
// `play`'s scripted player; `onHall` looks at each frame while the halls' floor is in front,
// before the player answers it.
HeadlessRunRequest HallRun(GameRunOptions options, std::int32_t floor, std::uint32_t seed, HallPlay& play,
                           std::function<void(CGameManager&, CDungeon&, const DungeonFloorView&)> onHall)
{
    options.startFloor = GameRunOptions::StartFloor{kBossHalls, floor};
    options.seed = seed;
    HeadlessRunRequest request = test::LockStepRun(options, 600, kFrameLimit);
    request.keysOfFrame = [&play](std::uint64_t) { return play.next; };
    request.frameHook = [&play, onHall = std::move(onHall)](CGameManager& game, std::uint64_t frame, bool) {
        play.frames = frame + 1;
        CDungeon* dungeon = test::RunOf(game);
        std::optional<DungeonFloorView> view;
        if (dungeon && dungeon->GetMap() && dungeon->GetTurns() &&
            game.GetProgressData()->RunState.DungeonId == kBossHalls) {
            view.emplace(*dungeon);
            onHall(game, *dungeon, *view);
        }
        play.next = play.player.NextKeys(view ? &*view : nullptr);
    };
    return request;
}

class BossHallProgram : public AppProgramFixture, public ::testing::WithParamInterface<BossHall> {};

TEST_P(BossHallProgram, TheScriptedPlayerDefeatsTheBossAndEndsTheFloor)
{
    const BossHall& hall = GetParam();
    const auto boss = static_cast<std::int32_t>(hall.boss);
    InstallItemLibrary(); // as the program's main does
    HallPlay play;
    bool metHer = false, ended = false, cleared = false;
    const auto onHall = [&](CGameManager& game, CDungeon& dungeon, const DungeonFloorView& view) {
        if (CActor* leader = view.InPlay() ? dungeon.GetLeader() : nullptr) {
            leader->status.maxHpBonus = 900;
            leader->status.SetHp(leader->status.GetMaxHp());
            leader->status.baseAttack = 999;
        }
        for (IGameObj* object = dungeon.GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object))
            metHer = metHer || static_cast<CActor*>(object)->status.type == boss;
        const bool nextFloor = (dungeon.GetGameFlags() & kNextFloorFlag) != 0;
        if (!ended && (nextFloor || dungeon.GetState() == CDungeon::kLeave)) {
            ended = true;
            cleared = hall.last ? game.GetProgressData()->TestFlag(kRouteCleared) &&
                                      game.GetProgressData()->TestFlag(kNextRouteOpen)
                                : nextFloor;
            game.RequestClose();
        }
    };
    EXPECT_EQ(RunHeadless(HallRun(options_, hall.floor, hall.seed, play, onHall)).exitCode, 0);
    EXPECT_TRUE(metHer) << "her arena holds her";
    EXPECT_TRUE(ended) << "the floor did not end within " << play.frames << " frames";
    EXPECT_TRUE(cleared) << (hall.last ? "her defeat clears the route and opens the next"
                                       : "her defeat leads on to the next floor");
    std::cout << "[ RUN      ] boss hall " << hall.name << ": " << play.frames << " frames\n";
}

INSTANTIATE_TEST_SUITE_P(Halls, BossHallProgram, ::testing::ValuesIn(kHalls),
                         [](const auto& info) { return std::string(info.param.name); });

// The miasma's hall, the story floor after Yamame's: crossing it lets her miasma loose on the
// leader three times. Carrying what blunts each burst, the leader lives through all three
// (they are spent on the way) and takes the stairs; without it the first burst fells it.
constexpr std::int32_t kMiasmaHall = 2;
constexpr std::array<std::int32_t, 3> kBurstFlags{205, 206, 207}; // route11_event01 .. 03
constexpr std::uint32_t kGameOverFlag = 0x01;
// What blunts the bursts, first to last: the cards StarsRitual and Kamikaze, then the drug
// ElixirOfYagokoro with the card YasakasKamikaze.
constexpr std::array<std::pair<eItemCategory, std::int32_t>, 4> kShields{{{Card, 38}, {Card, 39}, {Drug, 23}, {Card, 40}}};

struct MiasmaWalk {
    const char* name;
    bool shielded;
    std::array<bool, 3> bursts; // the flags the floor has set when it ends
    bool reachesStairs;
};

class MiasmaHallProgram : public AppProgramFixture, public ::testing::WithParamInterface<MiasmaWalk> {};

TEST_P(MiasmaHallProgram, TheBurstsStrikeAsTheLeaderCrossesTheHall)
{
    const MiasmaWalk& walk = GetParam();
    InstallItemLibrary();
    HallPlay play;
    bool given = false, ended = false, nextFloor = false, gameOver = false;
    std::array<bool, 3> flags{};
    std::int32_t shieldsLeft = -1, hpAfterLast = -1;
    const auto onHall = [&](CGameManager& game, CDungeon& dungeon, const DungeonFloorView& view) {
        const GameProgressData& progress = *game.GetProgressData();
        CActor* leader = dungeon.GetLeader();
        if (leader && view.InPlay() && !given) {
            given = true;
            if (walk.shielded)
                for (const auto& [category, kind] : kShields)
                    InventoryOf(*leader).Add(ItemRegistry()->CreateItem(category, kind));
        }
        if (leader && !ended) {
            shieldsLeft = 0;
            for (const auto& [category, kind] : kShields)
                shieldsLeft += InventoryOf(*leader).Contains(category, kind, true) ? 1 : 0;
            if (progress.TestFlag(kBurstFlags[2]) && leader->status.hp > 0)
                hpAfterLast = hpAfterLast < 0 ? leader->status.hp : std::min<std::int32_t>(hpAfterLast, leader->status.hp);
        }
        for (std::size_t i = 0; i < flags.size(); ++i)
            flags[i] = progress.TestFlag(kBurstFlags[i]);
        nextFloor = (dungeon.GetGameFlags() & kNextFloorFlag) != 0;
        gameOver = (dungeon.GetGameFlags() & kGameOverFlag) != 0;
        if (!ended && (nextFloor || gameOver || dungeon.GetState() == CDungeon::kLeave)) {
            ended = true;
            game.RequestClose();
        }
    };
    EXPECT_EQ(RunHeadless(HallRun(options_, kMiasmaHall, 7, play, onHall)).exitCode, 0);
    ASSERT_TRUE(ended) << "the floor did not end within " << play.frames << " frames";
    EXPECT_EQ(flags, walk.bursts) << "each burst is let loose once, as the leader reaches it";
    EXPECT_EQ(nextFloor, walk.reachesStairs);
    EXPECT_EQ(gameOver, !walk.reachesStairs) << "a burst nothing blunts fells the leader";
    if (walk.shielded) {
        EXPECT_EQ(shieldsLeft, 0) << "each burst spends what blunted it";
        EXPECT_EQ(hpAfterLast, 1) << "the last burst leaves the leader 1 HP";
    }
    std::cout << "[ RUN      ] miasma hall " << walk.name << ": " << play.frames << " frames\n";
}

constexpr MiasmaWalk kWalks[] = {
    {"Shielded", true, {true, true, true}, true},
    {"Unshielded", false, {true, false, false}, false},
};

INSTANTIATE_TEST_SUITE_P(Walks, MiasmaHallProgram, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
