// The real program, headless with a fixed seed and fixed frame steps, played by the scripted
// player through the keyboard from the title, over the home floor's gate and route menu, into
// the sample dungeon: in the plain suite as far as its second floor, and (when asked) to its
// end, where two runs in fresh folders must agree on every count and on the progress
// record's bytes. On the first floor the leader is given a strengthening container holding a
// weapon, which it carries down every floor and home.

#include "app/AppProgramFixture.h"
#include "app/GameProgressData.h"
#include "app/HeadlessRun.h"
#include "app/KaSceneController.h"
#include "app/Serializer.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonScene.h"
#include "dungeon/run/DungeonFloorView.h"
#include "dungeon/run/GameSceneKinds.h"
#include "game/objects/CGameObjManager.h"
#include "game/turnloop/TurnManager.h"
#include "game/actors/CActor.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/ItemLibrary.h"
#include "items/ItemTypes.h"
#include "items/kinds/CSukimaImpl.h"
#include "game/turns/ITurnRunHost.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPlayer.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include <time.h>

namespace {

constexpr std::uint64_t kFrameLimit = 240000;

double MonotonicSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr std::int32_t kHomeDungeon = 11;
constexpr std::int32_t kSampleDungeon = 0;
/// The weapon the strengthening container holds (its correction may reach 5).
constexpr std::int32_t kCarriedWeapon = 2;

/// Hands the leader a strengthening container holding a plain weapon, as if it had brought
/// one from home; the weapon, or null when it cannot be carried.
const IItemImpl* GiveStrengtheningContainer(CActor& leader)
{
    CDungeonItemManager* registry = ItemRegistry();
    auto* container = registry ? dynamic_cast<CSukimaImpl*>(registry->CreateItem(Sukima, CSukimaImpl::StrengthenSukima)) : nullptr;
    if (!container)
        return nullptr;
    container->SetCapacity(2);
    IItemImpl* weapon = container->Insert(registry->CreateItem(Weapon, kCarriedWeapon));
    if (!weapon || !InventoryOf(leader).Add(container)) {
        registry->DestroyItem(container, false);
        return nullptr;
    }
    return weapon;
}

/// The carried weapon's correction while the leader carries its container; -100 otherwise.
std::int32_t CarriedCorrection(CActor* leader, const IItemImpl* weapon)
{
    CDungeonItemManager* registry = ItemRegistry();
    if (!leader || !registry || !leader->inventory ||
        std::find(registry->Items().begin(), registry->Items().end(), weapon) == registry->Items().end() ||
        weapon->GetHolderKind() != eItemHolder::Sukima)
        return -100;
    auto* container = static_cast<IItemImpl*>(weapon->GetHolder());
    return InventoryOf(*leader).IndexOf(container) >= 0 ? weapon->GetCorrection() : -100;
}

struct SampleRun {
    /// The dungeon of the first floor played, and whether the sample dungeon's second floor
    /// came into play.
    std::int32_t firstDungeon = -1;
    bool secondFloor = false;
    bool ended = false;
    bool cleared = false;
    /// Whether the home floor came into play again after the result screen.
    bool backHome = false;
    std::int32_t floorReached = 0;
    /// The weapon in the strengthening container given on the first floor, and its correction
    /// on the second floor and back home (-100: not carried then).
    const IItemImpl* weapon = nullptr;
    bool containerGiven = false;
    std::int32_t correctionOnSecondFloor = -100;
    std::int32_t correctionAtHome = -100;
    std::int32_t turns = 0;
    std::uint64_t frames = 0;
    std::int32_t commands = 0;
    std::int32_t refused = 0;
    std::vector<std::uint8_t> progress;
    double seconds = 0;
};

class ScriptedRunProgram : public AppProgramFixture {
protected:
    /// KAVRA_RUN_TRACE prints where the run stands every ten seconds of game time.
    const int trace_ = std::getenv("KAVRA_RUN_TRACE") ? std::atoi(std::getenv("KAVRA_RUN_TRACE")) : 0;

