// The real program, headless with a fixed seed and fixed frame steps, played by the scripted
// player through the keyboard from the title, over the home floor's gate and route menu, into
// the sample dungeon: in the plain suite as far as its second floor, and (when asked) to its
// end (further asked, on through the later routes to the title's pocketbook), where two runs
// in fresh folders must agree route by route on every count, on the frames and on the
// progress record's bytes. On the first floor the player picks up the strengthening container and the
// sword lying beside the start and puts the sword into the container through the item screen;
// it carries both down every floor and home. On the way it wears, declares, drinks and throws
// what it finds, all through the cross menu's item screen.

#include "app/AppProgramFixture.h"
#include "app/CTitleScene.h"
#include "app/GameProgressData.h"
#include "app/HeadlessRun.h"
#include "app/KaSceneController.h"
#include "app/Serializer.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonScene.h"
#include "dungeon/run/DungeonFloorView.h"
#include "dungeon/run/GameSceneKinds.h"
#include "game/CPocketbookScene.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/TurnManager.h"
#include "game/actors/CActor.h"
#include "game/actors/ExperienceTable.h"
#include "game/actors/IActorController.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/ItemLibrary.h"
#include "items/ItemTypes.h"
#include "items/kinds/CSukimaImpl.h"
#include "game/actors/ITurnRunHost.h"
#include "support/ProgramRun.h"
#include "ui/menus/RouteSelectMenu.h"
#include "support/BossDungeonFloors.h"
#include "support/KindsMet.h"
#include "support/ScriptedPlayer.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <time.h>

