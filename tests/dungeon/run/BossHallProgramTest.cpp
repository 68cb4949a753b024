// The real program, headless from a fixed seed, started straight on one of the boss halls'
// floors by the run options' start floor: the scripted player fights the floor's boss in her
// arena until she falls. The leader is kept whole and given a strong arm (the test is about
// the floor, not the fight's balance); her defeat alone ends the floor: the next floor, or on
// the last the route is cleared, and no route opened (none is built after it). Where a boss's arena is built for one of
// her moves, the fight must show that move.

#include "app/AppProgramFixture.h"
#include "app/Deserializer.h"
#include "app/GameProgressData.h"
#include "app/SaveFileCodec.h"
#include "app/SaveGame.h"
#include "app/Serializer.h"
#include "app/eActorType.h"
#include "bosses/BeNotDefeatedByTheRain.h"
#include "bosses/BossGuard.h"
#include "bosses/BossKanako.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CRoom.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/IMapCameraView.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/DungeonFloorView.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/actors/IActorImpl.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/TurnManager.h"
#include "game/actors/ITurnRunHost.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/ItemLibrary.h"
#include "platform/audio/AudioStreamWorker.h"
#include "items/ItemTypes.h"
#include "support/BossDungeonFloors.h"
#include "support/ProgramRun.h"
#include "support/SaveRecordCompare.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <vector>

namespace {

namespace bd = test::boss_dungeon;
constexpr std::uint64_t kFrameLimit = 30000;
// route_07_clear; open_route_08, the flag of a route whose dungeon is not built.
constexpr std::int32_t kRouteCleared = 18, kUnbuiltRouteOpen = 8;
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
    std::uint64_t frames = kFrameLimit;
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
    {"Tenshi", bd::kTenshi, eActorType::BossTenshi, 7, false},
    {"Yamame", bd::kYamame, eActorType::BossYamame, 7, false},
    // Fought through its phases with fifteen robots on the floor, whose moves make a turn some
    // 400 frames long.
    {"Guard", bd::kGuard, eActorType::BossGuard, 1, false, nullptr, 2 * kFrameLimit},
    {"Kanako", bd::kKanako, eActorType::BossKanako, 7, false},
    {"Cirno", bd::kCirno, eActorType::BossCirno, 7, false, IcicleOnWater},
    {"Suwako", bd::kSuwako, eActorType::BossSuwako, 7, true, RainStruck},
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
                           std::function<void(CGameManager&, CDungeon&, const DungeonFloorView&)> onHall,
                           std::uint64_t frames = kFrameLimit)
{
    options.startFloor = GameRunOptions::StartFloor{bd::kDungeon, floor};
    options.seed = seed;
    HeadlessRunRequest request = test::LockStepRun(options, 600, frames);
    request.keysOfFrame = [&play](std::uint64_t) { return play.next; };
    request.frameHook = [&play, onHall = std::move(onHall)](CGameManager& game, std::uint64_t frame, bool) {
        play.frames = frame + 1;
        CDungeon* dungeon = test::RunOf(game);
        std::optional<DungeonFloorView> view;
        if (dungeon && dungeon->GetMap() && dungeon->GetTurns() &&
            game.GetProgressData()->RunState.DungeonId == bd::kDungeon) {
            view.emplace(*dungeon);
            onHall(game, *dungeon, *view);
        }
        play.next = play.player.NextKeys(view ? &*view : nullptr);
    };
    return request;
}

/// What one fight showed: whether the boss stood on the floor, whether her defeat ended the
/// floor as it should, after how many frames and turns, and the game record written the frame
/// the floor ended.
struct Fight {
    bool metHer = false, ended = false, cleared = false, moveShown = false;
    std::uint64_t frames = 0;
    std::int32_t turns = 0;
    std::vector<std::uint8_t> record;
};

