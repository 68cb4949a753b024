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
#include "items/ItemLibrary.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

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
    {"Kanako", 4, eActorType::BossKanako, 7, false},
};

class BossHallProgram : public AppProgramFixture, public ::testing::WithParamInterface<BossHall> {};

TEST_P(BossHallProgram, TheScriptedPlayerDefeatsTheBossAndEndsTheFloor)
{
    const BossHall& hall = GetParam();
    const auto boss = static_cast<std::int32_t>(hall.boss);
    InstallItemLibrary(); // as the program's main does
    ScriptedPlayer player;
    std::vector<int> next;
    bool metHer = false, ended = false, cleared = false;
    std::uint64_t frames = 0;
    GameRunOptions options = options_;
    options.startFloor = GameRunOptions::StartFloor{kBossHalls, hall.floor};
    options.seed = hall.seed;
    HeadlessRunRequest request = test::LockStepRun(options, 600, kFrameLimit);
    request.keysOfFrame = [&](std::uint64_t) { return next; };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        frames = frame + 1;
        CDungeon* dungeon = test::RunOf(game);
        std::optional<DungeonFloorView> view;
        if (dungeon && dungeon->GetMap() && dungeon->GetTurns() &&
            game.GetProgressData()->RunState.DungeonId == kBossHalls) {
            view.emplace(*dungeon);
            if (CActor* leader = view->InPlay() ? dungeon->GetLeader() : nullptr) {
                leader->status.maxHpBonus = 900;
                leader->status.SetHp(leader->status.GetMaxHp());
                leader->status.baseAttack = 999;
            }
            for (IGameObj* object = dungeon->GetObjects()->First(kGameObjActor); object;
                 object = CGameObjManager::Next(object))
                metHer = metHer || static_cast<CActor*>(object)->status.type == boss;
            const bool nextFloor = (dungeon->GetGameFlags() & kNextFloorFlag) != 0;
            if (!ended && (nextFloor || dungeon->GetState() == CDungeon::kLeave)) {
                ended = true;
                cleared = hall.last ? game.GetProgressData()->TestFlag(kRouteCleared) &&
                                          game.GetProgressData()->TestFlag(kNextRouteOpen)
                                    : nextFloor;
                game.RequestClose();
            }
        }
        next = player.NextKeys(view ? &*view : nullptr);
    };
    EXPECT_EQ(RunHeadless(request).exitCode, 0);
    EXPECT_TRUE(metHer) << "her arena holds her";
    EXPECT_TRUE(ended) << "the floor did not end within " << frames << " frames";
    EXPECT_TRUE(cleared) << (hall.last ? "her defeat clears the route and opens the next"
                                       : "her defeat leads on to the next floor");
    std::cout << "[ RUN      ] boss hall " << hall.name << ": " << frames << " frames\n";
}

INSTANTIATE_TEST_SUITE_P(Halls, BossHallProgram, ::testing::ValuesIn(kHalls),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
