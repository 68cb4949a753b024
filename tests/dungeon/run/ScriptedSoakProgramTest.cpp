// The soak: the real program, headless with fixed frame steps, played by the scripted player
// through the keyboard for 10,000 turns, the enemies on their own behaviour. It plays in legs,
// one run of the program each, in turn: from the title into the sample dungeon (whose floors
// hold every trap kind and card kind; a cleared or lost run goes back through the title into a
// new one), and straight onto each floor of the showcase's halls (every character kind), of
// the later routes (their own populations) and of the boss dungeon (its halls and roads). The
// floors are stirred between frames (SoakFloorEvents): crowded cells, seen
// and unseen deaths, swamps and fires, a shop alarm, powers in flight at floor changes and
// releases mid-flight. After every turn the floor must hold together (no cell lists a retired
// object, every item on the floor or carried is in one place, and every registered item is
// held by an inventory, a floor cell, a container, storage or an aside list); between two
// floors no marker, aura or gauge may still hold its textures (SoakTextureWatch); and a floor
// where no turn passes for long fails at once, saying what the screen and the keys were. The
// full 10,000 turns must meet a death whose drop found no free cell and a shop guard leaving
// in sight. Long: it runs when KAVRA_SOAK is set (./scripts/sanitize sets it), not in the
// plain suite; KAVRA_SOAK_TURNS and KAVRA_SOAK_SEED choose its length and its floors. A leg
// that fails prints the command that plays it again alike (SoakLegReplay). Each leg's line
// gives the process's resident memory after it, so that what runs keep from one to the next
// shows over the legs.

#include "app/AppProgramFixture.h"
#include "app/GameProgressData.h"
#include "app/HeadlessRun.h"
#include "app/KaSceneController.h"
#include "characters/thieves/Nitori.h"
#include "characters/summoners/Yoshika.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonScene.h"
#include "dungeon/run/DungeonFloorView.h"
#include "dungeon/run/GameSceneKinds.h"
#include "dungeon/run/SoakFloorEvents.h"
#include "dungeon/run/SoakLegReplay.h"
#include "dungeon/run/SoakTextureWatch.h"
#include "game/actions/CActionManager.h"
#include "game/actors/CActor.h"
#include "game/actors/CPlayerController.h"
#include "game/turns/TurnManager.h"
#include "items/CDungeonItemManager.h"
#include "items/ItemLibrary.h"
#include "support/BossDungeonFloors.h"
#include "support/FloorInvariants.h"
#include "support/ProgramRun.h"
#include "support/ResidentMemory.h"
#include "support/ScriptedPlayer.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kTurns = 10000;
constexpr std::int32_t kProgressTurns = 500;
/// Turns of one leg (one run of the program), and how many legs apart soaks of neighbouring
/// seeds start (seed 1 and no seed at the title, seed 2 on the eleventh leg, ...).
constexpr std::int32_t kLegTurns = 150;
constexpr std::size_t kLegsApart = 10;

/// Frames in play without a turn passing after which the soak counts the game (or its
/// player) as stuck: a turn takes a few dozen frames.
constexpr std::uint64_t kStallFrames = 3000;
/// Frames without a turn passing or a floor starting, whatever is shown (title, story, result
/// screen, a floor that never starts or ends), after which the soak counts itself stuck.
constexpr std::uint64_t kIdleFrames = 30000;
/// Keys frames remembered for the stall report.
constexpr std::size_t kKeyHistory = 48;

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

/// What Yoshika has eaten and Nitori has caught: carried, yet in packs of their own.
std::vector<const CInventory*> BehaviourPacks(const CActor& actor)
{
    if (const auto* yoshika = dynamic_cast<const Yoshika*>(actor.GetBehaviour()))
        return {yoshika->Stomach()};
    if (const auto* nitori = dynamic_cast<const Nitori*>(actor.GetBehaviour()))
        return {nitori->Caught()};
    return {};
}

/// Where a leg of the soak starts: from the title (the player begins a new game and walks from
/// the home floor into the sample dungeon, whose floors hold every trap kind and card kind),
/// or straight on one floor of the showcase's halls (every character kind, a shop, warp traps),
/// of the later routes (the floors a player reaches from the route menu, drawn from their own
/// tables) or of the boss dungeon (its halls and the roads between them).
struct SoakLeg {
    const char* name;
    std::optional<GameRunOptions::StartFloor> start;
    bool boss = false;
};

constexpr std::int32_t kSoakShowcase = 10, kSoakShowcaseFloors = 12;
constexpr std::int32_t kSoakFirstRoute = 1, kSoakLastRoute = 5, kSoakRouteFloors = 5;