/// Keeps the leader whole and gives her a strong arm: the fights are about the floors, not
/// their balance.
void StrengthenTheLeader(CDungeon& dungeon)
{
    auto& leader = *dungeon.GetLeader();
    leader.status.maxHpBonus = 900;
    leader.status.SetHp(leader.status.GetMaxHp());
    leader.status.baseAttack = 999;
    // Some moves fell whoever they strike unless it takes no harm (the robot's bombs).
    if (!leader.conditions.IsActive(Invincible))
        leader.conditions.SetCondition(Invincible, -1);
}

bool HoldsTheBoss(CDungeon& dungeon, std::int32_t boss)
{
    for (IGameObj* object = dungeon.GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object))
        if (static_cast<CActor*>(object)->status.type == boss)
            return true;
    return false;
}

class BossHallProgram : public AppProgramFixture, public ::testing::WithParamInterface<BossHall> {
protected:
    GameRunOptions HallOptions(const BossHall& hall) const
    {
        GameRunOptions options = options_;
        options.startFloor = GameRunOptions::StartFloor{bd::kDungeon, hall.floor};
        options.seed = hall.seed;
        return options;
    }

    /// The scripted player fights the hall's boss from its seed until her defeat ends the floor.
    Fight FightThrough(const BossHall& hall)
    {
        InstallItemLibrary(); // as the program's main does
        HallPlay play;
        Fight fight;
        const auto boss = static_cast<std::int32_t>(hall.boss);
        const auto onHall = [&](CGameManager& game, CDungeon& dungeon, const DungeonFloorView& view) {
            if (view.InPlay() && dungeon.GetLeader())
                StrengthenTheLeader(dungeon);
            fight.metHer = fight.metHer || HoldsTheBoss(dungeon, boss);
            fight.moveShown = fight.moveShown || (hall.shown && hall.shown(dungeon));
            const bool nextFloor = (dungeon.GetGameFlags() & kNextFloorFlag) != 0;
            if (!fight.ended && (nextFloor || dungeon.GetState() == CDungeon::kLeave)) {
                fight.ended = true;
                fight.cleared = hall.last ? game.GetProgressData()->TestFlag(kRouteCleared) &&
                                                !game.GetProgressData()->TestFlag(kUnbuiltRouteOpen)
                                          : nextFloor;
                fight.turns = dungeon.GetTurns()->GetTurnNumber();
                Serializer out;
                WriteGameRecord(*game.GetProgressData(), *dungeon.GetMap(), out);
                fight.record = std::move(out.Bytes);
                game.RequestClose();
            }
        };
        EXPECT_EQ(RunHeadless(HallRun(options_, hall.floor, hall.seed, play, onHall, hall.frames)).exitCode, 0);
        fight.frames = play.frames;
        return fight;
    }
};

TEST_P(BossHallProgram, TheScriptedPlayerDefeatsTheBossAndEndsTheFloor)
{
    const BossHall& hall = GetParam();
    const Fight fight = FightThrough(hall);
    EXPECT_TRUE(fight.metHer) << "her arena holds her";
    EXPECT_TRUE(fight.ended) << "the floor did not end within " << fight.frames << " frames";
    EXPECT_TRUE(!hall.shown || fight.moveShown) << "the fight never showed the move her arena is built for";
    EXPECT_TRUE(fight.cleared) << (hall.last ? "her defeat clears the route and opens none"
                                             : "her defeat leads on to the next floor");
    std::cout << "[ RUN      ] boss hall " << hall.name << ": " << fight.frames << " frames, " << fight.turns
              << " turns\n";
}

