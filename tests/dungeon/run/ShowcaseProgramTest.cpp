// The real program, headless from a fixed seed, started straight on the showcase's first floor
// by the run options' start floor, played by the scripted player down all fourteen floors. Each
// of the first ten is one lit hall where every kind of a family stands: the test notes which kinds come
// into the leader's sight on each floor and which the leader fights beside. The leader is
// kept whole (the hall holds up to thirty enemies at the third rank), and once every kind of
// a floor has been seen and the floor has run six turns, the floor is ended as its stairs
// would end it; the eleventh holds a shop, whose keeper and guards must stand there, and in
// each room of the twelfth, joined only by warps, a warp trap must lie; on the last two, the
// card floors, the player declares the cards of both partners there and each partner's cut-in
// must show. The
// halls' enemies act one after another, so a run takes a minute or more under load: it plays
// with the whole run (./scripts/whole-run sets KAVRA_WHOLE_RUN), not in the plain suite.

#include "app/AppProgramFixture.h"
#include "app/GameProgressData.h"
#include "app/eActorType.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/DungeonFloorView.h"
#include "game/actors/CActor.h"
#include "game/commands/RunCutIns.h"
#include "game/objects/CGameObjManager.h"
#include "game/presentation/CutInManager.h"
#include "game/actors/ITurnRunHost.h"
#include "items/ItemLibrary.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <vector>

