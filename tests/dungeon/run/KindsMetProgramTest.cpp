// The real program, headless in lock step, played by the scripted player over the routes a new
// game walks (the sample dungeon, the five later routes and the boss halls; not the showcase
// or the gallery, which hold every kind by design) from a few fixed seeds: what it sees is noted as the
// kinds it met (characters in sight, cards lying in sight or in its pack, traps found), and
// every character, card and trap kind must be among them. The leader is kept whole and strong
// (the runs are about meeting the kinds, not the fights' balance), and a floor it has not left
// after a while is ended as its stairs would end it. Too long for the plain suite: it plays
// when KAVRA_KINDS_MET names the report to write (./scripts/kinds-met).

#include "app/AppProgramFixture.h"
#include "app/GameProgressData.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/DungeonFloorView.h"
#include "game/actors/CActor.h"
#include "items/ItemLibrary.h"
#include "support/BossDungeonFloors.h"
#include "support/KindsMet.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>

namespace {

constexpr std::int32_t kMetSample = 0, kMetBossHalls = test::boss_dungeon::kDungeon;
namespace bd = test::boss_dungeon;
// Where each run starts, and whether it plays that floor only: the boss dungeon from its first
// road, and its halls one run each (the boss Yamame fells a leader who hits her, which would
// end a run through the halls).
struct MetStart {
    GameRunOptions::StartFloor floor;
    bool floorOnly = false;
};
constexpr MetStart kMetStarts[] = {
    {{kMetSample, 0}},           {{1, 0}},                    {{2, 0}},
    {{3, 0}},                    {{4, 0}},                    {{5, 0}},
    {{kMetBossHalls, 0}},        {{kMetBossHalls, bd::kTenshi}, true},
    {{kMetBossHalls, bd::kYamame}, true}, {{kMetBossHalls, bd::kGuard}, true},
    {{kMetBossHalls, bd::kKanako}, true}, {{kMetBossHalls, bd::kCirno}, true},
    {{kMetBossHalls, bd::kSuwako}, true},
};
constexpr std::uint32_t kMetSeeds[] = {7, 11};
constexpr std::uint64_t kMetFrameLimit = 90000;
/// Turns a floor is played before it is ended for the player.
constexpr std::int32_t kTurnsPerFloor = 100;
constexpr std::uint32_t kMetNextFloor = 0x04;

using KindsMetProgram = AppProgramFixture;

TEST_F(KindsMetProgram, TheScriptedPlayerMeetsEveryKind)
{
    const char* report = std::getenv("KAVRA_KINDS_MET");
    if (!report)
        GTEST_SKIP() << "set KAVRA_KINDS_MET to the report's path to play the runs";
    InstallItemLibrary(); // as the program's main does
    test::KindsMet met;
    for (const std::uint32_t seed : kMetSeeds)
        for (const MetStart& start : kMetStarts) {
            const std::int32_t dungeon = start.floor.dungeon;
            ScriptedPlayer player;
            std::vector<int> next;
            bool played = false, left = false;
            GameRunOptions options = options_;
            options.startFloor = start.floor;
            options.seed = seed;
            HeadlessRunRequest request = test::LockStepRun(options, 600, kMetFrameLimit);
            request.keysOfFrame = [&](std::uint64_t) { return next; };
            request.frameHook = [&](CGameManager& game, std::uint64_t, bool) {
                CDungeon* run = test::RunOf(game);
                const bool here = run && game.GetProgressData()->RunState.DungeonId == dungeon;
                std::optional<DungeonFloorView> view;
                if (here && run->GetMap() && run->GetTurns())
                    view.emplace(*run);
                if (view && view->InPlay()) {
                    played = true;
                    met.Note(*view);
                    CActor& leader = *run->GetLeader();
                    leader.status.maxHpBonus = 900;
                    leader.status.SetHp(leader.status.GetMaxHp());
                    leader.status.baseAttack = 999;
                    if (view->TurnNumber() >= kTurnsPerFloor)
                        run->SetGameFlags(kMetNextFloor);
                }
                // The dungeon is left (cleared, or lost), or the one floor played: the run ends there.
                const bool floorDone = start.floorOnly && view && view->FloorNumber() != start.floor.floor + 1;
                if (!left && played && (!here || run->GetState() == CDungeon::kLeave || floorDone)) {
                    left = true;
                    game.RequestClose();
                }
                next = player.NextKeys(view ? &*view : nullptr);
            };
            EXPECT_EQ(RunHeadless(request).exitCode, 0);
            std::cout << "[ RUN      ] dungeon " << dungeon << " from floor " << start.floor.floor + 1 << ", seed " << seed << (left ? ": left" : ": frame limit")
                      << "; not met yet: " << met.Missing() << "\n";
        }
    met.Write(report);
    EXPECT_EQ(met.Missing(), "") << "kinds the scripted player never met (" << report << ")";
}

} // namespace