// Slow (a hall fought three times): run by ./scripts/boss-halls, outside CI. Each hall's fight
// from its seed ends twice after the same turns with the same game record; and a fight
// suspended through the menu a few turns in, then continued from the title, writes back the
// same record as its suspend save.
TEST_P(BossHallProgram, FoughtTwiceAlikeAndResumedMidFightAlike)
{
    if (!std::getenv("KAVRA_BOSS_HALLS_TWICE"))
        GTEST_SKIP() << "set KAVRA_BOSS_HALLS_TWICE=1 (./scripts/boss-halls)";
    const BossHall& hall = GetParam();
    const Fight first = FightThrough(hall);
    const Fight second = FightThrough(hall);
    ASSERT_TRUE(first.cleared && second.cleared);
    EXPECT_EQ(first.turns, second.turns);
    const std::uint32_t version = SaveFileCodec::kCurrentVersion;
    const auto a = test::WithoutClocks(first.record, version), b = test::WithoutClocks(second.record, version);
    EXPECT_TRUE(a == b) << test::FirstDifferences(a, b, version);

    // Suspended mid-fight: once the fight has run a few turns (half of it, for a short one),
    // the suspend menu's keys.
    const std::int32_t suspendTurn = std::min(6, first.turns / 2);
    ScriptedPlayer player;
    std::vector<int> next;
    std::uint64_t suspendFrame = 0;
    bool suspended = false, titleAgain = false, bossAtSuspend = false;
    const auto boss = static_cast<std::int32_t>(hall.boss);
    HeadlessRunRequest request = test::LockStepRun(HallOptions(hall), 600, hall.frames);
    request.keysOfFrame = [&](std::uint64_t) { return next; };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        CDungeon* run = test::RunOf(game);
        if (!run) {
            test::CloseOnceBackAtTitle(game, suspended, titleAgain);
            next = player.NextKeys(nullptr);
            return;
        }
        suspended = suspended || (run->GetGameFlags() & kSuspend) != 0;
        if (suspendFrame != 0) {
            next = test::SuspendMenuKeys(frame - suspendFrame);
            return;
        }
        std::optional<DungeonFloorView> view;
        if (run->GetMap() && run->GetTurns()) {
            view.emplace(*run);
            if (view->InPlay() && run->GetLeader())
                StrengthenTheLeader(*run);
            if (view->InPlay() && !view->StoryShowing() && run->GetTurns()->GetTurnNumber() >= suspendTurn) {
                suspendFrame = frame;
                bossAtSuspend = HoldsTheBoss(*run, boss);
                next.clear();
                return;
            }
        }
        next = player.NextKeys(view ? &*view : nullptr);
    };
    EXPECT_EQ(RunHeadless(request).exitCode, 0);
    ASSERT_TRUE(suspended) << "the suspend menu did not end the fight";
    EXPECT_TRUE(bossAtSuspend) << "the fight was over before the suspend";
    Deserializer suspendSave;
    ASSERT_TRUE(suspendSave.ReadFile((dir_.Path() / "000.sav").string()));

    const test::ResumedRecord resumed = test::ResumeAndWriteAgain(options_);
    ASSERT_FALSE(resumed.bytes.empty()) << "the next start did not resume the fight";
    auto before = test::WithoutClocks(suspendSave.Bytes, suspendSave.Version);
    auto after = test::WithoutClocks(resumed.bytes, suspendSave.Version);
    test::ClearMotionTimes(before, resumed.motionTimes);
    test::ClearMotionTimes(after, resumed.motionTimes);
    EXPECT_TRUE(before == after) << test::FirstDifferences(before, after, suspendSave.Version);
    std::cout << "[ RUN      ] boss hall " << hall.name << ": " << first.turns << " turns twice, resumed at turn "
              << suspendTurn << "\n";
}

INSTANTIATE_TEST_SUITE_P(Halls, BossHallProgram, ::testing::ValuesIn(kHalls),
                         [](const auto& info) { return std::string(info.param.name); });

// The guard hall's fight waits for a voice to end. When a sound ends is counted on the
// mixer's clock, which lock step moves by the frames: a streaming worker held back on every
// pass (as on a loaded machine) changes nothing the fight does. (The frames before the floor
// begins are not compared: the floor's start waits for the picture loads' own threads.)
class GuardHallSound : public BossHallProgram {};

