// The soak: the real program, headless with fixed frame steps, played by the scripted player
// through the keyboard for 10,000 turns of the sample dungeon's floors (a cleared or lost run
// goes back through the title into a new one), the enemies on their own behaviour. The floors
// are stirred between frames (SoakFloorEvents): crowded cells, seen and unseen deaths, swamps
// and fires, a shop alarm, powers in flight at floor changes and releases mid-flight. After
// every turn the floor must hold together (no cell lists a retired object, every item on the
// floor or carried is in one place), and a floor where no turn passes for long fails at
// once, saying what the screen and the keys were. Long: it runs when KAVRA_SOAK is set
// (./scripts/sanitize sets it), not in the plain suite; KAVRA_SOAK_TURNS and KAVRA_SOAK_SEED
// choose its length and its floors.

#include "app/AppProgramFixture.h"
#include "app/HeadlessRun.h"
#include "app/KaSceneController.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonScene.h"
#include "dungeon/run/DungeonFloorView.h"
#include "dungeon/run/GameSceneKinds.h"
#include "dungeon/run/SoakFloorEvents.h"
#include "game/actions/CActionManager.h"
#include "game/actors/CActor.h"
#include "game/actors/CPlayerController.h"
#include "game/turnloop/TurnManager.h"
#include "items/ItemLibrary.h"
#include "support/FloorInvariants.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kTurns = 10000;
constexpr std::int32_t kProgressTurns = 500;

/// Frames in play without a turn passing after which the soak counts the game (or its
/// player) as stuck: a turn takes a few dozen frames.
constexpr std::uint64_t kStallFrames = 3000;
/// Frames without a turn passing or a floor starting, whatever is shown (title, story, result
/// screen, a floor that never starts or ends), after which the soak counts itself stuck.
constexpr std::uint64_t kIdleFrames = 30000;
/// Keys frames remembered for the stall report.
constexpr std::size_t kKeyHistory = 48;

using ScriptedSoakProgram = AppProgramFixture;

/// What the soak knows of a floor where no turn passes: enough to tell a waiting menu, a
/// leader that cannot act and a player that gives no command apart.
std::string DescribeStall(const CDungeon& run, const DungeonFloorView& view, std::int32_t turns,
                          const std::deque<std::vector<int>>& keys)
{
    std::ostringstream out;
    const IFloorView::Cell leader = view.LeaderCell();
    out << "no turn passed for " << kStallFrames << " frames after turn " << turns << " of the soak, on floor "
        << view.FloorNumber() << " (turn counter " << view.TurnNumber() << ")\n"
        << "  leader at (" << leader.x << "," << leader.y << ") hp " << view.LeaderHp() << "/" << view.LeaderMaxHp()
        << "\n  story " << view.StoryShowing() << ", menu " << view.OpenMenu() << ", dialog " << view.DialogShown()
        << ", awaits a command " << view.AwaitsCommand() << "\n  run state " << run.GetState() << " step "
        << run.GetStep();
    if (const TurnManager* turnManager = run.GetTurns())
        out << ", turn state " << turnManager->GetState();
    if (const CActionManager* actions = run.GetActions())
        out << ", actions queued " << actions->QueuedCount() << " batched " << actions->BatchCount();
    if (const CActor* actor = run.GetLeader())
        if (const auto* player = dynamic_cast<const CPlayerController*>(actor->GetController()))
            out << ", leader input state " << player->State() << (player->IsDashing() ? " dashing" : "");
    out << "\n  enemies in sight:";
    for (const IFloorView::Cell enemy : view.VisibleEnemies())
        out << " (" << enemy.x << "," << enemy.y << ")";
    out << "\n  last keys (oldest first):";
    for (const std::vector<int>& frame : keys) {
        out << " [";
        for (std::size_t i = 0; i < frame.size(); ++i)
            out << (i ? " " : "") << frame[i];
        out << "]";
    }
    return out.str();
}