namespace {

// A seed on which the scripted player clears the sample and meets a card to declare and junk to
// throw on the way (the sample's tables decide what lies where, so a change to them may call for
// another).
constexpr std::uint32_t kClearingSeed = 1;

/// The seed the runs play from: KAVRA_RUN_SEED, else the clearing seed. What the player finds and
/// does with it (the sword put away, a card declared) is known for the clearing seed alone.
std::uint32_t RunSeed()
{
    const char* seed = std::getenv("KAVRA_RUN_SEED");
    return seed ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : kClearingSeed;
}

constexpr std::uint64_t kScriptedRunProgramTestFrameLimit = 400000;
/// The whole game's frames: every route and the boss dungeon, some of them played again.
constexpr std::uint64_t kWholeGameFrameLimit = 1200000;
/// A route the leader falls on is played again from the home floor, as a player would, up to
/// this many times; a further fall ends the run.
constexpr std::int32_t kReplaysOfARoute = 2;

double MonotonicSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr std::int32_t kScriptedRunProgramTestHomeDungeon = 11;
/// The item screen's commands the player chooses.
constexpr std::size_t kEquip = 0, kDrink = 3, kScriptedRunProgramUse = 4, kPutInto = 6, kThrow = 9;
constexpr std::int32_t kScriptedRunProgramTestSampleDungeon = 0;
constexpr std::int32_t kBossHallsClear = 18; // route_07_clear, the boss halls' route
/// The weapon the first floor lays beside the start (its correction may reach 5).
constexpr std::int32_t kCarriedWeapon = 2;

/// The weapon the leader has put into a strengthening container it carries, or null.
const IItemImpl* WeaponInStrengtheningContainer(CActor& leader)
{
    for (const IItemImpl* item : InventoryOf(leader).Items())
        if (item->GetCategory() == Sukima && item->GetKind() == CSukimaImpl::StrengthenSukima && item->Contents())
            for (const IItemImpl* inside : *item->Contents())
                if (inside->GetCategory() == Weapon && inside->GetKind() == kCarriedWeapon)
                    return inside;
    return nullptr;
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

/// A development start on a later floor of the boss dungeon (KAVRA_RUN_FROM_FLOOR=N with
/// KAVRA_RUN_FROM_ROUTE=7): the leader as the floors before would leave it, so that one of the
/// last halls can be tried without playing all the roads and halls before it (each starts on a
/// road, where the player picks things up and so looks through its pack). Floor 11's row is
/// a traced run's leader entering the guard robot's hall before the road there laid the candies
/// that raise a rank (a little weaker than it now comes: level 19, strength 10, the weapon of
/// kind 8 at +5, the shield of kind 2, the amulet of kind 4 and the pack below, but for the
/// drugs of no harm it spent there), with road 9's gifts used as the player uses them (two
/// drugs of strength drunk, one drug of no harm kept; the weapon cards raise the weapon no
/// further than its +5) and three levels for the robot, road 9 and Kanako. Floor 13's adds road 11's gifts used the
/// same way and three levels more; the ice fairy's freeze leaves every drug frozen, so none
/// is carried from her hall. Floor 9's is an estimate: a traced run's leader entering the
/// guard robot's hall (level 19, strength 10, weapon and shield raised to the last rank by
/// road 7's candies), two levels more for the hall, and the pack it entered with (the weapon at +4)
/// less four drugs of no harm and the drugs of pace, spent on the robot. Floor 7's, the road
/// before the guard robot's hall, is the leader of a traced run from the title leaving the
/// miasma's hall (level 19, 111 HP, the weapon of kind 1 at +4 and the shield of kind 0 it wore,
/// and its pack), so that the hall can be tried with what the road lays. Floor 8's, the guard
/// robot's hall itself, is the leader of a traced run from the title entering it (level 20, 155
/// HP, weapon and shield at the last rank, the pack it carried), to try the fight in seconds.
struct BossFloorStart {
    std::int32_t floor;
    std::int32_t level;
    std::int32_t strength;
    /// The rank both the weapon and the shield are raised to (0: the first).
    std::int32_t rank;
    std::int32_t weapon, weaponCorrection;
    std::int32_t shield, shieldCorrection;
    /// What the pack holds besides: {category, kind} pairs.
    std::vector<std::pair<std::int32_t, std::int32_t>> pack;
    /// The leader's most hit points, when the level alone would leave it short of a traced run's.
    std::int32_t maxHp = 0;
};

const std::vector<BossFloorStart>& BossFloorStarts()
{
    static const std::vector<BossFloorStart> starts{
        {7, 19, 8, 0, 1, 4, 0, 0,
         {{Sukima, 1}, {Amulet, 4}, {Drug, 16}, {Sukima, 0}, {Drug, 1}, {Drug, 3}, {Sukima, 0}, {Food, 0},
          {Food, 4}, {Drug, 8}, {Food, 2}, {Drug, 0}, {Card, 28}},
         111},
        {8, 20, 10, 2, 1, 4, 0, 0,
         {{Sukima, 1}, {Amulet, 4}, {Drug, 16}, {Sukima, 0}, {Drug, 1}, {Drug, 3}, {Sukima, 0}, {Food, 0},
          {Food, 4}, {Drug, 8}, {Food, 2}, {Drug, 8}, {Drug, 8}, {Drug, 8}, {Other, 2}, {Drug, 0}, {Drug, 10},
          {Drug, 10}},
         115},
        {9, 21, 10, 2, 8, 4, 2, 0,
         {{Amulet, 4}, {Drug, 8}, {Drug, 8}, {Drug, 0}, {Drug, 0}, {Drug, 1}, {Drug, 1}, {Food, 0}, {Food, 1},
          {Food, 2}, {Food, 2}}},
        {11, 22, 12, 0, 8, 5, 2, 0,
         {{Amulet, 4}, {Drug, 8}, {Drug, 0}, {Drug, 0}, {Drug, 1}, {Drug, 1}, {Food, 0}, {Food, 1}, {Food, 2},
          {Food, 2}, {Weapon, 0}, {Weapon, 2}}},
        {13, 25, 14, 0, 8, 5, 2, 0, {{Amulet, 4}, {Food, 0}, {Food, 1}, {Food, 2}, {Food, 2}, {Weapon, 0}, {Weapon, 2}}},
    };
    return starts;
}

/// Gives the leader the row's level, strength, worn weapon and shield and pack, whole. A
/// waffle lies beside it besides: the player looks through its pack after a pickup, and so
/// learns what it carries, as it would have on the floors before.
void StartLeaderAs(CDungeonMap& map, CActor& leader, const BossFloorStart& start)
{
    // The experience the level begins at: a kill must not count the leader back down.
    leader.status.experience = static_cast<std::uint32_t>(ExperienceTable::ExperienceForLevel(start.level));
    if (IActorController* controller = leader.GetController())
        controller->SetLevel(start.level);
    leader.status.SetMaxStrength(start.strength);
    leader.status.SetStrength(start.strength);
    CDungeonItemManager* registry = ItemRegistry();
    CInventory& pack = InventoryOf(leader);
    const auto wear = [&](std::int32_t category, std::int32_t kind, std::int32_t correction) {
        IItemImpl* item = registry->CreateItem(category, kind);
        if (!item || !pack.Add(item))
            return;
        // Rank ups first: they move how far the correction may go.
        item->ApplyLegacyValue(start.rank | (correction & 0xff) << 16);
        if (category == Weapon)
            leader.EquipWeapon(item);
        else
            leader.EquipShield(item);
    };
    if (registry) {
        wear(Weapon, start.weapon, start.weaponCorrection);
        wear(Shield, start.shield, start.shieldCorrection);
        for (const auto& [category, kind] : start.pack)
            pack.Add(registry->CreateItem(category, kind));
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (map.PlaceItem(registry->CreateItem(Food, 2), {leader.cell.x + dx, leader.cell.y + dy}, 0))
                break;
    }
    if (start.maxHp > 0)
        leader.status.SetMaxHpBase(start.maxHp);
    leader.SetHp(leader.status.GetMaxHp());
}

/// What the leader carries (category:kind, a weapon's or shield's +N, what it wears marked),
/// for the trace of each boss floor it comes to.
std::string PackOf(CActor& leader)
{
    std::ostringstream out;
    // GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a length of
    // 2^63 or an overlap it cannot have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    for (const IItemImpl* item : InventoryOf(leader).Items())
        out << " " << item->GetCategory() << ":" << item->GetKind()
            << (item->GetCategory() <= Shield ? "+" + std::to_string(item->GetCorrection()) : "")
            << (item == leader.GetWeapon() || item == leader.GetShield() ? "(worn)" : "");
#pragma GCC diagnostic pop
    return out.str();
}

/// One run from its route's first floor to its leaving: the dungeon, the deepest floor, the
/// turns of its floors added up, and what the player had done by its end.
struct RouteRun {
    std::int32_t dungeon = -1;
    std::int32_t floors = 0;
    std::int32_t turns = 0;
    bool cleared = false;
    std::int32_t commands = 0;
    std::int32_t refused = 0;
    bool operator==(const RouteRun&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RouteRun& route)
{
    return out << "dungeon " << route.dungeon << (route.cleared ? " cleared" : " left") << " on floor " << route.floors
               << " after " << route.turns << " turns, " << route.commands << " commands, " << route.refused << " refused";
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
    /// With the later routes played: the routes cleared, and whether the pocketbook opened
    /// from the title once the home floor was suspended after the sixth.
    std::int32_t routesCleared = 0;
    bool pocketbook = false;
    /// The character, card and trap kinds that acted where the player met them on the way.
    test::KindsMet met;
    std::int32_t floorReached = 0;
    /// Every run played to its end, in order (the sample's first).
    std::vector<RouteRun> routes;
    /// The weapon the player put into the strengthening container on the first floor, its
    /// correction then, on the second floor and back home (-100: not carried then).
    const IItemImpl* weapon = nullptr;
    std::int32_t correctionOnFirstFloor = -100;
    std::int32_t correctionOnSecondFloor = -100;
    std::int32_t correctionAtHome = -100;
    /// The turns of every run's floors (the home floor's left out).
    std::int32_t turns = 0;
    std::uint64_t frames = 0;
    std::int32_t commands = 0;
    std::int32_t refused = 0;
    /// The item screen's commands the player carried out, by command number.
    std::array<std::int32_t, 10> itemCommands{};
    /// Whether the leader wore a weapon, shield or amulet by the end.
    bool woreSomething = false;
    std::vector<std::uint8_t> progress;
    double seconds = 0;
};

class ScriptedRunProgram : public AppProgramFixture {
protected:
    /// KAVRA_RUN_TRACE prints where the run stands every ten seconds of game time.
    const int trace_ = std::getenv("KAVRA_RUN_TRACE") ? std::atoi(std::getenv("KAVRA_RUN_TRACE")) : 0;
    /// The routes taken as cleared once the home floor is first in play (their clear flags and
    /// the next route's open flag set), so that a short run starts on a later route's gate.
    std::int32_t routesClearedBefore_ = 0;
    /// The dungeon whose second floor ends a run played `toSecondFloor`.
    std::int32_t secondFloorOf_ = kScriptedRunProgramTestSampleDungeon;
    /// With the later routes played: the boss halls too (KAVRA_RUN_BOSS_HALLS), after the sixth
    /// route, before the home floor is suspended.
    const bool toBossHalls_ = std::getenv("KAVRA_RUN_BOSS_HALLS") != nullptr;
    /// The boss dungeon's floor its first floor hands on to (KAVRA_RUN_FROM_FLOOR), with the
    /// leader as that floor's row of BossFloorStarts gives it; none: every floor is played.
    const BossFloorStart* fromBossFloor_ = nullptr;

    /// With KAVRA_RUN_TRACE: each time the leader loses hit points, the turn, its hit points and
    /// the kinds standing within two cells of it.
    void TraceHurt(CDungeon& dungeon, const DungeonFloorView& view)
    {
        const std::int32_t hp = view.LeaderHp();
        if (hp < tracedHp_ && dungeon.GetObjects())
            if (const CActor* leader = dungeon.GetLeader()) {
                std::cout << "  hurt: floor " << view.FloorNumber() << " turn " << view.TurnNumber() << " hp " << tracedHp_
                          << " -> " << hp << "/" << view.LeaderMaxHp() << " level " << static_cast<int>(leader->status.level) << " by";
                for (IGameObj* object = dungeon.GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object))
                    if (const auto* actor = dynamic_cast<const CActor*>(object);
                        actor && actor != leader && std::abs(actor->cell.x - leader->cell.x) <= 2 &&
                        std::abs(actor->cell.y - leader->cell.y) <= 2)
                        std::cout << " " << static_cast<int>(actor->status.type) << "(r" << static_cast<int>(actor->status.rank) << ")";
                // And how far the floor's own boss is from falling.
                if (const CDungeonMap* map = dungeon.GetMap())
                    for (IGameObj* object = dungeon.GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object))
                        if (const auto* actor = dynamic_cast<const CActor*>(object);
                            actor && std::find(map->BossHandles.begin(), map->BossHandles.end(), actor->GetId()) != map->BossHandles.end())
                            std::cout << "; boss " << static_cast<int>(actor->status.type) << " hp " << actor->status.hp
                                      << " at " << actor->cell.x << "," << actor->cell.y;
                std::cout << std::endl;
                // Deeper traces: where every actor of the floor stands and what it has left.
                if (trace_ > 2)
                    for (IGameObj* object = dungeon.GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object))
                        if (const auto* actor = dynamic_cast<const CActor*>(object))
                            std::cout << "    " << static_cast<int>(actor->status.type) << " at " << actor->cell.x << ","
                                      << actor->cell.y << " hp " << actor->status.hp << std::endl;
            }
        tracedHp_ = hp;
        // The floor's own boss losing hit points: the blows that landed.
        if (const CDungeonMap* map = dungeon.GetMap(); map && dungeon.GetObjects() && !map->BossHandles.empty())
            for (IGameObj* object = dungeon.GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object))
                if (const auto* actor = dynamic_cast<const CActor*>(object); actor && actor->GetId() == map->BossHandles.front()) {
                    if (actor->status.hp != tracedBossHp_)
                        std::cout << "  boss: floor " << view.FloorNumber() << " turn " << view.TurnNumber() << " hp "
                                  << tracedBossHp_ << " -> " << actor->status.hp << std::endl;
                    tracedBossHp_ = actor->status.hp;
                }
    }
    std::int32_t tracedHp_ = 0;
    std::int32_t tracedBossHp_ = 0;

    /// With KAVRA_RUN_TRACE: each kind the first time it acts, and each card and trap kind the
    /// first time it comes into sight; on each floor's first look the kinds standing on it (seen
    /// or not), so that a kind a floor lays but the run never meets can be told from one it never
    /// made.
    void TraceMet(CDungeon& dungeon, const DungeonFloorView& view, std::int32_t dungeonId, const test::KindsMet& before,
                  const test::KindsMet& after)
    {
        for (const auto& [what, was, is] :
             {std::tuple{"met: kind ", &before.characters, &after.characters}, std::tuple{"card seen: ", &before.cardsSeen, &after.cardsSeen},
              std::tuple{"card declared: ", &before.cardsDeclared, &after.cardsDeclared},
              std::tuple{"card tried: ", &before.cardsTried, &after.cardsTried},
              std::tuple{"trap found: ", &before.trapsFound, &after.trapsFound},
              std::tuple{"trap sprung: ", &before.trapsSprung, &after.trapsSprung}})
            for (const std::int32_t kind : *is)
                if (!was->contains(kind))
                    std::cout << "  " << what << kind << " on dungeon " << dungeonId << " floor " << view.FloorNumber()
                              << " turn " << view.TurnNumber() << std::endl;
        // The leader come onto a found trap, and how whole it was.
        const IFloorView::Cell leader = view.LeaderCell();
        if (const std::int32_t trap = view.KindsInSight().trapUnderLeader; trap >= 0 && !(leader == tracedTrapCell_))
            std::cout << "  onto trap " << trap << " at " << leader.x << "," << leader.y << " turn " << view.TurnNumber() << " hp "
                      << view.LeaderHp() << "/" << view.LeaderMaxHp() << std::endl;
        tracedTrapCell_ = leader;
        const std::pair<std::int32_t, std::int32_t> floor{dungeonId, view.FloorNumber()};
        if (floor == tracedFloor_ || !dungeon.GetObjects())
            return;
        tracedFloor_ = floor;
        std::cout << "  standing: dungeon " << dungeonId << " floor " << view.FloorNumber() << ":";
        for (IGameObj* object = dungeon.GetObjects()->First(kGameObjActor); object; object = CGameObjManager::Next(object))
            if (const auto* actor = dynamic_cast<const CActor*>(object))
                std::cout << " " << static_cast<int>(actor->status.type) << "@" << actor->cell.x << "," << actor->cell.y;
        if (CActor* leader = dungeon.GetLeader())
            std::cout << "; pack" << PackOf(*leader);
        std::cout << std::endl;
    }
    std::pair<std::int32_t, std::int32_t> tracedFloor_{-1, 0};
    IFloorView::Cell tracedTrapCell_{-1, -1};
    std::string tracedStory_;
    bool tracedThief_ = false;

    /// A worn weapon's or shield's kind, rank, base strength and strengthening.
    static std::string WornLine(const IItemImpl* item)
    {
        if (!item)
            return ", none worn";
        return ", " + std::to_string(item->GetCategory()) + "/" + std::to_string(item->GetKind()) + " rank " +
               std::to_string(item->GetRank()) + " strength " + std::to_string(item->GetGrowth()) + " +" +
               std::to_string(item->GetCorrection());
    }

    /// Plays the sample dungeon in a fresh folder until, past its result screen, the home floor
    /// is in play again (or the frame limit), or, with `toSecondFloor`, until its second floor
    /// is in play. With `toPocketbook` the player goes on through the later routes until the
    /// sixth is cleared; back home, the floor is suspended and the title's pocketbook opened.
    SampleRun Play(const std::filesystem::path& folder, bool toSecondFloor = false, bool toPocketbook = false)
    {
        // Once the sixth route is cleared the keys are the test's: the suspend menu from the
        // home floor (counted from `suspendFrom`), then the title's menu down to the pocketbook.
        std::optional<std::uint64_t> suspendFrom;
        std::filesystem::current_path(folder);
        InstallItemLibrary(); // as the program's main does
        SampleRun run;
        ScriptedPlayer player;
        std::vector<int> next;
        // The floor in play (dungeon and number), its turns so far, and the turns of the run's
        // floors before it; a run's record is written once it leaves.
        std::pair<std::int32_t, std::int32_t> floorInPlay{-1, 0};
        std::int32_t floorTurns = 0, runTurns = 0;
        bool leaving = false;
        bool jumped = false, startMade = false;
        HeadlessRunRequest request;
        request.options = options_;
        request.options.settingsPath = (folder / "config.ini").string();
        request.options.sceneKinds = RegisterGameSceneKinds;
        request.options.fixedFrameSeconds = 1.0f / 60;
        request.options.drawEvery = 60;
        // A seed the scripted player clears the sample on: it plays the floors but does not
        // read them, and on some seeds (the headless runs' own among them) it lingers on the
        // third floor among its traps until it falls. KAVRA_RUN_SEED plays from another.
        request.options.seed = RunSeed();
        const char* limit = std::getenv("KAVRA_RUN_FRAMES");
        request.frames = limit ? std::strtoull(limit, nullptr, 10)
                               : toPocketbook ? kWholeGameFrameLimit : kScriptedRunProgramTestFrameLimit;
        request.keysOfFrame = [&](std::uint64_t) { return next; };
        const auto clearedRoutes = [](const GameProgressData& progress) {
            std::int32_t cleared = 0;
            for (const auto& route : RouteSelectMenu::Routes())
                cleared += progress.TestFlag(route.clearFlag) ? 1 : 0;
            return cleared;
        };
        // The frames are counted up to the close request: the window closes on its own time.
        bool closing = false;
        const auto close = [&](CGameManager& game) {
            closing = true;
            game.RequestClose();
        };
        request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
            if (!closing)
                run.frames = frame + 1;
            CDungeon* dungeon = test::RunOf(game);
            std::optional<DungeonFloorView> view;
            if (dungeon && dungeon->GetMap() && dungeon->GetTurns()) {
                view.emplace(*dungeon);
                const std::int32_t dungeonId = game.GetProgressData()->RunState.DungeonId;
                if (run.firstDungeon < 0 && view->InPlay())
                    run.firstDungeon = dungeonId;
                player.SetHallBelow(dungeonId == test::boss_dungeon::kDungeon &&
                                    std::find(std::begin(test::boss_dungeon::kHalls), std::end(test::boss_dungeon::kHalls),
                                              view->FloorNumber()) != std::end(test::boss_dungeon::kHalls));
                if (dungeonId == kScriptedRunProgramTestSampleDungeon && view->FloorNumber() == 1 && view->InPlay() && !run.weapon)
                    if (CActor* leader = dungeon->GetLeader()) {
                        run.weapon = WeaponInStrengtheningContainer(*leader);
                        run.correctionOnFirstFloor = run.weapon ? run.weapon->GetCorrection() : -100;
                    }
                if (dungeonId != kScriptedRunProgramTestHomeDungeon && view->InPlay())
                    if (CActor* leader = dungeon->GetLeader())
                        run.woreSomething = run.woreSomething || leader->GetWeapon() || leader->GetShield() || leader->GetAmulet();
                if (dungeonId == kScriptedRunProgramTestSampleDungeon && view->FloorNumber() == 2 && view->InPlay() &&
                    run.correctionOnSecondFloor == -100)
                    run.correctionOnSecondFloor = CarriedCorrection(dungeon->GetLeader(), run.weapon);
                if (routesClearedBefore_ > 0 && dungeonId == kScriptedRunProgramTestHomeDungeon && view->InPlay() &&
                    !game.GetProgressData()->TestFlag(RouteSelectMenu::Routes()[0].clearFlag)) {
                    GameProgressData& progress = *game.GetProgressData();
                    const auto set = [&progress](std::int32_t flag) {
                        progress.GameFlags[flag / 8] = static_cast<std::uint8_t>(progress.GameFlags[flag / 8] | 1u << (flag % 8));
                    };
                    for (std::int32_t route = 0; route < routesClearedBefore_; ++route) {
                        set(RouteSelectMenu::Routes()[static_cast<std::size_t>(route)].clearFlag);
                        set(RouteSelectMenu::Routes()[static_cast<std::size_t>(route) + 1].openFlag);
                    }
                }
                // A start on a later floor of the boss dungeon: its first floor, once in play,
                // ends at the leader's first command and hands on to the asked one.
                // (The run's dungeon is the boss dungeon's from the route menu on, while the home
                // floor is still in play: its own floor count tells them apart.)
                if (fromBossFloor_ && !jumped && dungeonId == test::boss_dungeon::kDungeon && view->FloorNumber() == 1 &&
                    view->InPlay() && !view->StoryShowing() &&
                    dungeon->GetDescription()->Dungeon.FloorCount == test::boss_dungeon::kFloors)
                {
                    jumped = true;
                    game.GetProgressData()->RunState.FloorIndex = fromBossFloor_->floor - 2;
                    dungeon->SetGameFlags(kNextFloor);
                }
                // There the leader is made what the floors before would leave it.
                if (fromBossFloor_ && jumped && !startMade && dungeonId == test::boss_dungeon::kDungeon &&
                    view->FloorNumber() == fromBossFloor_->floor && view->InPlay())
                    if (CActor* leader = dungeon->GetLeader()) {
                        startMade = true;
                        StartLeaderAs(*dungeon->GetMap(), *leader, *fromBossFloor_);
                    }
                if (toSecondFloor && dungeonId == secondFloorOf_ && view->FloorNumber() == 2 && view->InPlay() &&
                    !run.secondFloor) {
                    run.secondFloor = true;
                    close(game);
                }
                if (view->InPlay()) {
                    const std::pair<std::int32_t, std::int32_t> floor{dungeonId, view->FloorNumber()};
                    if (floor != floorInPlay) {
                        if (floorInPlay.first != kScriptedRunProgramTestHomeDungeon)
                            runTurns += floorTurns;
                        // How the leader comes to each of the boss dungeon's floors.
                        if (CActor* leader = dungeon->GetLeader(); leader && dungeonId == test::boss_dungeon::kDungeon)
                            std::cout << "[ RUN      ] boss dungeon floor " << view->FloorNumber() << " after "
                                      << runTurns << " turns: level "
                                      << static_cast<int>(leader->status.level) << ", " << view->LeaderHp() << "/"
                                      << view->LeaderMaxHp() << " HP, strength " << leader->GetStrength()
                                      << WornLine(leader->GetWeapon()) << WornLine(leader->GetShield())
                                      << (trace_ ? "; pack" + PackOf(*leader) : "") << std::endl;
                        floorTurns = 0;
                        floorInPlay = floor;
                        leaving = false;
                    }
                    floorTurns = std::max(floorTurns, view->TurnNumber());
                    run.floorReached = std::max(run.floorReached, view->FloorNumber());
                }
                if (run.ended && !run.backHome && dungeonId == kScriptedRunProgramTestHomeDungeon && view->InPlay()) {
                    run.backHome = true;
                    run.correctionAtHome = CarriedCorrection(dungeon->GetLeader(), run.weapon);
                    if (!toPocketbook)
                        close(game);
                }
                run.routesCleared = clearedRoutes(*game.GetProgressData());
                if (view->InPlay()) {
                    const test::KindsMet before = trace_ ? run.met : test::KindsMet{};
                    run.met.Note(*view, *dungeon, dungeonId == kScriptedRunProgramTestHomeDungeon, *game.GetProgressData());
                    if (trace_)
                        TraceMet(*dungeon, *view, dungeonId, before, run.met);
                }
                if (trace_ && view->InPlay())
                    TraceHurt(*dungeon, *view);
                if (trace_ && view->InPlay() && dungeon->IsThiefMode() != tracedThief_) {
                    tracedThief_ = dungeon->IsThiefMode();
                    std::cout << "  thief " << tracedThief_ << " on floor " << view->FloorNumber() << " turn " << view->TurnNumber()
                              << std::endl;
                }
                if (trace_ && view->StoryLine() != tracedStory_) {
                    tracedStory_ = view->StoryLine();
                    std::cout << "  story on floor " << view->FloorNumber() << ": " << tracedStory_.size() << " bytes, "
                              << (tracedStory_.find("店") != std::string::npos ? "tells of a shop" : "no shop") << std::endl;
                }
                if (toPocketbook && !suspendFrom && dungeonId == kScriptedRunProgramTestHomeDungeon && view->InPlay() &&
                    game.GetProgressData()->TestFlag(CTitleScene::kRouteSixClear) &&
                    (!toBossHalls_ || game.GetProgressData()->TestFlag(kBossHallsClear)))
                    suspendFrom = frame;
                if (!leaving && dungeonId != kScriptedRunProgramTestHomeDungeon && dungeon->GetState() == CDungeon::kLeave &&
                    dungeon->GetStep() >= 2) {
                    leaving = true;
                    RouteRun route;
                    route.dungeon = dungeonId;
                    route.floors = floorInPlay.second;
                    route.turns = runTurns + floorTurns;
                    route.cleared = (dungeon->GetGameFlags() & kGameClear) != 0;
                    route.commands = player.Commands();
                    route.refused = player.Refused();
                    run.routes.push_back(route);
                    run.turns += route.turns;
                    runTurns = floorTurns = 0;
                    std::cout << "[ RUN      ] route " << run.routes.size() << ": " << route << " (" << run.met.Counts()
                              << ")" << std::endl;
                    run.ended = true;
                    // A lost route is played again from the home floor (the route menu offers the
                    // first one not cleared), until it has been lost once too often.
                    const auto falls = std::count_if(run.routes.begin(), run.routes.end(), [&](const RouteRun& played) {
                        return played.dungeon == route.dungeon && !played.cleared;
                    });
                    if (!route.cleared && (!toPocketbook || falls > kReplaysOfARoute))
                        close(game);
                    run.cleared = std::any_of(run.routes.begin(), run.routes.end(), [&](const RouteRun& played) {
                        return played.dungeon == run.routes.front().dungeon && played.cleared;
                    });
                    // In lock step the play time, the run records' copies of it and the scores
                    // made from it follow from the frames: the whole record must agree.
                    const GameProgressData& progress = *game.GetProgressData();
                    Serializer out;
                    progress.Serialize(out);
                    run.progress = out.Bytes;
                }
            }
            // Once the test takes the keys the player is no longer asked: it would count the
            // commands it meant to give as refused.
            if (!suspendFrom)
                next = player.NextKeys(view ? &*view : nullptr);
            else {
                next = test::SuspendMenuKeys(frame - *suspendFrom);
                const auto top = game.GetSceneController()->GetTopScene();
                if (std::dynamic_pointer_cast<CPocketbookScene>(top)) {
                    run.pocketbook = true;
                    close(game);
                } else if (auto title = std::dynamic_pointer_cast<CTitleScene>(top);
                           title && title->GetSubState() == CTitleScene::kMenu && frame % 12 < 2) {
                    // Down the title's menu to the pocketbook, which the sixth route opened.
                    const auto& rows = title->GetMenu();
                    const bool there = title->GetCursor() >= 0 && title->GetCursor() < static_cast<std::int32_t>(rows.size()) &&
                                       rows[static_cast<std::size_t>(title->GetCursor())].choice == CTitleScene::kPocketbook;
                    next = {there ? ScriptedPlayer::kConfirm : ScriptedPlayer::kDown};
                }
            }
            if (trace_ > 1 && view && view->InPlay() && view->RouteGateCell() && frame % 20 == 0) {
                std::cout << "  f" << frame << " characters";
                for (const IFloorView::Character& c : view->VisibleCharacters())
                    std::cout << " " << c.kind << (c.partner ? "p" : "") << "@" << c.cell.x << "," << c.cell.y;
                std::cout << "\n";
                if (trace_ > 3)
                    for (std::int32_t y = 0; y < view->Size().y; ++y) {
                        std::cout << "   ";
                        for (std::int32_t x = 0; x < view->Size().x; ++x)
                            std::cout << ".#?"[static_cast<int>(view->SightAt({x, y})) == 1 ? 0 : static_cast<int>(view->SightAt({x, y})) == 2 ? 1 : 2];
                        std::cout << "\n";
                    }
            }
            if (trace_ > 1 && view && view->OpenMenu() == 5 && frame % 8 == 0) {
                const IFloorView::RouteList routes = view->RoutesShown();
                std::cout << "  f" << frame << " routes " << routes.cleared.size() << " row " << routes.row << " keys "
                          << (next.empty() ? -1 : next.front()) << "\n";
            }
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
                          << " commands " << player.Commands() << " refused " << player.Refused() << " item commands "
                          << player.ItemCommands(0) << "/" << player.ItemCommands(3) << "/" << player.ItemCommands(4) << "/"
                          << player.ItemCommands(6) << "/" << player.ItemCommands(9) << std::endl;
        };
        const double start = MonotonicSeconds();
        const HeadlessRunResult result = RunHeadless(request);
        run.seconds = MonotonicSeconds() - start;
        run.commands = player.Commands();
        run.refused = player.Refused();
        for (std::size_t command = 0; command < run.itemCommands.size(); ++command)
            run.itemCommands[command] = player.ItemCommands(static_cast<std::int32_t>(command));
        if (trace_)
            std::cout << result.framesRun << " frames run, " << result.framesDrawn << " drawn, " << run.seconds << " s\n";
        EXPECT_EQ(result.exitCode, 0);
        return run;
    }
};