TEST_F(GuardHallSound, TheFightPlaysAlikeWithTheStreamingWorkerHeldBack)
{
    const BossHall& guard = *std::find_if(std::begin(kHalls), std::end(kHalls),
                                          [](const BossHall& hall) { return hall.boss == eActorType::BossGuard; });
    const Fight prompt = FightThrough(guard);
    platform::AudioStreamWorker::DelayPasses(5'000);
    const Fight late = FightThrough(guard);
    platform::AudioStreamWorker::DelayPasses(0);
    ASSERT_TRUE(prompt.cleared && late.cleared);
    EXPECT_EQ(late.turns, prompt.turns);
    const std::uint32_t version = SaveFileCodec::kCurrentVersion;
    const auto a = test::WithoutClocks(prompt.record, version), b = test::WithoutClocks(late.record, version);
    EXPECT_TRUE(a == b) << test::FirstDifferences(a, b, version);
    std::cout << "[ RUN      ] guard hall: " << prompt.turns << " turns with the worker prompt and held back\n";
}

// The miasma's hall, the story floor after Yamame's: crossing it lets her miasma loose on the
// leader three times. Carrying what blunts each burst, the leader lives through all three
// (they are spent on the way) and takes the stairs; without it the first burst fells it.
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
    EXPECT_EQ(RunHeadless(HallRun(options_, bd::kMiasma, 7, play, onHall)).exitCode, 0);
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

// The cells on which a hall's boss shows a marker for her next blow, as she keeps them,
// whether on screen or not.
using MarkedByBoss = std::vector<IFloorView::Cell> (*)(const IActorImpl& boss);

std::vector<IFloorView::Cell> MarkedByTheRobot(const IActorImpl& boss)
{
    std::vector<IFloorView::Cell> marked;
    if (const auto* robot = dynamic_cast<const BossGuard*>(&boss))
        for (const CCell* cell : robot->targetCells)
            marked.push_back({cell->X, cell->Y});
    return marked;
}

std::vector<IFloorView::Cell> MarkedByKanako(const IActorImpl& boss)
{
    // Her markers stay listed after her pillars fall; each is hidden as its pillar lands.
    std::vector<IFloorView::Cell> marked;
    if (const auto* kanako = dynamic_cast<const BossKanako*>(&boss))
        for (std::size_t i = 0; i < kanako->markedCells.size(); ++i)
            if (const CEffect* marker = kanako->Marker(i); marker && marker->visible)
                marked.push_back({kanako->markedCells[i]->X, kanako->markedCells[i]->Y});
    return marked;
}

struct MarkingHall {
    const char* name;
    std::int32_t floor;
    eActorType boss;
    MarkedByBoss marked;
};

class MarkingHallProgram : public AppProgramFixture, public ::testing::WithParamInterface<MarkingHall> {};

TEST_P(MarkingHallProgram, TheFloorViewShowsTheCellsOnScreenThatTheBossHasMarked)
{
    // A player sees the marks in the camera's view while they stand, and none once the blow
    // has fallen. The screen may show the boss's marks of the frame before (she marks during
    // the turn, after the frame's update).
    const MarkingHall& hall = GetParam();
    InstallItemLibrary();
    HallPlay play;
    std::int32_t framesMarked = 0, framesClearedAfter = 0, framesWrong = 0;
    std::vector<IFloorView::Cell> before;
    const auto onHall = [&](CGameManager& game, CDungeon& dungeon, const DungeonFloorView& view) {
        if (!view.InPlay() || !dungeon.GetMap()->GetCameraView())
            return;
        const IMapCameraView::ViewRect rect = dungeon.GetMap()->GetCameraView()->GetViewRect();
        std::vector<IFloorView::Cell> onScreen;
        for (IGameObj* object = dungeon.GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object))
            if (auto* actor = static_cast<CActor*>(object); actor->status.type == static_cast<std::int32_t>(hall.boss))
                for (const IFloorView::Cell& cell : hall.marked(*actor->GetBehaviour()))
                    if (cell.x * 100.0f < rect.Right && cell.x * 100.0f + 100.0f > rect.Left && cell.y * 100.0f < rect.Bottom &&
                        cell.y * 100.0f + 100.0f > rect.Top &&
                        std::find(onScreen.begin(), onScreen.end(), cell) == onScreen.end())
                        onScreen.push_back(cell);
        const auto order = [](IFloorView::Cell a, IFloorView::Cell b) { return std::pair(a.y, a.x) < std::pair(b.y, b.x); };
        std::sort(onScreen.begin(), onScreen.end(), order);
        std::vector<IFloorView::Cell> shown = view.MarkedCells();
        std::sort(shown.begin(), shown.end(), order);
        framesWrong += shown == onScreen || shown == before ? 0 : 1;
        framesClearedAfter += framesMarked > 0 && shown.empty() ? 1 : 0;
        framesMarked += shown.empty() ? 0 : 1;
        before = onScreen;
        if (dungeon.GetTurns()->GetTurnNumber() > 12)
            game.RequestClose();
    };
    EXPECT_EQ(RunHeadless(HallRun(options_, hall.floor, 1, play, onHall)).exitCode, 0);
    EXPECT_GT(framesMarked, 0) << "the marks never showed";
    EXPECT_GT(framesClearedAfter, 0) << "the marks stayed after the blow fell";
    EXPECT_EQ(framesWrong, 0) << "frames whose marks on screen the view did not show as they were";
}