std::vector<SoakLeg> SoakLegs()
{
    std::vector<SoakLeg> legs{{"title", std::nullopt}};
    for (std::int32_t floor = 0; floor < kSoakShowcaseFloors; ++floor)
        legs.push_back({"showcase", GameRunOptions::StartFloor{kSoakShowcase, floor}});
    for (std::int32_t route = kSoakFirstRoute; route <= kSoakLastRoute; ++route)
        for (std::int32_t floor = 0; floor < kSoakRouteFloors; ++floor)
            legs.push_back({"route", GameRunOptions::StartFloor{route, floor}});
    for (std::int32_t floor = 0; floor < test::boss_dungeon::kFloors; ++floor) {
        const bool hall = std::ranges::find(test::boss_dungeon::kHalls, floor) != std::end(test::boss_dungeon::kHalls);
        legs.push_back({hall ? "boss hall" : "boss road", GameRunOptions::StartFloor{test::boss_dungeon::kDungeon, floor},
                        hall});
    }
    return legs;
}

/// What the whole soak has met and found, over all its legs.
struct SoakTally {
    std::int32_t turns = 0, floors = 0, legs = 0, commands = 0;
    std::uint64_t frames = 0;
    std::string broken;
    SoakFloorEvents events;
    SoakTextureWatch textures;
};

class ScriptedSoakProgram : public AppProgramFixture {
protected:
    /// Plays one leg (`number` in the rotation) until it has run kLegTurns turns, the soak its
    /// `wanted` turns, or a check fails. On the leg's own halls the leader is kept whole, so
    /// that the leg stays there, and a floor is ended as its stairs would end it once it has
    /// run kFloorTurns turns; on a boss floor the leader gains a strong arm halfway, so that
    /// the boss falls.
    void PlayLeg(const SoakLeg& leg, std::size_t number, std::uint32_t seed, std::int32_t wanted, SoakTally& tally)
    {
        ScriptedPlayer player;
        SoakFloorEvents events; // the leg's own, so that a leg plays alike from its seed alone
        std::int32_t floors = 0;
        std::vector<int> next;
        std::int32_t turns = 0, lastTurn = -1, lastFloor = -1;
        const CDungeon* lastRun = nullptr;
        std::deque<std::vector<int>> keyHistory;
        std::uint64_t stalledFrames = 0, idleFrames = 0;
        GameRunOptions options = options_;
        options.startFloor = leg.start;
        options.seed = seed;
        // In lock step the workers' loads end within the frame that starts them, so a turn takes
        // a few dozen frames, a floor start a few dozen more: ample room.
        HeadlessRunRequest request = test::LockStepRun(options, 60, 20000ull + 1000ull * static_cast<std::uint64_t>(kLegTurns));
        request.keysOfFrame = [&](std::uint64_t) { return next; };
        bool closing = false;
        const auto close = [&](CGameManager& game, std::uint64_t frame) {
            closing = true;
            tally.frames += frame + 1;
            tally.commands += player.Commands();
            game.RequestClose();
        };
        request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
            CDungeon* run = test::RunOf(game);
            std::optional<DungeonFloorView> view;
            if (run && !closing && tally.broken.empty())
                tally.broken = tally.textures.OnFrame(*run);
            if (run && run->GetMap() && run->GetTurns() && run->GetObjects()) {
                view.emplace(*run);
                const bool ownHalls = leg.start && game.GetProgressData()->RunState.DungeonId == leg.start->dungeon;
                if (run != lastRun || view->FloorNumber() != lastFloor) {
                    lastRun = run;
                    lastFloor = view->FloorNumber();
                    stalledFrames = 0;
                    idleFrames = 0;
                    lastTurn = view->TurnNumber();
                    ++floors;
                    ++tally.floors;
                }
                if (CActor* leader = ownHalls && view->InPlay() ? run->GetLeader() : nullptr) {
                    leader->status.maxHpBonus = 900;
                    leader->status.SetHp(leader->status.GetMaxHp());
                    if (leg.boss && view->TurnNumber() >= kFloorTurns / 2)
                        leader->status.baseAttack = 999;
                    if (view->TurnNumber() >= kFloorTurns)
                        run->SetGameFlags(kNextFloor);
                }
                if (view->InPlay() && view->TurnNumber() == lastTurn && ++stalledFrames >= kStallFrames &&
                    tally.broken.empty())
                    tally.broken = DescribeStall(*run, *view, tally.turns, keyHistory);
                if (view->InPlay() && view->TurnNumber() != lastTurn) {
                    stalledFrames = 0;
                    idleFrames = 0;
                    const std::int32_t before = tally.turns;
                    const std::int32_t passed = std::max(view->TurnNumber() - lastTurn, 0);
                    turns += passed;
                    tally.turns += passed;
                    lastTurn = view->TurnNumber();
                    // A long soak under a sanitizer says how far it has come.
                    if (tally.turns / kProgressTurns != before / kProgressTurns)
                        std::cout << "[ SOAK     ] " << tally.turns << " turns over " << tally.floors << " floors"
                                  << std::endl;
                    if (tally.broken.empty()) {
                        tally.broken = CheckFloorInvariants(*run->GetObjects(), *run->GetMap(), BehaviourPacks);
                        if (const CDungeonItemManager* registry = ItemRegistry())
                            tally.broken += CheckItemsHeld(*registry);
                        if (!tally.broken.empty())
                            tally.broken = "after turn " + std::to_string(tally.turns) + " of the soak:\n" + tally.broken;
                    }
                    if (tally.broken.empty() && !closing && turns < kLegTurns && tally.turns < wanted)
                        events.OnTurn(*run, view->TurnNumber(), floors, *game.GetSceneController());
                }
                if (tally.broken.empty() && !closing && game.GetSceneController()->GetTopScene() &&
                    test::RunOf(game) == run)
                    events.OnFrame(*run);
            }
            if (++idleFrames >= kIdleFrames && tally.broken.empty()) {
                std::ostringstream out;
                out << "nothing passed for " << kIdleFrames << " frames after turn " << tally.turns << " of the soak; scene "
                    << game.GetSceneController()->GetTopSceneNumber();
                if (run)
                    out << ", run state " << run->GetState() << " step " << run->GetStep() << ", story "
                        << (view && view->StoryShowing());
                tally.broken = out.str();
            }
            if (!closing && (!tally.broken.empty() || turns >= kLegTurns || tally.turns >= wanted))
                close(game, frame);
            next = player.NextKeys(view ? &*view : nullptr);
            keyHistory.push_back(next);
            if (keyHistory.size() > kKeyHistory)
                keyHistory.pop_front();
        };
        const HeadlessRunResult result = RunHeadless(request);
        tally.events.Add(events);
        ++tally.legs;
        EXPECT_EQ(result.exitCode, 0) << "leg " << number << " (" << leg.name << ")";
        EXPECT_TRUE(closing) << "leg " << number << " (" << leg.name << ") ran out of frames after " << turns
                             << " turns";
        std::cout << "[ SOAK     ] leg " << number << ", " << leg.name
                  << (leg.start ? " (dungeon " + std::to_string(leg.start->dungeon) + ") floor " +
                                      std::to_string(leg.start->floor + 1)
                                : std::string())
                  << ", seed " << seed << ": " << turns << " turns, " << static_cast<long>(test::ResidentMegabytes())
                  << " MB resident" << std::endl;
    }

    /// Turns a hall's floor runs before the soak ends it.
    static constexpr std::int32_t kFloorTurns = 60;
};

