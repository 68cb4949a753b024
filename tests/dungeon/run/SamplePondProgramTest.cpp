// The real program, headless from a fixed seed, started straight on the sample dungeon's third
// floor (the hall with the pond) by the run options' start floor: the scripted player explores
// it, kept whole, until Byakuren, one of the floor's enemy rows, comes into the leader's sight.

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

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr std::int32_t kSampleDungeon = 0, kPondFloor = 2; // the third floor, from 0
constexpr std::uint32_t kMeetingSeed = 1;
constexpr std::uint64_t kPondFrameLimit = 20000;

class SamplePondProgram : public AppProgramFixture {};

TEST_F(SamplePondProgram, TheScriptedPlayerMeetsByakurenOnThePondFloor)
{
    InstallItemLibrary(); // as the program's main does
    ScriptedPlayer player;
    std::vector<int> next;
    bool met = false, left = false;
    std::uint64_t frames = 0;
    GameRunOptions options = options_;
    options.startFloor = GameRunOptions::StartFloor{kSampleDungeon, kPondFloor};
    options.seed = kMeetingSeed;
    if (const char* seed = std::getenv("KAVRA_RUN_SEED"))
        options.seed = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
    HeadlessRunRequest request = test::LockStepRun(options, 600, kPondFrameLimit);
    request.keysOfFrame = [&](std::uint64_t) { return next; };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        frames = frame + 1;
        CDungeon* dungeon = test::RunOf(game);
        std::optional<DungeonFloorView> view;
        if (dungeon && dungeon->GetMap() && dungeon->GetTurns() &&
            game.GetProgressData()->RunState.DungeonId == kSampleDungeon) {
            view.emplace(*dungeon);
            CActor* leader = view->InPlay() ? dungeon->GetLeader() : nullptr;
            if (leader) {
                leader->status.maxHpBonus = 900;
                leader->status.SetHp(leader->status.GetMaxHp());
                for (IGameObj* object = dungeon->GetObjects()->First(kGameObjActor); object;
                     object = CGameObjManager::Next(object))
                    met = met || (static_cast<CActor*>(object)->status.type == static_cast<std::int32_t>(eActorType::Byakuren) &&
                                  dungeon->GetMap()->IsInLeaderSight(object));
            }
            left = left || view->FloorNumber() != kPondFloor + 1;
            if (met || left)
                game.RequestClose();
        }
        next = player.NextKeys(view ? &*view : nullptr);
    };
    EXPECT_EQ(RunHeadless(request).exitCode, 0);
    EXPECT_TRUE(met) << "Byakuren never came into sight " << (left ? "before the floor was left" : "")
                     << " within " << frames << " frames";
}

} // namespace
