/*
 * Runs the turn loop on small floors drawn as text and checks positions, gauges, queued actions,
 * deaths and ending codes. A typical test builds a floor, installs input, decide, move or attack
 * callbacks on the actors' controllers, then runs frames until a turn number or an ending is
 * reached. The callbacks are called from inside the loop, and what they push, flag or report
 * drives the rest of that turn. They capture test locals by reference, so those locals must live
 * as long as frames run. A few tests skip the frames and hand deaths straight to the turn manager,
 * and the crowd tests watch the loop from an extra frame part.
 */
#include "support/FixedMapCamera.h"
#include "support/TurnFloor.h"

#include "game/actions/items/ItemActionFloor.h"

#include "app/LuaHelpers.h"
#include "app/ScriptArgument.h"
#include "app/ScriptManager.h"

#include <lua.hpp>

#include "game/actions/ActAction.h"
#include "game/actions/ActionMakers.h"
#include "game/actions/CCmdAction.h"
#include "game/actions/items/CBlowOutAction.h"
#include "game/actions/items/CDropItemAction.h"
#include "game/actions/items/CWarpAction.h"
#include "game/commands/CCmdWait.h"
#include "game/turnactions/CDetonateAction.h"
#include "game/turnactions/CSpawnEnemyAction.h"
#include "game/turns/CDemiseAction.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/ITurnRunHost.h"
#include "game/actors/RouteSearch.h"

#include <gtest/gtest.h>