constexpr MarkingHall kMarkingHalls[] = {
    {"Guard", bd::kGuard, eActorType::BossGuard, MarkedByTheRobot},
    {"Kanako", bd::kKanako, eActorType::BossKanako, MarkedByKanako},
};

INSTANTIATE_TEST_SUITE_P(Halls, MarkingHallProgram, ::testing::ValuesIn(kMarkingHalls),
                         [](const auto& info) { return std::string(info.param.name); });

class GuardHallMarks : public AppProgramFixture {
protected:
    /// Plays the guard robot's hall to its second turn and hands the robot, the run and its
    /// floor view to `look` there; whether the robot was found.
    bool LookAtTheRobot(const std::function<void(CActor&, CDungeon&, const DungeonFloorView&)>& look)
    {
        InstallItemLibrary();
        HallPlay play;
        bool looked = false;
        const auto onHall = [&](CGameManager& game, CDungeon& dungeon, const DungeonFloorView& view) {
            if (!view.InPlay() || dungeon.GetTurns()->GetTurnNumber() < 2 || looked)
                return;
            for (IGameObj* object = dungeon.GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object))
                if (auto* robot = static_cast<CActor*>(object); robot->status.type == static_cast<std::int32_t>(eActorType::BossGuard)) {
                    look(*robot, dungeon, view);
                    looked = true;
                }
            game.RequestClose();
        };
        EXPECT_EQ(RunHeadless(HallRun(options_, bd::kGuard, 1, play, onHall)).exitCode, 0);
        return looked;
    }
};

TEST_F(GuardHallMarks, TheFloorViewShowsTheConditionMarksDrawnOverTheRobot)
{
    // A player reads the robot's state off the marks drawn over it: the mark of no harm once it
    // is under it (as at its post), and none of a condition that draws no mark, nor over an
    // empty cell.
    EXPECT_TRUE(LookAtTheRobot([](CActor& robot, CDungeon&, const DungeonFloorView& view) {
        const IFloorView::Cell at{robot.cell.x, robot.cell.y};
        EXPECT_TRUE(view.ConditionsShownAt(at).empty()) << "armoured, it is under no marked condition";
        robot.conditions.SetCondition(Invincible, 10);
        robot.conditions.SetCondition(Float, 10);
        EXPECT_EQ(view.ConditionsShownAt(at), std::vector<std::int32_t>{Invincible});
        EXPECT_TRUE(view.ConditionsShownAt({at.x, at.y - 1}).empty());
    }));
}