    /// Plays the sample dungeon in a fresh folder until, past its result screen, the home floor
    /// is in play again (or the frame limit), or, with `toSecondFloor`, until its second floor
    /// is in play.
    SampleRun Play(const std::filesystem::path& folder, bool toSecondFloor = false)
    {
        std::filesystem::current_path(folder);
        InstallItemLibrary(); // as the program's main does
        SampleRun run;
        ScriptedPlayer player;
        std::vector<int> next;
        std::int32_t floorTurns = 0;
        HeadlessRunRequest request;
        request.options = options_;
        request.options.settingsPath = (folder / "config.ini").string();
        request.options.sceneKinds = RegisterGameSceneKinds;
        request.options.fixedFrameSeconds = 1.0f / 60;
        request.options.drawEvery = 60;
        // KAVRA_RUN_SEED plays from another seed than the headless runs' own.
        if (const char* seed = std::getenv("KAVRA_RUN_SEED"))
            request.options.seed = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
        const char* limit = std::getenv("KAVRA_RUN_FRAMES");
        request.frames = limit ? std::strtoull(limit, nullptr, 10) : kFrameLimit;
        request.keysOfFrame = [&](std::uint64_t) { return next; };
        request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
            run.frames = frame + 1;
            CDungeon* dungeon = test::RunOf(game);
            std::optional<DungeonFloorView> view;
            if (dungeon && dungeon->GetMap() && dungeon->GetTurns()) {
                view.emplace(*dungeon);
                const std::int32_t dungeonId = game.GetProgressData()->RunState.DungeonId;
                if (run.firstDungeon < 0 && view->InPlay())
                    run.firstDungeon = dungeonId;
                if (dungeonId == kSampleDungeon && view->FloorNumber() == 1 && view->InPlay() && !run.containerGiven) {
                    run.containerGiven = true;
                    if (auto* leader = dungeon->GetLeader())
                        run.weapon = GiveStrengtheningContainer(*leader);
                }
                if (dungeonId == kSampleDungeon && view->FloorNumber() == 2 && view->InPlay() &&
                    run.correctionOnSecondFloor == -100)
                    run.correctionOnSecondFloor = CarriedCorrection(dungeon->GetLeader(), run.weapon);
                if (toSecondFloor && dungeonId == kSampleDungeon && view->FloorNumber() == 2 && view->InPlay() &&
                    !run.secondFloor) {
                    run.secondFloor = true;
                    game.RequestClose();
                }
                if (view->FloorNumber() > run.floorReached) {
                    run.turns += floorTurns;
                    floorTurns = 0;
                    run.floorReached = view->FloorNumber();
                }
                floorTurns = std::max(floorTurns, view->TurnNumber());
                if (run.ended && !run.backHome && dungeonId == kHomeDungeon && view->InPlay()) {
                    run.backHome = true;
                    run.correctionAtHome = CarriedCorrection(dungeon->GetLeader(), run.weapon);
                    game.RequestClose();
                }
                if (!run.ended && dungeon->GetState() == CDungeon::kLeave && dungeon->GetStep() >= 2) {
                    run.ended = true;
                    run.cleared = (dungeon->GetGameFlags() & kGameClear) != 0;
                    run.turns += floorTurns;
                    // The play time counts the frames, and how many frames the floor starts
                    // wait for the worker threads' loads varies: it is left out, with the run
                    // records' copies of it and the scores made from it.
                    GameProgressData progress = *game.GetProgressData();
                    progress.PlayTime = 0;
                    for (auto& dungeonRecords : progress.RunRecords)
                        for (RunRecord& record : dungeonRecords) {
                            record.Time = 0;
                            record.Score = 0;
                        }
                    Serializer out;
                    progress.Serialize(out);
                    run.progress = out.Bytes;
                }
            }
            next = player.NextKeys(view ? &*view : nullptr);
            if (trace_ > 2 && view && view->InPlay() && !next.empty())
                std::cout << "  f" << frame << " keys " << next.front() << (next.size() > 1 ? "+" + std::to_string(next[1]) : "")
                          << " at " << view->LeaderCell().x << "," << view->LeaderCell().y << " turn " << view->TurnNumber() << "\n";
            if (trace_ && frame % (trace_ > 1 ? 20 : 600) == 0)
                std::cout << "frame " << frame << (dungeon ? " state " + std::to_string(dungeon->GetState()) + "." + std::to_string(dungeon->GetStep()) : std::string(" no run"))
                          << " floor " << (view ? view->FloorNumber() : -1) << " turn " << (view ? view->TurnNumber() : -1)
                          << " at " << (view ? view->LeaderCell().x : -1) << "," << (view ? view->LeaderCell().y : -1)
                          << " hp " << (view ? view->LeaderHp() : -1) << " menu " << (view ? view->OpenMenu() : -2)
                          << " story " << (view && view->StoryShowing()) << " play " << (view && view->InPlay())
                          << " enemies " << (view ? view->VisibleEnemies().size() : 0) << " items " << (view ? view->VisibleItems().size() : 0)
                          << " stairs " << (view && view->StairsCell() ? view->StairsCell()->x : -1) << " listed items " << (dungeon && dungeon->GetObjects() ? dungeon->GetObjects()->Count(kGameObjItem) : -1)
                          << " commands " << player.Commands() << " refused " << player.Refused() << std::endl;
        };
        const double start = MonotonicSeconds();
        const HeadlessRunResult result = RunHeadless(request);
        run.seconds = MonotonicSeconds() - start;
        run.commands = player.Commands();
        run.refused = player.Refused();
        if (trace_)
            std::cout << result.framesRun << " frames run, " << result.framesDrawn << " drawn, " << run.seconds << " s\n";
        EXPECT_EQ(result.exitCode, 0);
        return run;
    }
};