TEST_F(ScriptedSoakProgram, TenThousandTurnsOfPlayKeepEveryFloorWhole)
{
    if (!std::getenv("KAVRA_SOAK"))
        GTEST_SKIP() << "set KAVRA_SOAK to run the soak";
    // KAVRA_SOAK_TURNS asks for a shorter soak (a quick look at the harness).
    const char* asked = std::getenv("KAVRA_SOAK_TURNS");
    const std::int32_t wanted = asked ? std::max(std::atoi(asked), 1) : kTurns;
    // KAVRA_SOAK_SEED plays other floors than the headless runs' own seed, and starts at
    // another leg: soaks run side by side with different seeds share out the turns.
    // KAVRA_SOAK_LEG starts at that leg (its number in the rotation): each leg's run plays from
    // its own seed, and with KAVRA_SOAK_FILES in the program's folder as the legs before left it,
    // so a leg that failed plays again alike from the command its failure prints.
    const char* seeded = std::getenv("KAVRA_SOAK_SEED");
    const std::uint32_t seed = seeded ? static_cast<std::uint32_t>(std::strtoul(seeded, nullptr, 10)) : 0;
    const char* startLeg = std::getenv("KAVRA_SOAK_LEG");
    const std::vector<SoakLeg> legs = SoakLegs();
    const std::size_t first = startLeg ? std::strtoul(startLeg, nullptr, 10) : (seed > 0 ? seed - 1 : 0) * kLegsApart;
    if (const char* files = std::getenv("KAVRA_SOAK_FILES"))
        SoakLegReplay::Restore(files, dir_.Path());
    InstallItemLibrary(); // as the program's main does
    SoakTally tally;
    const TempDirectory kept;
    SoakLegReplay replay(kept.Path() / "leg start");
    std::size_t leg = first;
    for (; tally.turns < wanted && tally.broken.empty() && !HasFailure(); ++leg) {
        replay.OnLegStart(dir_.Path(), leg, seed, std::min(kLegTurns, wanted - tally.turns));
        PlayLeg(legs[leg % legs.size()], leg, seed * 1000 + static_cast<std::uint32_t>(leg), wanted, tally);
    }
    if (!tally.broken.empty() || HasFailure()) {
        const std::string failed = "kavra-soak-seed" + std::to_string(seed) + "-leg" + std::to_string(leg - 1);
        std::cout << "[ SOAK     ] "
                  << replay.KeepAndDescribe(std::filesystem::temp_directory_path() / failed,
                                            std::filesystem::read_symlink("/proc/self/exe").string())
                  << std::endl;
    }
    EXPECT_TRUE(tally.broken.empty()) << tally.broken;
    EXPECT_GE(tally.turns, wanted);
    // The whole soak must have met both paths where freed items and actors were reached: a
    // death whose drop found no free cell, and a shop guard leaving the floor in sight.
    if (wanted >= kTurns) {
        EXPECT_GT(tally.events.dropsWithoutCell, 0) << tally.events.Summary();
        EXPECT_GT(tally.events.guardsRetiredInSight, 0) << tally.events.Summary();
    }
    std::cout << "[ SOAK     ] " << tally.turns << " turns over " << tally.floors << " floors in " << tally.legs
              << " legs, " << tally.frames << " frames, " << tally.commands << " commands, " << tally.textures.tearDowns
              << " floor tear-downs checked\n[ SOAK     ] " << tally.events.Summary() << "\n";
}