TEST_F(GuardHallMarks, TheFloorViewShowsTheFieldAuraOverTheRobotAndTheLeadersBarrageStock)
{
    // A player reads what the robot's field turns away off the colour of the aura drawn over it
    // (none while armoured, nor once a hit has brought the field down), and its own shots off
    // the head-up display's icon and pips (five at most).
    EXPECT_TRUE(LookAtTheRobot([](CActor& robot, CDungeon& dungeon, const DungeonFloorView& view) {
        const IFloorView::Cell at{robot.cell.x, robot.cell.y};
        auto& guard = static_cast<BossGuard&>(*robot.GetBehaviour());
        EXPECT_EQ(view.AuraShownAt(at), -1) << "armoured";
        guard.fieldMode = 1;
        guard.ShowFieldAura();
        EXPECT_EQ(view.AuraShownAt(at), 334) << "the blue field";
        EXPECT_EQ(view.AuraShownAt({at.x, at.y - 1}), -1) << "nobody there";
        guard.FieldAura()->SetVisible(false);
        EXPECT_EQ(view.AuraShownAt(at), -1) << "the field brought down";
        CActor& leader = *dungeon.GetLeader();
        leader.status.barrageType = 3;
        leader.status.barragePower[3] = 23;
        EXPECT_EQ(view.LeaderBarrage().kind, 3);
        EXPECT_EQ(view.LeaderBarrage().stock, 2) << "two chains of ten";
        leader.status.barrageType = 0;
        leader.status.barragePower[0] = 9;
        EXPECT_EQ(view.LeaderBarrage().stock, 5) << "five pips at most";
    }));
}

class BossHallArena : public AppProgramFixture {};

TEST_F(BossHallArena, TheFloorViewShowsThePillarsKanakoLeavesWhereTheLeaderSees)
{
    // The pillars that fell on empty cells stand a few turns, barring the way: the view shows
    // each one standing where the leader sees, and nothing else.
    InstallItemLibrary();
    HallPlay play;
    std::int32_t framesWithPillars = 0, framesWrong = 0;
    const auto onHall = [&](CGameManager& game, CDungeon& dungeon, const DungeonFloorView& view) {
        if (!view.InPlay())
            return;
        std::vector<IFloorView::Cell> standing;
        for (IGameObj* object = dungeon.GetObjects()->First(kGameObjLandform); object; object = CGameObjManager::Next(object))
            if (dungeon.GetMap()->Host().LandformKind(object) == LandformKind::Onbashira &&
                dungeon.GetMap()->IsTileVisible(dungeon.GetMap()->Leader, {object->cell.x, object->cell.y}))
                standing.push_back({object->cell.x, object->cell.y});
        std::vector<IFloorView::Cell> shown = view.VisiblePillars();
        const auto order = [](IFloorView::Cell a, IFloorView::Cell b) { return std::pair(a.y, a.x) < std::pair(b.y, b.x); };
        std::sort(standing.begin(), standing.end(), order);
        std::sort(shown.begin(), shown.end(), order);
        framesWrong += shown == standing ? 0 : 1;
        framesWithPillars += shown.empty() ? 0 : 1;
        if (dungeon.GetTurns()->GetTurnNumber() > 12)
            game.RequestClose();
    };
    EXPECT_EQ(RunHeadless(HallRun(options_, bd::kKanako, 1, play, onHall)).exitCode, 0);
    EXPECT_GT(framesWithPillars, 0) << "no pillar ever showed";
    EXPECT_EQ(framesWrong, 0) << "frames whose standing pillars the view did not show";
}

