// Half, the spirit that possesses other enemies and shuns the party, and Hatate's flash and
// spirit photography.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/tricksters/FlashAttack.h"
#include "characters/tricksters/Half.h"
#include "characters/tricksters/Possession.h"
#include "characters/tricksters/Psychography.h"
#include "game/actions/CActionManager.h"
#include "game/attacks/AttackActionSlots.h"
#include "game/turns/InstallTurnActionMakers.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

constexpr std::int32_t kHalfHatateTestHalf = static_cast<std::int32_t>(eActorType::Half);
constexpr std::int32_t kHalfHatateTestHatate = static_cast<std::int32_t>(eActorType::Hatate);

// A room (x 3-7) whose only exit is the entrance at (2, 2) on its west side.
class HalfTest : public AttackFloor {
protected:
    // Rows are y from 0 and columns are x from 0, so the E in the third row is the cell (2, 2)
    // that the exit test measures from.
    std::vector<std::string> Picture() const override
    {
        return {
            "HHHHHHHHHHH",
            "HHH.....HHH",
            "H+E.....HHH",
            "HHH.....HHH",
            "HHHHHHHHHHH",
        };
    }
    void SetUp() override
    {
        AttackFloor::SetUp();
        host.Objects = &manager; // a retired Half leaves the manager's list
        // The run has to point at this fixture's own queue, because the possession test advances
        // that queue by hand and expects the actions to be found there.
        Run().actionQueue = &queue;
        InstallAttackActionSlots(actions, queue);
        InstallTurnActionMakers(actions, queue);
    }
    void TearDown() override
    {
        // The queue is emptied while the floor still stands, before the base fixture takes it
        // down.
        queue.ClearAll();
        AttackFloor::TearDown();
    }
    // The cast is unchecked, so it holds only while an actor placed with the Half kind gets a Half
    // as its behaviour. The result is the behaviour; its actor is reached through Owner().
    Half& MakeHalf(GridPoint at)
    {
        CActor& actor = PlaceKind(kHalfHatateTestHalf, kActorEnemy, at);
        actor.status.SetName("Half");
        return *static_cast<Half*>(actor.GetBehaviour());
    }
    /// Gathers its targets and chooses among them as its controller does.
    static void Decide(Half& half)
    {
        // The order matters: the target is chosen from the gathered candidates, and the neighbours
        // are collected last, ready for a following Move().
        half.GatherTargets();
        SelectTarget(half, nullptr);
        half.move.GatherNeighbours();
    }

    CActionManager queue{&map};
};

TEST_F(HalfTest, ItFloatsAsASpiritThatMayCrossWater)
{
    Half& half = MakeHalf({4, 2});
    const CActor& owner = half.Owner();
    // Masking with the one race bit lets the actor carry other races without failing the check.
    EXPECT_EQ(owner.status.raceBits & RaceBit(RaceSpirit), RaceBit(RaceSpirit));
    EXPECT_TRUE(owner.conditions.IsActive(Float));
    EXPECT_FALSE(owner.conditions.slots[Float].flags & kConditionPermanent) << "Float ends with the floor";
    EXPECT_EQ(owner.passability[TerrainWater] & 1, 1);
    EXPECT_EQ(owner.status.extra, kStableOverHard);
    EXPECT_EQ(owner.motions[kMotionStand].framesPerSecond, 10);
    EXPECT_EQ(owner.motions[kMotionStrike + 7].framesPerSecond, 15);
    // This must stop the test on failure, since the lines below index the second attack.
    ASSERT_EQ(half.attacks.size(), 2u);
    EXPECT_EQ(typeid(*half.attacks[1]), typeid(Possession));
    EXPECT_EQ(half.attacks[1]->choiceWeight, 100);
    EXPECT_EQ(half.attacks[1]->hitKind, 1);
    EXPECT_EQ(half.attacks[1]->reach, 1);
}