TEST_F(ScriptedRunProgram, TheScriptedPlayerGoesFromTheTitleOverTheHomeFloorToTheSecondFloor)
{
    const SampleRun run = Play(dir_.Path(), true);
    EXPECT_EQ(run.firstDungeon, kScriptedRunProgramTestHomeDungeon) << "a new game starts on the home floor";
    EXPECT_TRUE(run.secondFloor) << "no second floor within " << run.frames << " frames; reached floor "
                                 << run.floorReached << " after " << run.commands << " commands";
    // Each command waits until the floor view says the game waits for one: a command the game
    // does not take means the view answered while the game was busy, or the player misread it.
    EXPECT_EQ(run.refused, 0) << "of " << run.commands << " commands";
    if (RunSeed() == kClearingSeed) {
        ASSERT_NE(run.weapon, nullptr) << "the sword was put into the container on the first floor";
        EXPECT_GE(run.itemCommands[kPutInto], 1) << "through the item screen";
        EXPECT_EQ(run.correctionOnSecondFloor, run.correctionOnFirstFloor + 1) << "carried down and strengthened once";
    }
    std::cout << "[ RUN      ] second floor after " << run.frames << " frames, " << run.commands << " commands, "
              << run.seconds << " s\n";
}

// The short leg of the later routes: with the first route cleared, the player takes the gate's
// route menu to the second route (a dungeon of several generated floors) and its stairs down.
TEST_F(ScriptedRunProgram, TheScriptedPlayerTakesTheSecondRouteFromTheGateToItsSecondFloor)
{
    routesClearedBefore_ = 1;
    secondFloorOf_ = 1;
    const SampleRun run = Play(dir_.Path(), true);
    EXPECT_TRUE(run.secondFloor) << "no second floor of the second route within " << run.frames << " frames; reached floor "
                                 << run.floorReached << " after " << run.commands << " commands";
    EXPECT_EQ(run.refused, 0) << "of " << run.commands << " commands";
    std::cout << "[ RUN      ] the second route's second floor after " << run.frames << " frames, " << run.commands
              << " commands, " << run.seconds << " s\n";
}