namespace {

// Directions as Step takes them: 2 raises a cell's x and 6 lowers it.
constexpr std::int32_t kEast = 2, kWest = 6;
// Entered in items.FloorCategories to make a floor object count as a trap; an 'i' left without it
// is stepped on as an ordinary item.
constexpr std::int32_t kTrapCategory = 10;

// An action that plays for a few frames and does nothing else.
class Pause : public ActAction {
public:
    // Counts updates, not seconds: Pause(3) answers false, false, true. A count of 1 or less
    // finishes on the first update.
    explicit Pause(std::int32_t frames) : frames_(frames) {}
    bool Prepare() override { return true; }
    bool Update(float) override { return --frames_ <= 0; }

private:
    std::int32_t frames_;
};

using TurnManagerTest = TurnFloor;

// Each side has two actions in the one turn. The leader is asked for both before the enemy moves,
// so state 1 shows up twice before state 3 in the trace; the closing 0, 1 leads into the next
// turn, where the input declines and the run stops.
TEST_F(TurnManagerTest, QuickLeaderAndQuickEnemyTakeTheStatesInOrderAndWalkTogether)
{
    Build({
        "HHHHHHHHHHH",
        "H@.......eH",
        "HHHHHHHHHHH",
    });
    CActor& leader = Actor('@');
    CActor& enemy = Actor('e');
    // Quick raises the turn's gain to 200 while an action costs 100, which is what gives two
    // actions per turn: 200 - 100 - 100 leaves 0, and the next gain brings it back to 200.
    leader.AddCondition(Quick, 50);
    enemy.AddCondition(Quick, 50);
    std::vector<std::size_t> queuedAtInput, queuedAfterEnemyStep;
    // Returning true means the leader has acted, even if nothing was pushed; false leaves the turn
    // open and the input is asked again in a later frame.
    Control(leader).input = [&](CActor& self) {
        if (turns.GetTurnNumber() > 0)
            return false; // the player waits at the next turn
        // Read before Step, so the count leaves out the walk about to be pushed.
        queuedAtInput.push_back(actions.QueuedCount());
        Step(self, kEast);
        return true;
    };
    // The answer picks the callback: 0 leads to move, 1 to attack, and 2 to neither.
    Control(enemy).decide = [](CActor&) { return 0; };
    Control(enemy).move = [&](CActor& self) {
        Step(self, kWest);
        // Read after Step, so the enemy's own walk is included.
        queuedAfterEnemyStep.push_back(actions.QueuedCount());
    };
    std::vector<std::int32_t> trace;
    // The turn manager writes through this pointer while frames run, so the vector has to outlive
    // the run below.
    turns.TraceStates(&trace);
    ASSERT_TRUE(RunToTurn(1));

    EXPECT_EQ(trace, (std::vector<std::int32_t>{1, 2, 1, 3, 4, 5, 0, 1}));
    // The first walk played alone; the second waited in the queue for the enemy's steps,
    // which merged into one walk beside it.
    EXPECT_EQ(queuedAtInput, (std::vector<std::size_t>{0, 0}));
    // The leader's second walk and the enemy's walk make 2. Had the enemy's second step become an
    // action of its own, the second entry would be 3.
    EXPECT_EQ(queuedAfterEnemyStep, (std::vector<std::size_t>{2, 2}));
    // Two steps each: the leader goes from x 1 to 3, the enemy from 9 to 7.
    EXPECT_EQ(leader.cell.x, 3);
    EXPECT_EQ(enemy.cell.x, 7);
    // Both spent their two actions: the new turn's gain is all they hold.
    EXPECT_EQ(leader.gauge, 200);
    EXPECT_EQ(enemy.gauge, 200);
}

// A concurrent action does not hold up the turns, so turn ends pass while it runs. Freeing retired
// objects at those ends has to wait all the same, because the action may still hold a pointer to
// one.
TEST_F(TurnManagerTest, AnObjectRetiredBesideAConcurrentActionIsFreedOnlyOnceNoneRuns)
{
    Build({
        "HHHHHH",
        "H@..eH",
        "HHHHHH",
    });
    Control(Actor('@')).input = [](CActor&) { return true; }; // waits
    ASSERT_TRUE(actions.PushConcurrentAction(new Pause(120))); // say, an item still landing
    objects.Retire(&Actor('e'));
    // Waiting turns take about a frame each, so turn 3 comes long before the 120 updates of the
    // pause are used up.
    ASSERT_TRUE(game.RunUntil([&] { return turns.GetTurnNumber() >= 3; }));
    EXPECT_EQ(objects.RetiredCount(), 1) << "freed while the action may still move it";
    // The object must go once the action is over; a count that stayed at 1 would mean the
    // postponed freeing was forgotten.
    ASSERT_TRUE(game.RunUntil([&] { return actions.ConcurrentCount() == 0 && objects.RetiredCount() == 0; }));
}

// Guards the pacing of empty turns: with no action to wait for, a loop that ran on within one
// update would race through turns without a frame being shown.
TEST_F(TurnManagerTest, ATurnWithNothingToPlayStillTakesAFrame)
{
    Build({
        "HHHHHH",
        "H@..eH",
        "HHHHHH",
    });
    CActor& enemy = Actor('e');
    Control(Actor('@')).input = [](CActor&) { return true; }; // waits a turn, posting nothing
    Control(enemy).decide = [](CActor&) { return 1; };        // acts, posting nothing
    // A slow enemy gains less per turn than an action costs, so in some turns it may not act. The
    // gauge check below makes sure it is not charged for an action it cannot pay for.
    enemy.AddCondition(Slow, 50);
    ASSERT_TRUE(game.Run(9));
    // Nine frames bring the number from 0 to 8; turns running on inside a frame would push it far
    // higher.
    EXPECT_EQ(turns.GetTurnNumber(), 8);
    EXPECT_GE(enemy.gauge, 0);
    // One entry for each of the eight turns passed, so the empty turns went through this step too.
    EXPECT_EQ(dungeon.enemyPops.size(), 8u);
}

// Both enemies choose to attack and both begin an action, but only the busy one's callback pushes
// something. The end of an action is tied to that, not to the choice.
TEST_F(TurnManagerTest, OnlyActorsWhoseAttackPostedSomethingEndAnAction)
{
    Build({
        "HHHHHHH",
        "H@.e.eH",
        "HHHHHHH",
    });
    // The index follows the drawing from left to right: 0 is the enemy at x 3, 1 the one at x 5.
    CActor& idle = Actor('e', 0);
    CActor& busy = Actor('e', 1);
    Control(Actor('@')).input = [](CActor&) { return true; };
    for (CActor* enemy : {&idle, &busy})
        Control(*enemy).decide = [](CActor&) { return 1; };
    Control(busy).attack = [&](CActor&) { actions.PushAction(new Pause(1)); };
    ASSERT_TRUE(RunToTurn(1));
    EXPECT_GT(Control(idle).actionsBegun, 0);
    EXPECT_EQ(Control(idle).actionsEnded, 0) << "its attack posted nothing";
    EXPECT_GT(Control(busy).actionsEnded, 0);
    // Equal counts rule out both a missing end and a doubled one.
    EXPECT_EQ(Control(busy).actionsEnded, Control(busy).actionsBegun);
}

// An action out of the player's sight is carried out at once and queues nothing; the actor
// whose turn pushed it has acted all the same and ends its action once. One row per action
// whose unseen form is carried out at once, each pushed by an enemy's attack on a real item
// floor, seen and unseen.
struct AtOnceStage {
    TurnRig& rig;
    CActor& attacker;
    // May be destroyed by the time done runs. The detonation and death rows therefore look at who
    // occupies cell (6, 1) and leave this reference alone.
    CActor& victim;
    IItemImpl* item; // registered, held by nobody
    // Carries its work out at once when its actor's cell is unseen, else shows a short list.
    struct UnseenAtOnce {
        // Set by the builtList row just before its push; the other rows do not use the builder and
        // leave both pointers null.
        CDungeonMap* map = nullptr;
        CActor* actor = nullptr;
        bool done = false;
        bool Build(CCommandController& commands, std::intptr_t)
        {
            // Set ahead of the sight test, so the work counts as done in both forms and only the
            // showing differs.
            done = true;
            // Answering false means there is no command list to play, which is what keeps the
            // queue empty in the unseen form.
            if (!map->IsTileVisible(actor, actor->cell))
                return false;
            commands.AddCommand(new CCmdWait(true, 0.1f));
            return true;
        }
    } builder;
};

struct AtOnceCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores: "walk" yields walkSeen and walkUnseen.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; whatever a row needs
    // has to come through the stage.
    void (*push)(AtOnceStage&);
    /// Whether the action's work was done.
    bool (*done)(AtOnceStage&);
};