namespace {

using K = eActorType;

constexpr std::int32_t kShowcaseDungeon = 10;
constexpr std::uint64_t kShowcaseProgramTestFrameLimit = 60000;
/// Turns each floor is watched for once all its kinds have been seen.
constexpr std::int32_t kTurnsWatched = 6;

/// The kinds each floor of the showcase stands in its hall, floor 1 first.
const std::vector<std::vector<K>> kFloorKinds = {
    {K::Akyu, K::Keine, K::Riduzi, K::Sakuya, K::Rin, K::Satori, K::Koishi, K::Yuugi, K::MameSuika, K::SunnyMilk,
     K::StarSapphire, K::LunaChild, K::Lunasa, K::Lyrica, K::Merlin, K::Parsee, K::Yuuka, K::Shizuha, K::Suwako,
     K::Momiji, K::Mystia, K::Patchouli, K::Rumia, K::Senjunamako, K::Toramaru, K::Unzan, K::Yukkuri,
     K::LilyWhite, K::Kisume, K::Sanae, K::Murasa},
    {K::Ichirin, K::Iku, K::Meiling, K::Mokou, K::Remilia, K::Youmu},
    {K::Chen, K::Cirno, K::Letty, K::Lightstone, K::Wriggle, K::Yamame},
    {K::Eiki, K::Komachi, K::Komachi, K::Mamizou},
    {K::Eirin, K::Toziko, K::Udongein, K::Utsuho},
    {K::Tenshi, K::Reimu, K::Suika, K::Medicine},
    {K::Alice, K::Doll, K::Aya, K::Miko, K::Seiga, K::Yoshika},
    {K::Hina, K::Minoriko, K::Nazrin, K::Nitori, K::Ran, K::Yukari, K::Yuyuko},
    {K::Flandre, K::Futo, K::Kyouko, K::Kaguya},
    {K::Nue, K::Tei, K::Hakutaku, K::Half, K::Hatate, K::Kanako, K::Kanamefunnel, K::Kogasa},
};

/// The area specials' floor, where Reimu seals with her cut-in, and how many turns it waits for it.
constexpr std::int32_t kAreaFloor = 6, kSealingCutIn = 3, kSealingPatience = 60;
/// A shop whose keeper and guards stand at its doors.
constexpr std::int32_t kShopFloor = 11;
constexpr std::int32_t kShopkeeperKind = 48, kGuardKind = 10;
/// Rooms joined only by a warp trap in each.
constexpr std::int32_t kWarpFloor = 12;
/// The card floors, the last two, and the cut-ins of the partners whose cards lie there.
constexpr std::int32_t kFirstCardFloor = 13, kLastFloor = 14;
const std::map<std::int32_t, std::set<std::int32_t>> kPartnerCutIns = {{13, {1, 2}}, {14, {3, 4}}};
constexpr std::int32_t kShowcaseUse = 4; // the item screen's use command
constexpr std::int32_t kCardPatience = 60; // turns a card floor waits for the declarations
constexpr std::int32_t kTrapCategory = 10;

struct ShowcaseRun {
    std::set<std::int32_t> shopKinds; // non-player kinds standing on the shop floor
    std::map<std::int32_t, std::set<std::int32_t>> seen;    // floor -> kinds in the leader's sight
    std::map<std::int32_t, std::set<std::int32_t>> fought;  // floor -> kinds that stood beside the leader
    std::int32_t floorReached = 0;
    std::size_t warpRooms = 0, roomsWithWarp = 0; // on the last floor
    bool sealingCutIn = false; // Reimu's sealing showed its cut-in on the area specials' floor
    std::map<std::int32_t, std::set<std::int32_t>> declaredCutIns; // card floor -> cut-ins after a declaration
    std::int32_t uses = 0; // the declarations seen so far
    bool ended = false;
    std::uint64_t frames = 0;
};

class ShowcaseProgram : public AppProgramFixture {
protected:
    ShowcaseRun Play()
    {
        InstallItemLibrary(); // as the program's main does
        ShowcaseRun run;
        ScriptedPlayer player;
        std::vector<int> next;
        HeadlessRunRequest request =
            test::LockStepRunFrom(options_, {kShowcaseDungeon, 0}, 60, kShowcaseProgramTestFrameLimit);
        request.keysOfFrame = [&](std::uint64_t) { return next; };
        request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
            run.frames = frame + 1;
            CDungeon* dungeon = test::RunOf(game);
            std::optional<DungeonFloorView> view;
            if (dungeon && dungeon->GetMap() && dungeon->GetTurns() &&
                game.GetProgressData()->RunState.DungeonId == kShowcaseDungeon) {
                view.emplace(*dungeon);
                if (view->InPlay()) {
                    const std::int32_t floor = view->FloorNumber();
                    Watch(*dungeon, floor, run);
                    if (floor == kWarpFloor)
                        CountWarpTraps(*dungeon, run);
                    const auto* cutIns = dynamic_cast<const CutInManager*>(RunCutIns());
                    if (floor == kAreaFloor && cutIns && cutIns->PlayingId() == kSealingCutIn)
                        run.sealingCutIn = true;
                    if (floor >= kFirstCardFloor && cutIns && cutIns->PlayingId() > 0 &&
                        player.ItemCommands(kShowcaseUse) > run.uses) {
                        run.uses = player.ItemCommands(kShowcaseUse);
                        run.declaredCutIns[floor].insert(cutIns->PlayingId());
                    }
                    const bool cardsDeclared = floor >= kFirstCardFloor &&
                                               (run.declaredCutIns[floor] == kPartnerCutIns.at(floor) ||
                                                view->TurnNumber() >= kCardPatience) &&
                                               view->AwaitsCommand();
                    bool shown = floor == kShopFloor || floor == kWarpFloor || cardsDeclared ||
                                       (floor >= 1 && floor <= static_cast<std::int32_t>(kFloorKinds.size()) && AllSeen(run, floor));
                    // The area specials' floor waits a while longer for Reimu to seal.
                    if (floor == kAreaFloor && !run.sealingCutIn && view->TurnNumber() < kSealingPatience)
                        shown = false;
                    if (shown && view->TurnNumber() >= kTurnsWatched)
                        dungeon->SetGameFlags(kNextFloor);
                }
                if (!run.ended && dungeon->GetState() == CDungeon::kLeave) {
                    run.ended = true;
                    game.RequestClose();
                }
            }
            next = player.NextKeys(view ? &*view : nullptr);
        };
        EXPECT_EQ(RunHeadless(request).exitCode, 0);
        return run;
    }

    static bool AllSeen(const ShowcaseRun& run, std::int32_t floor)
    {
        const auto seen = run.seen.find(floor);
        if (seen == run.seen.end())
            return false;
        for (K kind : kFloorKinds[static_cast<std::size_t>(floor - 1)])
            if (!seen->second.count(static_cast<std::int32_t>(kind)))
                return false;
        return true;
    }