TEST_F(ScriptedSoakProgram, TenThousandTurnsOfPlayKeepEveryFloorWhole)
{
    if (!std::getenv("KAVRA_SOAK"))
        GTEST_SKIP() << "set KAVRA_SOAK to run the soak";
    // KAVRA_SOAK_TURNS asks for a shorter soak (a quick look at the harness).
    const char* asked = std::getenv("KAVRA_SOAK_TURNS");
    const std::int32_t wanted = asked ? std::max(std::atoi(asked), 1) : kTurns;
    InstallItemLibrary(); // as the program's main does
    ScriptedPlayer player;
    SoakFloorEvents events;
    std::vector<int> next;
    std::int32_t turns = 0, lastTurn = -1, floors = 0, lastFloor = -1;
    const CDungeon* lastRun = nullptr;
    std::string broken;
    std::deque<std::vector<int>> keyHistory;
    std::uint64_t stalledFrames = 0, idleFrames = 0;
    HeadlessRunRequest request;
    request.options = options_;
    request.options.sceneKinds = RegisterGameSceneKinds;
    request.options.fixedFrameSeconds = 1.0f / 60;
    request.options.drawEvery = 60;
    // KAVRA_SOAK_SEED plays other floors than the headless runs' own seed: soaks run side by
    // side with different seeds share out the turns.
    if (const char* seed = std::getenv("KAVRA_SOAK_SEED"))
        request.options.seed = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
    // In lock step the workers' loads end within the frame that starts them, so a turn takes a
    // few dozen frames, a floor start a few dozen more: ample room.
    request.frames = 20000ull + 1000ull * static_cast<std::uint64_t>(wanted);
    request.keysOfFrame = [&](std::uint64_t) { return next; };
    // The frame whose end the soak decided; the window closes a few frames later, how many
    // depending on the window thread.
    std::uint64_t lastFrame = 0;
    std::int32_t commands = 0, turnsAtEnd = 0;
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        auto scene = std::dynamic_pointer_cast<CDungeonScene>(game.GetSceneController()->GetTopScene());
        CDungeon* run = scene ? scene->GetDungeon() : nullptr;
        std::optional<DungeonFloorView> view;
        if (run && run->GetMap() && run->GetTurns() && run->GetObjects()) {
            view.emplace(*run);
            if (run != lastRun || view->FloorNumber() != lastFloor) {
                lastRun = run;
                lastFloor = view->FloorNumber();
                stalledFrames = 0;
                idleFrames = 0;
                lastTurn = view->TurnNumber();
                ++floors;
            }
            if (view->InPlay() && view->TurnNumber() == lastTurn && ++stalledFrames >= kStallFrames && broken.empty()) {
                broken = DescribeStall(*run, *view, turns, keyHistory);
                lastFrame = frame;
                commands = player.Commands();
                turnsAtEnd = turns;
                game.RequestClose();
            }
            if (view->InPlay() && view->TurnNumber() != lastTurn) {
                stalledFrames = 0;
                idleFrames = 0;
                const std::int32_t before = turns;
                turns += std::max(view->TurnNumber() - lastTurn, 0);
                lastTurn = view->TurnNumber();
                // A long soak under a sanitizer says how far it has come.
                if (turns / kProgressTurns != before / kProgressTurns)
                    std::cout << "[ SOAK     ] " << turns << " turns over " << floors << " floors" << std::endl;
                if (broken.empty()) {
                    broken = CheckFloorInvariants(*run->GetObjects(), *run->GetMap());
                    if (!broken.empty())
                        broken = "after turn " + std::to_string(turns) + " of the soak:\n" + broken;
                }
                if ((!broken.empty() || turns >= wanted) && !lastFrame) {
                    lastFrame = frame;
                    commands = player.Commands();
                    turnsAtEnd = turns;
                    game.RequestClose();
                }
                if (broken.empty() && !lastFrame)
                    events.OnTurn(*run, view->TurnNumber(), floors, *game.GetSceneController());
            }
            if (broken.empty() && !lastFrame && game.GetSceneController()->GetTopScene() == scene)
                events.OnFrame(*run);
        }
        if (++idleFrames >= kIdleFrames && broken.empty()) {
            std::ostringstream out;
            out << "nothing passed for " << kIdleFrames << " frames after turn " << turns << " of the soak; scene "
                << game.GetSceneController()->GetTopSceneNumber();
            if (run)
                out << ", run state " << run->GetState() << " step " << run->GetStep() << ", story "
                    << (view && view->StoryShowing());
            broken = out.str();
            lastFrame = frame;
            commands = player.Commands();
            turnsAtEnd = turns;
            game.RequestClose();
        }
        next = player.NextKeys(view ? &*view : nullptr);
        keyHistory.push_back(next);
        if (keyHistory.size() > kKeyHistory)
            keyHistory.pop_front();
    };
    const HeadlessRunResult result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(broken.empty()) << broken;
    EXPECT_GE(turns, wanted) << "the soak stopped after " << result.framesRun << " frames";
    std::cout << "[ SOAK     ] " << turnsAtEnd << " turns over " << floors << " floors, " << lastFrame + 1 << " frames, "
              << commands << " commands\n[ SOAK     ] " << events.Summary() << "\n";
}

} // namespace