TEST_F(HalfTest, ItAimsToFleeThePartyToPossessOthersAndNeverAtAnotherHalf)
{
    Half& half = MakeHalf({4, 2});
    CActor& hero = Place(kActorPlayer, {6, 1});
    CActor& imp = Place(kActorEnemy, {5, 3});
    CActor& decoy = Place(kActorEnemy, {6, 3});
    decoy.AddCondition(Scapegoat, 10);
    Half& other = MakeHalf({3, 1});
    struct Case {
        const CActor* candidate;
        bool accepted;
        std::int32_t kind;
    };
    // The decoy is an enemy like the imp, but its Scapegoat condition makes it count as the hero
    // does, with kind 0 instead of kPossessable. The 0 for the other Half is a filler, as kind is
    // checked only for accepted candidates.
    const Case cases[] = {{&hero, true, 0}, {&imp, true, Half::kPossessable}, {&decoy, true, 0}, {&other.Owner(), false, 0}};
    for (const Case& c : cases) {
        // Starting from -1 exposes a filter that accepts a candidate without writing its kind and
        // priority.
        std::int32_t kind = -1, priority = -1;
        EXPECT_EQ(half.FilterTargetForEnemy(kind, priority, *c.candidate), c.accepted) << c.candidate->GetName();
        if (c.accepted) {
            EXPECT_EQ(kind, c.kind);
            EXPECT_EQ(priority, 3);
        }
    }
    // With these three gone only the two Halves remain, so an empty list proves that each leaves
    // the other out.
    map.RemoveObject(&hero);
    map.RemoveObject(&imp);
    map.RemoveObject(&decoy);
    half.GatherTargets();
    EXPECT_TRUE(half.candidates.empty()) << "two Halves never aim at each other";
}

TEST_F(HalfTest, BesideThePlayerItTakesTheNearerExitElseFlees)
{
    struct Case {
        const char* why;
        GridPoint player;
        GridPoint to;
    };
    // From (3, 3) the exit (2, 2) is one cell away.
    const Case cases[] = {
        {"the player two cells north: the exit is nearer", {3, 1}, {3, 2}},
        {"the player beside it: as near as the exit, so it flees", {3, 2}, {4, 3}},
    };
    LookAway(); // a step is taken as it is queued
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Half& half = MakeHalf({3, 3});
        CActor& hero = Place(kActorPlayer, c.player);
        Decide(half);
        ASSERT_NE(half.target, nullptr);
        EXPECT_EQ(half.CanAttackNow(), 0) << "it never attacks the party";
        half.Move();
        EXPECT_EQ(half.Owner().cell, c.to);
        EXPECT_EQ(hero.status.hp, 100);
        // Both actors go, so that the next case can reuse (3, 3) and has a single player to react
        // to.
        map.RemoveObject(&hero);
        map.RemoveObject(&half.Owner());
    }
}

TEST_F(HalfTest, WithNobodyInSightItWandersAtRandom)
{
    LookAway();
    Half& half = MakeHalf({5, 2});
    Decide(half);
    EXPECT_EQ(half.target, nullptr);
    random.Queue({0}); // the random step among its open neighbours
    half.Move();
    // Only leaving the cell is required, not a particular neighbour. The parentheses keep the
    // macro from splitting its arguments at the comma inside the braces.
    EXPECT_NE(half.Owner().cell, (GridPoint{5, 2}));
}

TEST_F(HalfTest, PossessingAnEnemyRaisesItsLevelAndTheHalfLeavesWithoutDying)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "unseen");
        // Clearing the log makes front() below the first line of this pass.
        log.lines.clear();
        if (shown)
            camera.rect = {0, 0, 1300, 500};
        else
            LookAway();
        Half& half = MakeHalf({4, 2});
        CActor& imp = Place(kActorEnemy, {5, 2});
        imp.status.SetName("Imp");
        const std::int32_t level = imp.status.level;
        Decide(half);
        ASSERT_NE(half.target, nullptr);
        EXPECT_EQ(half.target->kind, Half::kPossessable);
        ASSERT_EQ(half.CanAttackNow(), 1);
        EXPECT_TRUE(half.Attack());
        // Shown, the action gets 300 frames of 1/60 s, or 5 seconds, to play out. Unseen, the loop
        // body never runs, so everything checked below must be done by the time Attack() returns.
        for (int frame = 0; shown && frame < 300; ++frame) { // the possession, then the level
            queue.Update(1.0f / 60);
            manager.UpdateAll(1.0f / 60);
        }
        EXPECT_EQ(imp.status.level, level + 1);
        EXPECT_TRUE(half.Owner().IsRetired());
        EXPECT_TRUE(turns.deaths.empty()) << "no death, no experience";
        ASSERT_FALSE(LogTexts().empty());
        EXPECT_EQ(LogTexts().front(), "HalfはImpに、憑依した！");
        // Only the imp needs removing before the next pass reuses its cell; the Half has already
        // retired.
        map.RemoveObject(&imp);
    }
}