TEST_F(ScriptedRunProgram, TheScriptedPlayerGoesFromTheTitleOverTheHomeFloorToTheSecondFloor)
{
    const SampleRun run = Play(dir_.Path(), true);
    EXPECT_EQ(run.firstDungeon, kHomeDungeon) << "a new game starts on the home floor";
    EXPECT_TRUE(run.secondFloor) << "no second floor within " << run.frames << " frames; reached floor "
                                 << run.floorReached << " after " << run.commands << " commands";
    // Each command waits until the floor view says the game waits for one: a command the game
    // does not take means the view answered while the game was busy, or the player misread it.
    EXPECT_EQ(run.refused, 0) << "of " << run.commands << " commands";
    EXPECT_NE(run.weapon, nullptr) << "the leader was given the container";
    EXPECT_EQ(run.correctionOnSecondFloor, 1) << "carried down and strengthened once";
    std::cout << "[ RUN      ] second floor after " << run.frames << " frames, " << run.commands << " commands, "
              << run.seconds << " s\n";
}

TEST_F(ScriptedRunProgram, TheScriptedPlayerClearsTheSampleDungeonTheSameWayTwice)
{
    // Each floor start waits on the worker threads' loads for many seconds of wall time, so
    // two whole runs take minutes: ./scripts/whole-run sets KAVRA_WHOLE_RUN, CI does not.
    if (!std::getenv("KAVRA_WHOLE_RUN"))
        GTEST_SKIP() << "set KAVRA_WHOLE_RUN to play the whole sample dungeon twice";
    const SampleRun first = Play(dir_.Path());
    TempDirectory again;
    const SampleRun second = Play(again.Path());
    std::filesystem::current_path(dir_.Path());

    ASSERT_TRUE(first.ended) << "no result screen within " << first.frames << " frames; floor "
                             << first.floorReached << ", " << first.turns << " turns";
    EXPECT_TRUE(first.cleared) << "the run ended on floor " << first.floorReached;
    EXPECT_TRUE(first.backHome) << "the result screen did not lead back to the home floor";
    EXPECT_EQ(first.floorReached, 5);
    EXPECT_GT(first.commands, first.floorReached) << "each floor took commands";
    EXPECT_EQ(first.refused, 0) << "of " << first.commands << " commands";
    EXPECT_EQ(first.correctionAtHome, 4) << "strengthened on each of the four floors after the first, and home";
    EXPECT_EQ(second.correctionAtHome, first.correctionAtHome);
    EXPECT_EQ(second.turns, first.turns);
    EXPECT_EQ(second.floorReached, first.floorReached);
    EXPECT_EQ(second.cleared, first.cleared);
    std::ostringstream differences;
    for (std::size_t i = 0, shown = 0; i < std::min(first.progress.size(), second.progress.size()) && shown < 12; ++i)
        if (first.progress[i] != second.progress[i] && ++shown)
            differences << " @" << i << ": " << int(first.progress[i]) << "/" << int(second.progress[i]);
    EXPECT_TRUE(second.progress == first.progress) << "the progress records differ (" << first.progress.size() << " and "
                                                   << second.progress.size() << " bytes):" << differences.str();
    RecordProperty("turns", std::to_string(first.turns));
    RecordProperty("frames", std::to_string(first.frames));
    std::cout << "[ RUN      ] " << first.turns << " turns, floor " << first.floorReached << ", " << first.frames
              << " frames, " << first.commands << " commands, " << first.seconds << " s a run\n";
}

} // namespace