// The coordinates belong to the floor drawn in the test below: attacker at (5, 1), victim at (6,
// 1), free cells at x 2 to 4 and 7 to 10. Moving an actor there means changing the rows here. Each
// done check reads a lasting result, not the queue, so it holds for the seen and the unseen form
// alike.
const AtOnceCase kAtOnceCases[] = {
    {"attack",
     [](AtOnceStage& s) {
         s.rig.makers.attack(&s.attacker, &s.victim, s.attacker.GetBehaviour()->GetAttack(0), false);
     },
     [](AtOnceStage& s) { return s.victim.status.hp < 999; }},
    {"walk", [](AtOnceStage& s) { s.rig.actions.PushAction(new CCellMoveAction(&s.attacker, {4, 1})); },
     [](AtOnceStage& s) { return s.attacker.cell == GridPoint{4, 1}; }},
    {"warp", [](AtOnceStage& s) { s.rig.actions.PushAction(new CWarpAction(&s.attacker, {10, 1})); },
     [](AtOnceStage& s) { return s.attacker.cell == GridPoint{10, 1}; }},
    {"blowOut",
     [](AtOnceStage& s) {
         // The attacker stands west of the victim, so being blown away takes the victim to an x
         // above 6.
         s.rig.actions.PushAction(new CBlowOutAction(&s.attacker, s.attacker.cell, {&s.victim}, false));
     },
     [](AtOnceStage& s) { return s.victim.cell.x > 6; }},
    {"detonation",
     [](AtOnceStage& s) {
         s.rig.actions.PushAction(new CDetonateAction(&s.attacker, s.victim.cell, 0, 7, nullptr, nullptr));
     },
     [](AtOnceStage& s) { // the blast may have killed the victim and the floor freed it
         const auto* there = static_cast<const CActor*>(s.rig.map.GetCell(6, 1)->Occupant(kGameObjActor));
         return !there || there->status.hp < 999;
     }},
    {"drop", [](AtOnceStage& s) { s.rig.actions.PushAction(new CDropItemAction({8, 1}, s.item, 0, s.attacker.run)); },
     [](AtOnceStage& s) { return s.item->GetHolderKind() == eItemHolder::Floor; }},
    {"spawn", [](AtOnceStage& s) { s.rig.actions.PushAction(new CSpawnEnemyAction(9, 1, 3, {9, 1}, nullptr)); },
     [](AtOnceStage& s) { return s.rig.map.GetCell(9, 1)->Occupant(kGameObjActor) != nullptr; }},
    {"revival",
     [](AtOnceStage& s) {
         // Emptied first, so that hit points above 0 afterwards can only come from the revival.
         s.victim.SetHp(0);
         s.rig.makers.revive(&s.victim, nullptr, 0, 0.0f);
     },
     [](AtOnceStage& s) { return s.victim.status.hp > 0; }},
    {"levelChange", [](AtOnceStage& s) { s.rig.makers.levelUp(&s.attacker, 1); },
     [](AtOnceStage& s) { return !TurnRig::Control(s.attacker).levelsSet.empty(); }},
    {"death",
     [](AtOnceStage& s) {
         DeadInfo death;
         death.victim = &s.victim;
         // Taken from the map so that the flag agrees with the camera: 1 in the seen run, 0 in the
         // unseen one.
         death.visible = s.rig.map.IsTileVisible(&s.victim, s.victim.cell) ? 1 : 0;
         s.victim.SetHp(0);
         s.rig.actions.PushAction(new CDemiseAction({death}, nullptr, &s.rig.actions));
     },
     [](AtOnceStage& s) { return s.rig.map.GetCell(6, 1)->Occupant(kGameObjActor) == nullptr; }},
    {"builtList",
     [](AtOnceStage& s) {
         // The action is given the address of the stage's builder, so the stage must stay alive
         // until the turn has been played.
         s.builder.map = &s.rig.map;
         s.builder.actor = &s.attacker;
         s.rig.actions.PushAction(
             new CCmdAction<AtOnceStage::UnseenAtOnce>(&s.builder, &AtOnceStage::UnseenAtOnce::Build, 0, true));
     },
     [](AtOnceStage& s) { return s.builder.done; }},
};

class SeenOrUnseenFightTest : public ItemActionFloor,
                              public ::testing::WithParamInterface<std::tuple<AtOnceCase, bool>> {};

// The attacker's one attack pushes the row's action. Seen, it sits in the queue and is played over
// frames; unseen, its work is over before the push returns. The begin and end counts must be the
// same either way, so an empty queue alone must not be taken as "the actor did nothing".
TEST_P(SeenOrUnseenFightTest, TheActorEndsItsActionOnce)
{
    const auto& [c, seen] = GetParam();
    Build({
        "HHHHHHHHHHHH",
        "H@...ee....H",
        "HHHHHHHHHHHH",
    });
    rig->map.SetDescription(&rig->description);
    // A miss would leave the victim at 999 hit points and make the attack row look as if it had
    // not been carried out.
    rig->description.Floor.EnableMiss = false;
    FixedMapCamera camera;
    // A rectangle far beyond this 12 by 3 floor leaves its cells out of view; otherwise the camera
    // keeps the rectangle it was made with, which shows them.
    if (!seen)
        camera.rect = {100000, 100000, 101300, 100500};
    rig->map.SetCameraView(&camera);
    AtOnceStage stage{*rig, Actor('e', 0), Actor('e', 1), registry->CreateItem(Other, 0), {}};
    CActor& attacker = stage.attacker;
    CActor& victim = stage.victim;
    // Current and maximum hit points are set together, and any damage then shows as a value below
    // 999.
    victim.status.hp = victim.status.maxHpBase = 999;
    TurnRig::Control(Actor('@')).input = [](CActor&) { return true; };
    TurnRig::Control(victim).decide = [](CActor&) { return 0; };
    std::int32_t attacks = 0;
    // One attack, then it neither attacks nor walks (it begins no other action).
    TurnRig::Control(attacker).decide = [&](CActor&) { return attacks == 0 ? 1 : 2; };
    std::size_t queued = 0;
    TurnRig::Control(attacker).attack = [&](CActor&) {
        ++attacks;
        c.push(stage);
        // Read straight after the push, before a frame can start or finish the action.
        queued = rig->actions.QueuedCount();
    };
    ASSERT_TRUE(rig->RunToTurn(1));
    EXPECT_EQ(queued, seen ? 1u : 0u) << "only the seen action is queued to be shown";
    EXPECT_TRUE(c.done(stage)) << "the action was carried out";
    EXPECT_EQ(TurnRig::Control(attacker).actionsBegun, 1);
    // In the unseen form nothing is left to play, yet the end must still come, and only once.
    EXPECT_EQ(TurnRig::Control(attacker).actionsEnded, 1);
    // The camera is a local whose address the map was given, so it is taken off before it goes out
    // of scope.
    rig->map.SetCameraView(nullptr);
}