class HatateTest : public AttackFloor {
protected:
    CActor& MakeHatate(std::int32_t rank)
    {
        CActor& hatate = PlaceKind(kHalfHatateTestHatate, kActorEnemy, {2, 2}, rank);
        hatate.status.SetName("Hatate");
        return hatate;
    }
};

TEST_F(HatateTest, PsychographyWeighsByRankAndTheFlashPiercesUpToRank03)
{
    // Indexed by rank: 20 at rank 1, 15 at rank 2 and 0 elsewhere, which means the special is not
    // weighted at all there. The seven entries cover ranks 0 to 6, so a higher kBossRank needs a
    // longer table.
    const std::int8_t weights[] = {0, 20, 15, 0, 0, 0, 0};
    CActor& hero = Place(kActorPlayer, {3, 2});
    for (std::int32_t rank = 0; rank <= kBossRank; ++rank) {
        SCOPED_TRACE(rank);
        CActor& hatate = MakeHatate(rank);
        EXPECT_EQ(hatate.status.raceBits & RaceBit(RaceTengu), RaceBit(RaceTengu));
        IActorImpl& behaviour = *hatate.GetBehaviour();
        ASSERT_EQ(behaviour.attacks.size(), 2u);
        EXPECT_EQ(typeid(*behaviour.attacks[1]), typeid(Psychography));
        EXPECT_EQ(behaviour.attacks[1]->choiceWeight, weights[rank]);
        EXPECT_EQ(hatate.motions[Psychography::kPoseRow].frameCount, 8);
        EXPECT_EQ(hatate.motions[Psychography::kShutterRow].cells[1], 7);

        // A cast to a reference throws on the wrong type, so a different first attack fails the
        // test here.
        auto& flash = dynamic_cast<FlashAttack&>(*behaviour.attacks[0]);
        flash.Begin(&hatate, &hero, nullptr);
        EXPECT_TRUE(flash.noRush);
        EXPECT_EQ(flash.hitFx[0].effectId, 148);
        EXPECT_EQ(flash.hitFx[0].seId, 58);
        EXPECT_FLOAT_EQ(flash.hitFx[0].offsetY, 0);
        // Ranks count from 0, so ranks 0, 1 and 2 pierce: the roll chance is 100 and the defence
        // factor 0. From rank 3 the chance is 0 and the factor stays 1.
        const bool pierces = rank <= 2;
        EXPECT_EQ(flash.defenceRollChance, pierces ? 100 : 0);
        EXPECT_FLOAT_EQ(flash.defenceFactor, pierces ? 0.0f : 1.0f);
        map.RemoveObject(&hatate);
    }
}

TEST_F(HatateTest, SheMayPhotographOnlyAPlayerWhoCarriesSomething)
{
    CActor& hatate = MakeHatate(1);
    CActor& hero = Place(kActorPlayer, {3, 2});
    CActor& imp = Place(kActorEnemy, {2, 3});
    const CAttackMethod& photograph = *hatate.GetBehaviour()->GetAttack(1);
    EXPECT_FALSE(photograph.CanUseOn(&hatate, &hero)) << "an empty inventory";
    // Both actors receive the same item, which leaves being a player as the difference between the
    // two answers below.
    Held(hero, 4);
    Held(imp, 4);
    EXPECT_TRUE(photograph.CanUseOn(&hatate, &hero));
    EXPECT_FALSE(photograph.CanUseOn(&hatate, &imp)) << "only the player";

    // With nothing to photograph the special gives way to the flash.
    IActorImpl& behaviour = *hatate.GetBehaviour();
    // A second player with nothing in hand is used, because the hero now carries an item.
    CActor& bare = Place(kActorPlayer, {1, 2});
    behaviour.candidates = {{&bare, 0, 0, 0}};
    // The target points into the candidate list, so it is set only after the list has been filled.
    behaviour.target = &behaviour.candidates[0];
    behaviour.method = behaviour.GetAttack(1);
    behaviour.ValidateAttack();
    EXPECT_EQ(behaviour.method, behaviour.GetAttack(0));
}

} // namespace
