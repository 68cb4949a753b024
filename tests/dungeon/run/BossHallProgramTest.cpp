// The real program, headless from a fixed seed, started straight on one of the boss halls'
// floors by the run options' start floor: the scripted player fights the floor's boss in her
// arena until she falls. The leader is kept whole and given a strong arm (the test is about
// the floor, not the fight's balance); her defeat alone ends the floor: the next floor, or on
// the last the route is cleared and the next opened. Where a boss's arena is built for one of
// her moves, the fight must show that move.

#include "app/AppProgramFixture.h"
#include "app/GameProgressData.h"
#include "app/eActorType.h"
#include "characters/BeNotDefeatedByTheRain.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/DungeonFloorView.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"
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

// Whether the floor shows, this frame, the move the boss's arena is built for.
using MoveShown = bool (*)(CDungeon& dungeon);

// One boss floor: its place in the halls, the boss standing there, the seed it is cleared from.
struct BossHall {
    const char* name;
    std::int32_t floor;
    eActorType boss;
    std::uint32_t seed;
    bool last;                 // the halls' last floor clears the route
    MoveShown shown = nullptr; // the move the fight must show, if any
};

// The ice fairy's freeze has raised an icicle on one of her arena's ponds.
bool IcicleOnWater(CDungeon& dungeon)
{
    const CDungeonMap& map = *dungeon.GetMap();
    for (IGameObj* object = dungeon.GetObjects()->First(kGameObjLandform); object; object = CGameObjManager::Next(object)) {
        const CCell* cell = map.GetCell(object->cell.x, object->cell.y);
        if (cell && cell->Type == eCellType::Water &&
            map.Host().LandformKind(object) == static_cast<std::int32_t>(LandformKind::Icicle))
            return true;
    }
    return false;
}

// Suwako's last rain struck someone standing on one of its cells.
bool RainStruck(CDungeon& dungeon)
{
    for (IGameObj* object = dungeon.GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        auto* actor = static_cast<CActor*>(object);
        const auto* rain = actor->status.type == static_cast<std::int32_t>(eActorType::BossSuwako)
                               ? dynamic_cast<const BeNotDefeatedByTheRain*>(actor->GetBehaviour()->GetAttack(1))
                               : nullptr;
        if (rain && !rain->results.empty())
            return true;
    }
    return false;
}

constexpr BossHall kHalls[] = {
    {"Tenshi", 0, eActorType::BossTenshi, 7, false},
    {"Cirno", 5, eActorType::BossCirno, 7, false, IcicleOnWater},
    {"Suwako", 6, eActorType::BossSuwako, 7, true, RainStruck},
};

class BossHallProgram : public AppProgramFixture, public ::testing::WithParamInterface<BossHall> {};

TEST_P(BossHallProgram, TheScriptedPlayerDefeatsTheBossAndEndsTheFloor)
{
    const BossHall& hall = GetParam();
    const auto boss = static_cast<std::int32_t>(hall.boss);
    InstallItemLibrary(); // as the program's main does
    ScriptedPlayer player;
    std::vector<int> next;
    bool metHer = false, ended = false, cleared = false, moveShown = false;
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
            moveShown = moveShown || (hall.shown && hall.shown(*dungeon));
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
    EXPECT_TRUE(!hall.shown || moveShown) << "the fight never showed the move her arena is built for";
    EXPECT_TRUE(cleared) << (hall.last ? "her defeat clears the route and opens the next"
                                       : "her defeat leads on to the next floor");
    std::cout << "[ RUN      ] boss hall " << hall.name << ": " << frames << " frames\n";
}

INSTANTIATE_TEST_SUITE_P(Halls, BossHallProgram, ::testing::ValuesIn(kHalls),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