TEST_F(ScriptedRunProgram, TheScriptedPlayerClearsTheSampleDungeonTheSameWayTwice)
{
    // Each floor start waits on the worker threads' loads for many seconds of wall time, so
    // two whole runs take minutes: ./scripts/whole-run sets KAVRA_WHOLE_RUN, CI does not.
    if (!std::getenv("KAVRA_WHOLE_RUN"))
        GTEST_SKIP() << "set KAVRA_WHOLE_RUN to play the whole sample dungeon twice";
    // KAVRA_RUN_POCKETBOOK goes on through the later routes to the title's pocketbook.
    const bool toPocketbook = std::getenv("KAVRA_RUN_POCKETBOOK") != nullptr;
    // KAVRA_RUN_FROM_ROUTE=N starts on route N's gate, the routes before it taken as cleared
    // (to try one route's balance from level 1).
    if (const char* from = std::getenv("KAVRA_RUN_FROM_ROUTE"))
        routesClearedBefore_ = std::max(0, std::atoi(from) - 1);
    // KAVRA_RUN_FROM_FLOOR=N (with the boss dungeon's route) starts it on floor N, the leader as
    // the floors before would leave it (to try one of the last halls without the roads before).
    if (const char* floor = std::getenv("KAVRA_RUN_FROM_FLOOR")) {
        const auto& starts = BossFloorStarts();
        const std::int32_t asked = std::atoi(floor);
        const auto row = std::find_if(starts.begin(), starts.end(),
                                      [&](const BossFloorStart& start) { return start.floor == asked; });
        ASSERT_NE(row, starts.end()) << "no start on floor " << floor << " of the boss dungeon";
        fromBossFloor_ = &*row;
    }
    const SampleRun first = Play(dir_.Path(), false, toPocketbook);
    // KAVRA_RUN_ONCE plays once (to try seeds and tables): the second run's checks then hold.
    TempDirectory again;
    const SampleRun second = std::getenv("KAVRA_RUN_ONCE") ? first : Play(again.Path(), false, toPocketbook);
    std::filesystem::current_path(dir_.Path());
    // The kinds met are written after any run asked for (one route's too, to try its tables).
    if (const char* report = std::getenv("KAVRA_KINDS_MET"))
        first.met.Write(report);
    if (toPocketbook) {
        std::cout << "[ RUN      ] kinds met: " << first.met.Counts() << "; never met: " << first.met.Missing() << "\n";
        std::cout << "[ RUN      ] routes lost and played again:";
        for (const RouteRun& played : first.routes)
            if (!played.cleared)
                std::cout << " dungeon " << played.dungeon << " floor " << played.floors << ";";
        std::cout << "\n";
    }

    ASSERT_TRUE(first.ended) << "no result screen within " << first.frames << " frames; floor "
                             << first.floorReached << ", " << first.turns << " turns";
    EXPECT_TRUE(first.cleared) << "the run ended on floor " << first.floorReached;
    EXPECT_TRUE(first.backHome) << "the result screen did not lead back to the home floor";
    EXPECT_GT(first.commands, first.floorReached) << "each floor took commands";
    // On the sample every command is taken; on the later routes some are not, as for a player:
    // a confused leader's step into a wall, a sleeping partner in the way.
    if (!toPocketbook) {
        EXPECT_EQ(first.refused, 0) << "of " << first.commands << " commands";
    }
    EXPECT_EQ(second.refused, first.refused);
    // From the clearing seed the player puts the first floor's sword away, and wears, declares
    // and throws what it finds through the item screen; another seed's run is only measured by
    // the checks after these (a run started on a later route may meet no field card, no junk to
    // throw, nor every kind).
    if (routesClearedBefore_ == 0 && RunSeed() == kClearingSeed) {
        EXPECT_EQ(first.routes.front().floors, 5) << "the sample dungeon's five floors";
        EXPECT_NE(first.weapon, nullptr) << "the sword was put into the container on the first floor";
        EXPECT_EQ(first.correctionAtHome, first.correctionOnFirstFloor + 4)
            << "strengthened on each of the four floors after the first, and home";
        EXPECT_GE(first.itemCommands[kScriptedRunProgramUse], 1) << "a field card declared";
        EXPECT_GE(first.itemCommands[kThrow], 1);
    }
    if (RunSeed() == kClearingSeed) {
        EXPECT_TRUE(first.woreSomething);
        EXPECT_GE(first.itemCommands[kEquip], 1);
    }
    EXPECT_EQ(second.itemCommands, first.itemCommands);
    if (toPocketbook) {
        // Then on through the later routes, five floors each, in the menu's order (and the
        // boss halls after them with KAVRA_RUN_BOSS_HALLS), to the title's pocketbook.
        const std::size_t routes = toBossHalls_ ? 7 : 6;
        // A route lost is played again before the next: the cleared plays come in the menu's order.
        EXPECT_EQ(first.routesCleared, static_cast<std::int32_t>(routes));
        std::vector<RouteRun> cleared;
        std::copy_if(first.routes.begin(), first.routes.end(), std::back_inserter(cleared),
                     [](const RouteRun& played) { return played.cleared; });
        EXPECT_EQ(cleared.size(), routes - static_cast<std::size_t>(routesClearedBefore_));
        for (std::size_t route = 0; route < cleared.size(); ++route)
            EXPECT_EQ(cleared[route].dungeon, static_cast<std::int32_t>(route) + routesClearedBefore_) << cleared[route];
        EXPECT_TRUE(first.pocketbook) << "the pocketbook did not open from the title";
        EXPECT_EQ(second.routesCleared, first.routesCleared);
        EXPECT_EQ(second.pocketbook, first.pocketbook);
        // Every kind is met on the way, acting: each character kind moved, struck or used a
        // special in the leader's sight, each card was declared to effect, each trap sprang.
        if (toBossHalls_ && routesClearedBefore_ == 0) {
            EXPECT_EQ(first.met.Missing(), "") << "kinds the player never met on the routes";
        }
        EXPECT_EQ(second.met.characters, first.met.characters);
        EXPECT_EQ(second.met.cardsDeclared, first.met.cardsDeclared);
        EXPECT_EQ(second.met.trapsSprung, first.met.trapsSprung);
        EXPECT_EQ(second.met.charactersSeen, first.met.charactersSeen);
        EXPECT_EQ(second.met.cardsSeen, first.met.cardsSeen);
        EXPECT_EQ(second.met.trapsFound, first.met.trapsFound);
    }
    EXPECT_EQ(second.correctionAtHome, first.correctionAtHome);
    EXPECT_EQ(second.routes, first.routes) << "each run's floors, turns and commands";
    EXPECT_EQ(second.turns, first.turns);
    EXPECT_EQ(second.frames, first.frames) << "in lock step the same keys take the same frames";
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
              << " frames, " << first.commands << " commands, " << first.seconds << " s a run; equipped "
              << first.itemCommands[kEquip] << ", drank " << first.itemCommands[kDrink] << ", declared "
              << first.itemCommands[kScriptedRunProgramUse] << ", threw " << first.itemCommands[kThrow] << ", put away "
              << first.itemCommands[kPutInto] << "\n";
}

} // namespace