// Eleven rows times two sights give 22 tests; the bool is true for seen.
INSTANTIATE_TEST_SUITE_P(Sight, SeenOrUnseenFightTest,
                         ::testing::Combine(::testing::ValuesIn(kAtOnceCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<SeenOrUnseenFightTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Seen" : "Unseen");
                         });

// Pairs a flag raised while the player is being asked with the ending code the floor must then
// report.
struct EndingCase {
    std::uint32_t flag;
    std::int32_t ending;
};

class TurnEndingTest : public TurnFloor, public ::testing::WithParamInterface<EndingCase> {};

// The third input raises the flag and also answers true, as if the leader had acted. The flag has
// to win: the floor ends before the action is charged.
TEST_P(TurnEndingTest, SuspendOrGiveUpDuringInputEndsTheFloorWithoutSpendingTheAction)
{
    Build({
        "HHHH",
        "H@.H",
        "HHHH",
    });
    CActor& leader = Actor('@');
    std::int32_t asked = 0;
    Control(leader).input = [&](CActor&) {
        if (++asked < 3)
            return false; // the player thinks for two frames
        dungeon.flags |= GetParam().flag;
        return true;
    };
    ASSERT_TRUE(game.RunUntil([&] { return !endings.empty(); }));
    EXPECT_EQ(endings.front(), GetParam().ending);
    // One turn's gain, untouched; a charged action would have left 0.
    EXPECT_EQ(leader.gauge, 100);
    // Two refusals and one answer. A fourth question would mean the flag was not looked at right
    // after the input.
    EXPECT_EQ(asked, 3);
}

INSTANTIATE_TEST_SUITE_P(Flags, TurnEndingTest, ::testing::Values(EndingCase{kSuspend, 4}, EndingCase{kGiveUp, 5}));

// Leader and enemy walk in the same turn, and the leader's arrival is handled first. Its trap
// raises the next-floor flag, which must cut off the arrivals still to come.
TEST_F(TurnManagerTest, ATrapToTheNextFloorEndsItBeforeTheOtherActorsArrive)
{
    Build(
        {
            "HHHHHHHH",
            "H@....eH",
            "HHHHHHHH",
        },
        {
            "        ",
            "  i  LL ",
            "        ",
        });
    CActor& leader = Actor('@');
    CActor& enemy = Actor('e');
    IGameObj* trap = floor.Object('i');
    // The enemy walks from one landform onto another: leaving is its arrival check, entering
    // its landform check.
    auto* ahead = static_cast<FakeFloorObject*>(floor.Objects('L').at(0));
    // The object rows put landforms at x 5 and 6, taken from left to right: this one lies beneath
    // the enemy's start, the other on the cell it walks to.
    auto* under = static_cast<FakeFloorObject*>(floor.Objects('L').at(1));
    items.FloorCategories[trap] = kTrapCategory;
    // Raises the flag from within the arrival handling, the very moment the loop has to notice it.
    dungeon.onTrap = [&](IGameObj*, CActor&) { dungeon.flags |= kNextFloor; };
    Control(leader).input = [&](CActor& self) {
        Step(self, kEast);
        return true;
    };
    Control(enemy).move = [&](CActor& self) { Step(self, kWest); };
    ASSERT_TRUE(game.RunUntil([&] { return !endings.empty(); }));

    EXPECT_EQ(endings.front(), 2);
    ASSERT_EQ(dungeon.traps.size(), 1u);
    EXPECT_EQ(dungeon.traps[0].second, &leader);
    // The enemy did walk, from 6 to 5, so the empty landform lists below mean its arrival was
    // skipped and not that it stood still.
    EXPECT_EQ(enemy.cell.x, 5);
    EXPECT_TRUE(ahead->Entered.empty());
    EXPECT_TRUE(under->Left.empty());
    EXPECT_EQ(Control(leader).actionsEnded, 1); // the acted phase ran before the trap
}

// No frame runs here: hit points and the list of deaths must be right as soon as AddDeadInfo
// returns. A second entry for the same victim would make it die twice.
TEST_F(TurnManagerTest, TwoKillingHitsQueueOneDeathAndTheHpDropsAtOnce)
{
    Build({
        "HHHHHH",
        "H@.e.H",
        "HHHHHH",
    });
    CActor& leader = Actor('@');
    CActor& enemy = Actor('e');
    DeadInfo first;
    first.victim = &enemy;
    first.killer = &leader;
    first.time = 0.2f;
    DeadInfo second = first;
    // Time and cause differ from the first hit, so the entry that is kept can be told apart: 0.2
    // means the first one won.
    second.time = 0.5f;
    second.causeKind = 9;
    turns.AddDeadInfo(first);
    EXPECT_EQ(enemy.status.hp, 0);
    turns.AddDeadInfo(second);
    ASSERT_EQ(turns.Resolver().Deaths().size(), 1u);
    EXPECT_FLOAT_EQ(turns.Resolver().Deaths()[0].time, 0.2f);
}

// Both cases run on one floor with the same enemy, so the second starts from what the first left
// behind, including the turn number.
TEST_F(TurnManagerTest, ADeathThatIsUndoneQueuesNoDemise)
{
    struct Case {
        bool dummy; // a Dummy amulet, else the condition Revival
        const char* told;
    };
    for (const Case& c : {Case{true, "すりかえておいたのさ！"}, Case{false, "Impは、復活した。"}}) {
        SCOPED_TRACE(c.told);
        // Drops the previous case's lines, since the log is compared as a whole below.
        log.lines.clear();
        // No leader yet means this is the first pass; later passes keep the floor and its actors.
        if (floor.Objects('@').empty()) {
            Build({
                "HHHHHH",
                "H@.e.H",
                "HHHHHH",
            });
        }
        CActor& leader = Actor('@');
        CActor& enemy = Actor('e');
        if (c.dummy) {
            FakeActorItem amulet;
            amulet.category = kItemAmulet;
            amulet.holder = &enemy;
            amulet.abilities = {{42, 1}};
            enemy.EquipAmulet(items.Make(amulet));
            ASSERT_NE(enemy.GetAmulet(), nullptr);
        } else {
            enemy.AddCondition(Revival, -1);
            ASSERT_TRUE(enemy.conditions.IsActive(Revival));
        }
        // The number runs on between the cases, so the target is counted from here and not from 0.
        const std::int32_t from = turns.GetTurnNumber();
        bool struck = false;
        // Holds references to this pass's locals; the next pass installs its own input before it
        // runs any frame.
        Control(leader).input = [&](CActor&) {
            if (struck)
                return false;
            struck = true;
            DeadInfo death;
            death.victim = &enemy;
            death.killer = &leader;
            death.visible = 1;
            turns.AddDeadInfo(death);
            return true;
        };
        ASSERT_TRUE(RunToTurn(from + 1));
        EXPECT_FALSE(enemy.IsRetired());
        // The report had set the hit points to 0, so a full count shows they were restored and not
        // merely spared.
        EXPECT_EQ(enemy.status.hp, enemy.status.GetMaxHp());
        EXPECT_TRUE(host.Retired.empty());
        EXPECT_EQ(Lines(), (std::vector<std::string>{c.told}));
        if (c.dummy) {
            // The amulet is used up by saving its wearer. Were it still worn, it could also answer
            // for the next case, which is meant to test the condition alone.
            EXPECT_EQ(enemy.GetAmulet(), nullptr);
        }
    }
}

// The leader kills the ordinary enemy first and the extra boss a turn later. The goal is asked
// after both kills, but the list it gets names a victim only for the boss.
TEST_F(TurnManagerTest, OnABossFloorTheGoalScriptHearsOfExtraBossKillsOnly)
{
    Build({
        "HHHHHHH",
        "H@.eeeH",
        "HHHHHHH",
    });
    dungeon.bossFloor = true;
    CActor& leader = Actor('@');
    CActor& boss = Actor('e', 0);
    CActor& imp = Actor('e', 1);
    // The race bit alone sets the boss apart; otherwise it is drawn and built like the other
    // enemies.
    boss.status.raceBits |= 1u << kRaceExtraBoss;
    std::vector<CActor*> victims{&imp, &boss};
    Control(leader).input = [&](CActor&) {
        if (victims.empty())
            return false;
        DeadInfo death;
        death.victim = victims.front();
        death.killer = &leader;
        death.visible = 1;
        turns.AddDeadInfo(death);
        // One victim per input, so the two deaths fall into separate turns and give separate goal
        // calls.
        victims.erase(victims.begin());
        return true;
    };
    // Clears the game only on a list with entries, so an early clear after the imp's death would
    // show as a missing second call.
    dungeon.onGoal = [&](const std::vector<std::int32_t>& values) {
        if (!values.empty())
            dungeon.flags |= kGameClear;
    };
    ASSERT_TRUE(game.RunUntil([&] { return !endings.empty(); }));
    ASSERT_EQ(dungeon.goalCalls.size(), 2u);
    EXPECT_TRUE(dungeon.goalCalls[0].empty());
    // Victim first, then killer, both by id.
    EXPECT_EQ(dungeon.goalCalls[1], (std::vector<std::int32_t>{boss.GetId(), leader.GetId()}));
    EXPECT_EQ(endings.front(), 1); // GameClear
}

// The run's goal call under protection: a floor script that fails is reported and the floor
// goes on.
class ScriptedGoalHost : public RecordingTurnRunHost {
public:
    // Borrows the coroutine: the caller creates it, releases it and keeps it alive while goal
    // calls can come.
    explicit ScriptedGoalHost(CoroutineHandle* coroutine) : coroutine_(coroutine) {}
    void CallIsAchievedGoal(const std::vector<std::int32_t>& values) override
    {
        std::vector<ScriptArgument> arguments;
        for (std::int32_t value : values)
            arguments.push_back(ScriptArgument::Integer(value));
        // The leading :: is needed; without it the name would find this member function and not
        // the free function that runs the script.
        answered.push_back(::CallIsAchievedGoal(coroutine_, arguments));
    }
    // One entry per goal call, false where the script failed.
    std::vector<bool> answered;

private:
    CoroutineHandle* coroutine_;
};

// Runs a second turn manager whose host calls a real Lua function that raises an error. The error
// must end as a false answer, neither ending the floor nor stopping the turns.
TEST_F(TurnManagerTest, AFailingGoalScriptIsReportedAndTheFloorGoesOn)
{
    ScriptManager scripts;
    ASSERT_TRUE(scripts.Init());
    // Loading only defines the function, so 0 is expected here; the error comes when the goal call
    // runs it.
    ASSERT_EQ(luaL_dostring(scripts.GetState(), "function isAchievedGoal(...) error('broken floor script') end"), 0);
    CoroutineHandle* coroutine = scripts.CreateCoroutine();
    ScriptedGoalHost goal(coroutine);
    goal.bossFloor = true;
    // The actors reach the host and the turn manager through these shared pointers, so both are
    // switched before the floor is built and its actors begin to use them.
    objects.ActorKind().run.dungeon = &goal;
    TurnManager bossTurns{actions, objects, goal, game.GetVirtualKey()};
    objects.ActorKind().run.turns = &bossTurns;
    ASSERT_TRUE(floor.Build({
        "HHHHH",
        "H@.eH",
        "HHHHH",
    }));
    bossTurns.Initialize(false, 0);
    CActor& leader = Actor('@');
    CActor& boss = Actor('e');
    boss.status.raceBits |= 1u << kRaceExtraBoss;
    Control(leader).input = [&](CActor&) {
        if (bossTurns.GetTurnNumber() > 1)
            return false;
        // A kill in turn 0 only. Turn 1 passes without one, to show that the floor goes on after
        // the failed call.
        if (bossTurns.GetTurnNumber() == 0) {
            DeadInfo death;
            death.victim = &boss;
            death.killer = &leader;
            bossTurns.AddDeadInfo(death);
        }
        return true;
    };
    std::int32_t result = -1;
    // Updates this manager directly and stops at turn 2, at an ending (a result of 0 or more) or
    // after 200 frames, so a stuck turn fails the checks instead of hanging.
    for (int frame = 0; frame < 200 && result < 0 && bossTurns.GetTurnNumber() < 2; ++frame)
        result = bossTurns.Update(kDt);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(bossTurns.GetTurnNumber(), 2);
    EXPECT_EQ(goal.answered, (std::vector<bool>{false}));
    // goal and bossTurns are locals, so the shared pointers go back to the fixture's own objects
    // before those two are destroyed.
    objects.ActorKind().run.turns = &turns;
    objects.ActorKind().run.dungeon = &dungeon;
    scripts.ReleaseCoroutine(coroutine);
}

// Stepping onto an item belongs to the walk, not to standing there. After one real step the leader
// rests on the same cell for several turns, some without an action, and no second message may
// come.
TEST_F(TurnManagerTest, ALeaderThatDoesNotActDoesNotStepOnItsItemAgain)
{
    Build({
        "HHHHHH",
        "H@...H",
        "HHHHHH",
    },
    {
        "      ",
        "  i   ",
        "      ",
    });
    CActor& leader = Actor('@');
    Control(leader).input = [&](CActor& self) {
        Step(self, kEast);
        return true;
    };
    ASSERT_TRUE(RunToTurn(1));
    // The leader walked onto the item and picked it up.
    const std::size_t stepsOn = host.Messages.size();
    ASSERT_EQ(stepsOn, 1u);
    // Now the leader is slow: in the turns it holds no action it must not step on again.
    leader.AddCondition(Slow, 50);
    Control(leader).input = [&](CActor&) { return true; };
    ASSERT_TRUE(RunToTurn(4));
    // A walk mark left over from the first turn would be true here and would set off the item once
    // more.
    EXPECT_FALSE(turns.LeaderWalked());
    EXPECT_EQ(host.Messages.size(), stepsOn);
}

// The enemy starts on the trap at x 4 and is told to step west, but Bind holds it there. Without
// an arrival the trap beneath it must stay quiet.
TEST_F(TurnManagerTest, ABoundActorThatCannotWalkIsNotCaughtByItsTrapAgain)
{
    Build({
        "HHHHHH",
        "H@..eH",
        "HHHHHH",
    },
    {
        "      ",
        "    i ",
        "      ",
    });
    CActor& enemy = Actor('e');
    items.FloorCategories[floor.Object('i')] = kTrapCategory;
    enemy.AddCondition(Bind, 20);
    ASSERT_TRUE(enemy.IsBound());
    Control(Actor('@')).input = [](CActor&) { return true; };
    Control(enemy).move = [&](CActor& self) { Step(self, kWest); };
    ASSERT_TRUE(RunToTurn(3));
    EXPECT_EQ(enemy.cell.x, 4);
    EXPECT_TRUE(dungeon.traps.empty());
}

// The first enemy's attack reports its own death and that of the next in line while the loop is
// going through the actors. The loop must pass over the dead second one and still reach the third.
TEST_F(TurnManagerTest, WhenTheActingActorDiesTheScanGoesOnWithTheOneAfterIt)
{
    Build({
        "HHHHHHH",
        "H@.eeeH",
        "HHHHHHH",
    });
    CActor& leader = Actor('@');
    CActor& first = Actor('e', 0);
    CActor& second = Actor('e', 1);
    CActor& third = Actor('e', 2);
    Control(leader).input = [&](CActor&) { return turns.GetTurnNumber() == 0; };
    std::vector<CActor*> acted;
    auto acts = [&](CActor& self) {
        acted.push_back(&self);
        if (&self == &first) {
            // It blows itself up, taking the actor after it along.
            for (CActor* victim : {&first, &second}) {
                DeadInfo death;
                death.victim = victim;
                death.visible = 0;
                turns.AddDeadInfo(death);
            }
            // Gives the dying actor's attack something to play, so the loop has to wait for it and
            // then find its place again.
            actions.PushAction(new Pause(3));
        }
    };
    for (CActor* enemy : {&first, &second, &third}) {
        Control(*enemy).decide = [](CActor&) { return 1; };
        Control(*enemy).attack = acts;
    }
    // Noted beforehand, because the references to both actors are no longer valid once the turn
    // has ended.
    const std::int32_t firstId = first.GetId(), secondId = second.GetId();
    ASSERT_TRUE(RunToTurn(1));
    // Compares addresses only; the first enemy is already destroyed and must not be read through
    // its pointer.
    EXPECT_EQ(acted, (std::vector<CActor*>{&first, &third}));
    // Both are gone from the floor (destroyed at the turn's end).
    EXPECT_EQ(objects.FindById(firstId), nullptr);
    EXPECT_EQ(objects.FindById(secondId), nullptr);
}

// A room packed with enemies on their own controllers, the leader in its corner.
std::vector<std::string> CrowdedRoom(std::int32_t width, std::int32_t height)
{
    // Two extra rows and columns make the walls. For 30 by 16 that is 18 rows of 32 characters,
    // and the 480 inner cells less the leader and three gaps leave 476 enemies.
    std::vector<std::string> rows(static_cast<std::size_t>(height + 2), "H" + std::string(static_cast<std::size_t>(width), 'e') + "H");
    rows.front() = rows.back() = std::string(static_cast<std::size_t>(width + 2), 'H');
    rows[1][1] = '@';
    rows[1][2] = rows[2][1] = rows[2][2] = '.'; // room for the first steps
    return rows;
}

TEST(TurnManagerCrowdTest, ACrowdChoosesItsMovesOverSeveralFramesAndWalksInOneBatch)
{
    TurnRig rig(true);
    ASSERT_TRUE(rig.BuildFloor(CrowdedRoom(30, 16)));
    rig.Control(rig.Actor('@')).input = [&](CActor&) { return rig.turns.GetTurnNumber() == 0; };
    const auto crowd = static_cast<std::int32_t>(rig.floor.Objects('e').size());
    // More than two frames' worth of choices, so the crowd cannot be done in fewer than three
    // frames.
    ASSERT_GT(crowd, 2 * TurnManager::kMoveChoicesPerFrame);
    // Each frame that ends while the crowd is still choosing (its walks queued, none playing).
    std::vector<std::size_t> queuedAtChoosingFrames;
    bool choosing = false;
    // Looks at the loop once per frame from outside; nothing in the turn itself depends on it.
    rig.game.Frame().AddPart("watch", [&](float) {
        choosing = rig.turns.GetState() == TurnManager::kMoves && rig.actions.BatchCount() == 0;
        if (choosing)
            queuedAtChoosingFrames.push_back(rig.actions.QueuedCount());
    });
    ASSERT_TRUE(rig.RunToTurn(1));
    ASSERT_TRUE(rig.endings.empty());

    ASSERT_GE(queuedAtChoosingFrames.size(), 2u) << "the choices took one frame";
    std::size_t before = 0;
    for (const std::size_t queued : queuedAtChoosingFrames) {
        // The difference is the number of walks added in one frame. Both values are unsigned, so a
        // shrinking queue would wrap round to a huge number and fail as well.
        EXPECT_LE(queued - before, static_cast<std::size_t>(TurnManager::kMoveChoicesPerFrame));
        before = queued;
    }
    // Every enemy spent its action in the turn (the new turn has begun: its gain is all each
    // holds): each chose once, whichever frame it chose in.
    for (const IGameObj* enemy : rig.floor.Objects('e'))
        EXPECT_EQ(enemy->gauge, enemy->gaugeUnit) << "one turn's gain left: it spent the one before";
    EXPECT_EQ(rig.CheckInvariants(), "");
}

// Limits the work by cells searched and not by enemies: the crowd is small enough for one frame by
// count, yet must be spread because each route is costly.
TEST(TurnManagerCrowdTest, AFrameBeginsNoMoreRouteSearchingThanItsShareWhateverTheCrowdsSize)
{
    // Fewer enemies than one frame's choices, each searching a route to the far corner behind
    // a wall whose gap lies at the other end: each search covers the hall's lower half first.
    // The searching, not the count, spreads the choices over frames.
    const std::int32_t width = 60, height = 40, wallRow = 12;
    std::vector<std::string> rows(static_cast<std::size_t>(height + 2), "H" + std::string(static_cast<std::size_t>(width), '.') + "H");
    rows.front() = rows.back() = std::string(static_cast<std::size_t>(width + 2), 'H');
    // The wall fills x 1 to 59 and leaves x 60 open, while the enemies stand at x 1 to 30 below
    // it.
    rows[static_cast<std::size_t>(wallRow)] = "H" + std::string(static_cast<std::size_t>(width - 1), 'H') + ".H";
    // Thirty columns by three rows: 90 enemies.
    for (std::int32_t x = 1; x <= 30; ++x)
        for (std::int32_t y = height - 2; y <= height; ++y)
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 'e';
    rows[1][1] = '@';
    TurnRig rig;
    ASSERT_TRUE(rig.BuildFloor(rows));
    rig.Control(rig.Actor('@')).input = [&](CActor&) { return rig.turns.GetTurnNumber() == 0; };
    ASSERT_LT(static_cast<std::int32_t>(rig.floor.Objects('e').size()), TurnManager::kMoveChoicesPerFrame);
    CCell* corner = rig.map.GetCell(1, 2);
    for (IGameObj* enemy : rig.floor.Objects('e')) {
        rig.Control(*static_cast<CActor*>(enemy)).decide = [](CActor&) { return 0; };
        rig.Control(*static_cast<CActor*>(enemy)).move = [&](CActor& self) {
            // The route found is thrown away and no step is pushed; only the cost of searching
            // matters here.
            RouteSearch(&rig.map, &self).Find(rig.map.GetCell(self.cell.x, self.cell.y), corner, nullptr);
        };
    }
    std::vector<std::uint64_t> searchedByFrame; // route work done in each frame of choosing
    // Taken is a running total, so each frame's share is the difference from the frame before.
    std::uint64_t before = rig.map.OpenList.Taken;
    rig.game.Frame().AddPart("watch", [&](float) {
        const std::uint64_t taken = rig.map.OpenList.Taken;
        if (rig.turns.GetState() == TurnManager::kMoves)
            searchedByFrame.push_back(taken - before);
        // Kept up in frames outside the choosing too, or the first recorded frame would be charged
        // with earlier work.
        before = taken;
    });
    ASSERT_TRUE(rig.RunToTurn(1));
    ASSERT_GE(searchedByFrame.size(), 2u) << "the crowd chose in one frame";
    // A frame stops choosing once its share is spent: past it by one search at most.
    const auto oneSearch = static_cast<std::uint64_t>(width * height);
    for (const std::uint64_t work : searchedByFrame)
        EXPECT_LE(work, TurnManager::kRouteCellsPerFrame + oneSearch);
    EXPECT_EQ(rig.CheckInvariants(), "");
}

TEST(TurnManagerCrowdTest, AnEnemyChoosingInTheTurnLoopIsDrawnToADecoyOfTheCrowd)
{
    TurnRig rig(true);
    ASSERT_TRUE(rig.BuildFloor({
        "HHHHHHHHHHHH",
        "H@........eH",
        "H..........H",
        "H..e.......H",
        "HHHHHHHHHHHH",
    }));
    CActor& chaser = rig.Actor('e', 0);
    CActor& decoy = rig.Actor('e', 1);
    // Switched on directly, without the duration AddCondition takes.
    decoy.conditions.SetActive(Scapegoat, true);
    rig.Control(rig.Actor('@')).input = [&](CActor&) { return rig.turns.GetTurnNumber() == 0; };
    ASSERT_TRUE(rig.RunToTurn(1));
    // It chose the decoy over the leader.
    ASSERT_NE(chaser.GetBehaviour()->target, nullptr);
    // The behaviour's target is a record that in turn points at the actor, hence the two steps.
    EXPECT_EQ(chaser.GetBehaviour()->target->target, &decoy);
}

// While Berserk is active the leader goes through decide and move like an enemy, and the input
// callback must not be consulted at all.
TEST_F(TurnManagerTest, ABerserkLeaderIsDrivenByItsControllerAndNeverAsked)
{
    Build({
        "HHHHHH",
        "H@..eH",
        "HHHHHH",
    });
    CActor& leader = Actor('@');
    leader.AddCondition(Berserk, 20);
    ASSERT_TRUE(leader.conditions.IsActive(Berserk));
    std::int32_t decided = 0, moved = 0;
    Control(leader).decide = [&](CActor&) {
        ++decided;
        return turns.GetTurnNumber() < 2 ? 0 : 1; // walks for two turns, then stands
    };
    Control(leader).move = [&](CActor& self) {
        ++moved;
        Step(self, kEast);
    };
    ASSERT_TRUE(RunToTurn(2));
    EXPECT_EQ(Control(leader).inputsAsked, 0);
    EXPECT_EQ(moved, 2);
    // Two walks in turns 0 and 1 take it from x 1 to 3, the last free cell before the enemy.
    EXPECT_EQ(leader.cell.x, 3);
}

TEST_F(TurnManagerTest, ANewFloorKeepsOnlyDeathsOfActorsStillThere)
{
    Build({
        "HHHHHH",
        "H@.eeH",
        "HHHHHH",
    });
    CActor& gone = Actor('e', 0);
    CActor& stays = Actor('e', 1);
    // Both deaths name the same killer, the actor about to be removed, so one entry loses its
    // victim and the other only its killer.
    for (CActor* victim : {&gone, &stays}) {
        DeadInfo death;
        death.victim = victim;
        death.killer = &gone;
        turns.AddDeadInfo(death);
    }
    map.RetireObject(&gone);
    // Destroyed before Initialize runs, so the pending deaths are sorted out after one of their
    // actors has ceased to exist.
    objects.DestroyRetired(&turns);
    turns.Initialize(false, 0);
    ASSERT_EQ(turns.Resolver().Deaths().size(), 1u);
    EXPECT_EQ(turns.Resolver().Deaths()[0].victim, &stays);
    // The death stays, but its killer is cleared, as it would otherwise point at a destroyed
    // actor.
    EXPECT_EQ(turns.Resolver().Deaths()[0].killer, nullptr);
}

} // namespace