    /// Counts the floor's rooms and those holding a warp trap.
    static void CountWarpTraps(CDungeon& dungeon, ShowcaseRun& run)
    {
        const CDungeonMap* map = dungeon.GetMap();
        std::set<std::int32_t> rooms;
        for (IGameObj* object = dungeon.GetObjects()->First(kGameObjItem); object; object = CGameObjManager::Next(object)) {
            const IFloorMapHost::FloorItemFacts facts = map->Host().DescribeFloorItem(object);
            const CCell* cell = map->GetCell(object->cell.x, object->cell.y);
            if (facts.Category == kTrapCategory && facts.WarpTrap && cell && cell->Room >= 0)
                rooms.insert(cell->Room);
        }
        run.warpRooms = map->Rooms.size();
        run.roomsWithWarp = rooms.size();
    }

    /// Notes the kinds in sight and beside the leader, and keeps the leader whole.
    static void Watch(CDungeon& dungeon, std::int32_t floor, ShowcaseRun& run)
    {
        run.floorReached = std::max(run.floorReached, floor);
        CActor* leader = dungeon.GetLeader();
        const CDungeonMap* map = dungeon.GetMap();
        if (!leader || !map)
            return;
        leader->status.maxHpBonus = 900;
        leader->status.SetHp(leader->status.GetMaxHp());
        for (IGameObj* object = dungeon.GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
            const auto* actor = dynamic_cast<const CActor*>(object);
            if (actor && floor == kShopFloor && actor->status.category == kActorNonPlayer)
                run.shopKinds.insert(actor->status.type);
            if (!actor || actor->status.category != kActorEnemy || actor->HasFlags(kGameObjOffMap))
                continue;
            if (map->IsInLeaderSight(actor))
                run.seen[floor].insert(actor->status.type);
            if (std::abs(actor->cell.x - leader->cell.x) <= 1 && std::abs(actor->cell.y - leader->cell.y) <= 1)
                run.fought[floor].insert(actor->status.type);
        }
    }
};

TEST_F(ShowcaseProgram, EveryKindOfEachFloorComesIntoTheScriptedPlayersSight)
{
    if (!std::getenv("KAVRA_WHOLE_RUN"))
        GTEST_SKIP() << "set KAVRA_WHOLE_RUN to play the showcase's floors";
    const ShowcaseRun run = Play();
    EXPECT_TRUE(run.ended) << "the run did not end within " << run.frames << " frames";
    EXPECT_EQ(run.floorReached, kLastFloor);
    EXPECT_TRUE(run.sealingCutIn) << "Reimu never showed her sealing's cut-in";
    EXPECT_GE(run.warpRooms, 2u) << "the warp floor's rooms";
    EXPECT_EQ(run.roomsWithWarp, run.warpRooms) << "a room without a warp trap";
    EXPECT_TRUE(run.shopKinds.count(kShopkeeperKind)) << "no shopkeeper on the shop floor";
    EXPECT_TRUE(run.shopKinds.count(kGuardKind)) << "no guard on the shop floor";
    for (const auto& [floor, cutIns] : kPartnerCutIns)
        EXPECT_EQ(run.declaredCutIns.count(floor) ? run.declaredCutIns.at(floor) : std::set<std::int32_t>{}, cutIns)
            << "floor " << floor << ": the partners' cards declared";
    std::size_t foughtKinds = 0;
    for (std::size_t i = 0; i < kFloorKinds.size(); ++i) {
        const std::int32_t floor = static_cast<std::int32_t>(i) + 1;
        const std::set<std::int32_t>& seen = run.seen.count(floor) ? run.seen.at(floor) : std::set<std::int32_t>{};
        for (K kind : kFloorKinds[i])
            EXPECT_TRUE(seen.count(static_cast<std::int32_t>(kind))) << "floor " << floor << ": kind " << int(kind) << " never seen";
        if (run.fought.count(floor))
            foughtKinds += run.fought.at(floor).size();
    }
    EXPECT_GT(foughtKinds, kFloorKinds.size()) << "the leader fought beside the kinds it met";
    std::cout << "[ RUN      ] showcase: " << run.floorReached << " floors, " << foughtKinds << " kinds fought beside, "
              << run.roomsWithWarp << " rooms with a warp trap, "
              << run.frames << " frames\n";
}

} // namespace