TEST(SoakLegReplay, TheCommandThatPlaysAFailedLegAgainBringsBackTheFilesTheLegsBeforeLeft)
{
    const TempDirectory program, replayFolder, elsewhere;
    SoakLegReplay replay(replayFolder.Path() / "leg start");
    const std::filesystem::path kept = elsewhere.Path() / "kept";
    // The first leg finds the folder empty: its seed, number and turns are all it needs.
    replay.OnLegStart(program.Path(), 52, 6, 150);
    const std::string first = replay.KeepAndDescribe(kept, "tests");
    EXPECT_NE(first.find("KAVRA_SOAK=1 KAVRA_SOAK_SEED=6 KAVRA_SOAK_LEG=52 KAVRA_SOAK_TURNS=150 tests "
                         "--gtest_filter='ScriptedSoakProgram.*'"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("left no file"), std::string::npos) << first;
    EXPECT_FALSE(std::filesystem::exists(kept));

    // It leaves the game's save and a snapshot; the next leg starts from them and changes them.
    program.Write("save.dat", "progress of leg 52");
    std::filesystem::create_directories(program.Path() / "snapshots");
    program.Write("snapshots/1.png", "picture");
    replay.OnLegStart(program.Path(), 53, 6, 40);
    program.Write("save.dat", "progress of leg 53");
    const std::string second = replay.KeepAndDescribe(kept, "tests");
    EXPECT_NE(second.find("KAVRA_SOAK_LEG=53 KAVRA_SOAK_TURNS=40 KAVRA_SOAK_FILES=" + kept.string() + " tests "),
              std::string::npos)
        << second;
    EXPECT_NE(second.find("folder: save.dat snapshots/1.png)"), std::string::npos) << second;

    // Played again, the leg's program finds its folder as the failed leg found it.
    const TempDirectory again;
    SoakLegReplay::Restore(kept, again.Path());
    EXPECT_EQ(again.ReadText("save.dat"), "progress of leg 52");
    EXPECT_EQ(again.ReadText("snapshots/1.png"), "picture");
}

// A leg the soak once failed, kept in the plain suite (a few seconds; a suite of its own, so
// that the soak's runs leave it out): on the boss dungeon's second road the shop's alarm turns
// every enemy into a guard, and one stood over water, where a guard may not stand. The road's
// enemies have moved since, and on this seed the alarm finds none over water: the whole road
// under the alarm is played here, the guard in the water on a floor of its own
// (CDungeonKindsRun.TheShopAlarmLeavesNoGuardInTheWaterWhereAnEnemySwam).
using SoakLegProgram = ScriptedSoakProgram;

TEST_F(SoakLegProgram, TheAlarmOnTheBossDungeonsSecondRoadLeavesNoGuardInTheWater)
{
    constexpr std::size_t kLeg = 39;
    constexpr std::uint32_t kSeed = 2 * 1000 + kLeg; // as the soak of seed 2 seeds its legs
    constexpr std::int32_t kTurns = 20;              // the alarm goes off within them
    InstallItemLibrary();
    SoakTally tally;
    PlayLeg(SoakLegs().at(kLeg), kLeg, kSeed, kTurns, tally);
    EXPECT_TRUE(tally.broken.empty()) << tally.broken;
    EXPECT_GE(tally.turns, kTurns);
    EXPECT_GT(tally.events.alarms, 0) << "the shop's alarm went off";
}

} // namespace