TEST_F(BossHallArena, TheGuardRobotsPostAndTheRowsBelowRowSixteenLieInItsRoomWhateverTheSeed)
{
    // The robot's cannons cover the floor's first room, it walks to its post at (8, 12), and
    // it aims south-east at a leader below row 16: the generated room must hold all of them,
    // and the party's entry beside its first band.
    // The seeds give the room both of its sizes: the whole floor and one held off its edges.
    InstallItemLibrary();
    for (const std::uint32_t seed : {1u, 3u}) {
        GameRunOptions options = options_;
        options.startFloor = GameRunOptions::StartFloor{bd::kDungeon, bd::kGuard};
        options.seed = seed;
        HeadlessRunRequest request = test::LockStepRun(options, 600, 600);
        bool seen = false;
        request.frameHook = [&](CGameManager& game, std::uint64_t, bool) {
            CDungeon* dungeon = test::RunOf(game);
            const CDungeonMap* map = dungeon ? dungeon->GetMap() : nullptr;
            const CRoom* arena = map ? map->GetRoom(0) : nullptr;
            if (seen || !arena || !map->Leader)
                return;
            seen = true;
            EXPECT_TRUE(arena->Contains(8, 12)) << "seed " << seed;
            EXPECT_TRUE(arena->Contains(8, 17)) << "seed " << seed;
            EXPECT_EQ(map->GetRoomIndexAt(map->Leader->cell.x, map->Leader->cell.y), 0) << "seed " << seed;
            // The robot fires down its first band at its first action: the party enters beside it.
            for (IGameObj* object = dungeon->GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object))
                if (const auto* robot = dynamic_cast<const BossGuard*>(static_cast<CActor*>(object)->GetBehaviour())) {
                    for (const CCell* cell : robot->targetCells) {
                        EXPECT_FALSE(cell->X == map->Leader->cell.x && cell->Y == map->Leader->cell.y)
                            << "seed " << seed << ": the party enters on the robot's first band";
                    }
                }
            game.RequestClose();
        };
        EXPECT_EQ(RunHeadless(request).exitCode, 0);
        EXPECT_TRUE(seen) << "seed " << seed << ": the arena was never built";
    }
}

TEST_F(BossHallArena, EachBossStandsInHerHallWhenThePartyComesDownWithPartners)
{
    // Partners coming down from the floor above are set down up to two cells from the leader
    // before the hall's "init" stands the boss in the arena's heart: none may take her cell, or
    // she never stands and the hall never ends (from seed 1, with the party entering two rows
    // below her, a partner took the cell of three of the six).
    InstallItemLibrary();
    for (const BossHall& hall : kHalls) {
        HallPlay play;
        bool sent = false, arrived = false, stands = false;
        const auto onFloor = [&](CGameManager& game, CDungeon& dungeon, const DungeonFloorView& view) {
            if (!view.InPlay() || !dungeon.GetLeader() || arrived)
                return;
            if (!sent) {
                // Then the player's next command ends the turn, and the floor with it; whole,
                // whatever the road before the hall throws at the party in that turn.
                StrengthenTheLeader(dungeon);
                dungeon.GetMap()->AddPartnerOfType(static_cast<std::int32_t>(eActorType::Reimu));
                dungeon.GetMap()->AddPartnerOfType(static_cast<std::int32_t>(eActorType::Riduzi));
                dungeon.SetGameFlags(kNextFloorFlag);
                sent = true;
            } else if (view.FloorNumber() == hall.floor + 1) {
                arrived = true;
                stands = HoldsTheBoss(dungeon, static_cast<std::int32_t>(hall.boss));
                game.RequestClose();
            }
        };
        EXPECT_EQ(RunHeadless(HallRun(options_, hall.floor - 1, 1, play, onFloor)).exitCode, 0);
        EXPECT_TRUE(arrived) << hall.name << ": the hall never came into play";
        EXPECT_TRUE(stands) << hall.name;
    }
}

} // namespace
