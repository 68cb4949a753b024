/*
 * Checks how an actor's behaviour picks whom to aim at and which attack to use, and how it is
 * saved and loaded. GatherTargets rebuilds the candidate list, SelectTarget takes one of them and
 * sets the goals, ChooseAttack points method at an entry of attacks, and ValidateAttack may still
 * replace it with the strike. The strike is entry 0 throughout, with specials after it. Rolls are
 * scripted: a test queues the range and result it expects, and ExpectAllDrawn confirms that each
 * was used.
 */
#include "ActorFloorFixture.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/IActorController.h"
#include "game/actors/CreateActorImpl.h"
#include "characters/plain/Sanae.h"
#include "game/attacks/CAttackMethod.h"
#include "support/WeightedAttack.h"

#include <vector>

namespace {

class ActorBehaviourTest : public ActorFloorFixture {
protected:
    /// An enemy whose attacks are its strike and specials of the given weights.
    IActorImpl& WithSpecials(std::initializer_list<std::int8_t> weights)
    {
        CActor& enemy = Put(kActorEnemy, 1, 1);
        IActorImpl& behaviour = *enemy.GetBehaviour();
        behaviour.attacks.resize(1); // the strike alone, without the plain kind's own specials
        for (std::int8_t weight : weights)
            behaviour.attacks.push_back(std::make_unique<WeightedAttack>(weight));
        return behaviour;
    }
    // Turns the chosen method back into its index: 0 is the strike and 1 onwards the specials in
    // the order they were added. It compares addresses, so -1 means the method is null or points
    // outside the list.
    static std::int32_t Chosen(const IActorImpl& behaviour)
    {
        for (std::size_t i = 0; i < behaviour.attacks.size(); ++i)
            if (behaviour.attacks[i].get() == behaviour.method)
                return static_cast<std::int32_t>(i);
        return -1;
    }

};

TEST_F(ActorBehaviourTest, EveryKindWithoutItsOwnClassPlaysSanae)
{
    BuildRoom();
    CActor& actor = Put(kActorEnemy, 1, 1);
    for (std::int32_t kind : {-1, 51, 89}) {
        // The type is stored in one unsigned byte, so -1 is kept as 255. The three values stand
        // for kinds that have no class of their own.
        actor.status.type = static_cast<std::uint8_t>(kind);
        std::unique_ptr<IActorImpl> behaviour = CreateActorImpl(actor);
        EXPECT_NE(dynamic_cast<Sanae*>(behaviour.get()), nullptr) << kind;
    }
}

TEST_F(ActorBehaviourTest, AScapegoatDrawsTheEnemyAwayFromEveryoneElse)
{
    BuildRoom();
    CActor& enemy = Put(kActorEnemy, 1, 1);
    CActor& leader = Put(kActorPlayer, 2, 1);
    CActor& decoy = Put(kActorFriend, 5, 3);
    CActor& partner = Put(kActorFriend, 1, 2);
    decoy.conditions.SetActive(Scapegoat, true);
    IActorImpl& behaviour = *enemy.GetBehaviour();

    behaviour.GatherTargets();
    ASSERT_EQ(behaviour.candidates.size(), 1u);
    EXPECT_EQ(behaviour.candidates[0].target, &decoy);
    // From (1,1) to (5,3) is 4 columns and 2 rows, so the squared distance is 16 + 4 = 20. The
    // remaining 25 is added on top, giving 45.
    EXPECT_EQ(behaviour.candidates[0].score, 16 + 4 + 25 * 1);
    SelectTarget(behaviour, enemy.GetController());
    EXPECT_EQ(behaviour.target->target, &decoy);
    EXPECT_EQ(behaviour.targetGoal, Cell(5, 3));
    EXPECT_EQ(behaviour.leaderGoal, Cell(2, 1));

    // Without the decoy the nearest party member wins, the leader and partner scoring alike.
    decoy.conditions.SetActive(Scapegoat, false);
    behaviour.GatherTargets();
    SelectTarget(behaviour, nullptr);
    // One candidate before and three now: gathering replaces the old list and does not add to it.
    // The former decoy counts again as an ordinary party member.
    ASSERT_EQ(behaviour.candidates.size(), 3u);
    // Leader and partner each stand one cell from the enemy, at (2,1) and (1,2), so distance
    // cannot separate them. The tie goes to the leader, who was also put on the floor first.
    EXPECT_EQ(behaviour.target->target, &leader);
    (void)partner;
}

// Who an actor gathers as a target, by its own category and conditions and the candidate's.
TEST_F(ActorBehaviourTest, EachOwnerGathersExactlyTheActorsItMayAimAt)
{
    // One owner and one candidate for each row, with at most one condition on either. The text is
    // printed on failure, since the numbers alone would not tell which rule broke.
    struct Case {
        const char* what;
        std::int32_t owner;
        std::int32_t ownerCondition; // -1 none
        std::int32_t candidate;
        std::int32_t candidateCondition;
        bool gathered;
    };
    const Case cases[] = {
        {"an enemy passes over another enemy", kActorEnemy, -1, kActorEnemy, -1, false},
        {"an enemy passes over a bystander", kActorEnemy, -1, kActorNonPlayer, -1, false},
        {"an enemy takes the leader", kActorEnemy, -1, kActorPlayer, -1, true},
        {"an enemy takes a partner", kActorEnemy, -1, kActorFriend, -1, true},
        {"an enemy takes another enemy that is a decoy", kActorEnemy, -1, kActorEnemy, Scapegoat, true},
        {"an enemy takes a bystander that is a decoy", kActorEnemy, -1, kActorNonPlayer, Scapegoat, true},
        {"a confused enemy takes another enemy", kActorEnemy, Confusion, kActorEnemy, -1, true},
        {"a berserk enemy takes a bystander", kActorEnemy, Berserk, kActorNonPlayer, -1, true},
        {"an enemy that is a decoy takes another enemy", kActorEnemy, Scapegoat, kActorEnemy, -1, true},
        {"an enemy does not see a sheltered leader", kActorEnemy, -1, kActorPlayer, Sheltered, false},
        {"a partner takes an enemy", kActorFriend, -1, kActorEnemy, -1, true},
        {"a partner passes over the leader", kActorFriend, -1, kActorPlayer, -1, false},
        {"a confused partner takes the leader", kActorFriend, Confusion, kActorPlayer, -1, true},
    };
    for (const Case& c : cases) {
        // Actors and map are both emptied for each row, so no actor or condition from the row
        // before can be gathered.
        manager.ClearAll(false);
        map.Clear();
        BuildRoom();
        CActor& owner = Put(c.owner, 1, 1);
        // A crowd of enemies listed before and after the candidate, none of them a target
        // unless the owner takes anyone.
        Put(kActorEnemy, 5, 1);
        CActor& candidate = Put(c.candidate, 3, 2);
        Put(kActorEnemy, 5, 3);
        // Conditions are numbered from 0, so -1 can stand for none and must not reach SetActive.
        if (c.ownerCondition >= 0)
            owner.conditions.SetActive(c.ownerCondition, true);
        if (c.candidateCondition >= 0)
            candidate.conditions.SetActive(c.candidateCondition, true);
        IActorImpl& behaviour = *owner.GetBehaviour();
        behaviour.GatherTargets();
        // The candidate is looked for by address and the list size is not checked, because the two
        // crowd enemies are gathered too whenever the owner may aim at enemies, as with a confused
        // enemy or a partner.
        bool found = false;
        for (const TargetCandidate& gathered : behaviour.candidates)
            found = found || gathered.target == &candidate;
        EXPECT_EQ(found, c.gathered) << c.what;
    }
}

// A kind whose own filter aims at other enemies as well says so, and finds them.
TEST_F(ActorBehaviourTest, AKindWithItsOwnEnemyFilterFindsTheEnemiesItAccepts)
{
    // A kind that accepts other enemies, with values of its own (kind 2, priority 3), and leaves
    // everyone else to the inherited filter. The two overrides belong together: a filter that
    // accepts ordinary enemies has to come with AimsAtPartyAndDecoysOnly returning false, or the
    // behaviour would claim a narrower aim than it has.
    class Grudging : public Sanae {
    public:
        using Sanae::Sanae;
        bool FilterTargetForEnemy(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const override
        {
            if (candidate.status.category != kActorEnemy)
                return Sanae::FilterTargetForEnemy(kind, priority, candidate);
            kind = 2;
            priority = 3;
            return true;
        }
        bool AimsAtPartyAndDecoysOnly() const override { return false; }
    };
    // The factory is shared by all actors, so the three put below each get this behaviour. It is
    // reset before the first fatal assertion of this test, so that a failure there cannot leave it
    // in place for later tests.
    CActor::SetBehaviourFactory([](std::int32_t, CActor& actor) -> std::unique_ptr<IActorImpl> {
        return std::make_unique<Grudging>(actor);
    });
    BuildRoom();
    CActor& owner = Put(kActorEnemy, 1, 1);
    CActor& rival = Put(kActorEnemy, 3, 1);
    CActor& leader = Put(kActorPlayer, 5, 3);
    CActor::SetBehaviourFactory(nullptr);
    IActorImpl& behaviour = *owner.GetBehaviour();
    ASSERT_NE(dynamic_cast<Grudging*>(&behaviour), nullptr);
    behaviour.GatherTargets();
    ASSERT_EQ(behaviour.candidates.size(), 2u);
    // Candidates come in the order the actors were put on the floor, rival before leader. Kind 2
    // shows that the entry was filled by the overriding filter.
    EXPECT_EQ(behaviour.candidates[0].target, &rival);
    EXPECT_EQ(behaviour.candidates[0].kind, 2);
    EXPECT_EQ(behaviour.candidates[1].target, &leader);
}

TEST_F(ActorBehaviourTest, ABlindEnemyHoldsOnlyToTheOneItRemembers)
{
    BuildRoom();
    CActor& enemy = Put(kActorEnemy, 2, 2);
    CActor& leader = Put(kActorPlayer, 3, 2);
    Put(kActorFriend, 4, 2); // not adjacent: a blind enemy does not find it
    enemy.conditions.SetActive(Blind, true);
    IActorImpl& behaviour = *enemy.GetBehaviour();

    behaviour.GatherTargets();
    // Only the leader is beside the enemy, one cell east. The partner two cells away is left out
    // although nothing stands between them.
    ASSERT_EQ(behaviour.candidates.size(), 1u);
    SelectTarget(behaviour, nullptr);
    // Being gathered is not enough for a blind enemy: with no remembered target, the adjacent
    // leader is still not selected.
    EXPECT_EQ(behaviour.target, nullptr);

    // The memory is an actor id and not a pointer. Once it matches the gathered leader, the same
    // candidate list yields a target without gathering again.
    enemy.status.rememberedTarget = leader.GetId();
    SelectTarget(behaviour, nullptr);
    ASSERT_NE(behaviour.target, nullptr);
    EXPECT_EQ(behaviour.target->target, &leader);
}

TEST_F(ActorBehaviourTest, PartyAndOthersAreNoTargetOfACharacterWhoIsNeither)
{
    BuildRoom();
    CActor& bystander = Put(kActorNonPlayer, 1, 1);
    Put(kActorPlayer, 2, 1);
    CActor& enemy = Put(kActorEnemy, 1, 2);
    IActorImpl& behaviour = *bystander.GetBehaviour();
    behaviour.GatherTargets();
    EXPECT_TRUE(behaviour.candidates.empty());
    // Confusion makes anyone a target.
    bystander.conditions.SetActive(Confusion, true);
    behaviour.GatherTargets();
    // Both the leader and the enemy count now. Sheltering the enemy below leaves the leader alone,
    // so the shelter holds even against an owner who takes anyone.
    EXPECT_EQ(behaviour.candidates.size(), 2u);
    // A sheltered actor is seen by no one.
    enemy.conditions.SetActive(Sheltered, true);
    behaviour.GatherTargets();
    EXPECT_EQ(behaviour.candidates.size(), 1u);
}

TEST_F(ActorBehaviourTest, RecordKeepsGoalsCountersAndCellsStillOnTheMap)
{
    BuildRoom();
    CActor& enemy = Put(kActorEnemy, 1, 1);
    IActorImpl& behaviour = *enemy.GetBehaviour();
    behaviour.targetGoal = Cell(3, 2);
    behaviour.counterA = 7;
    behaviour.rememberedCells = {Cell(1, 3), Cell(5, 1)};
    Serializer out;
    behaviour.Save(out);
    // The last two terms are the remembered cells: a count of 4 bytes, then 8 bytes for each of
    // the two cells. With the 24 and 8 bytes ahead of them the record has 52 bytes, and a change
    // of layout shows here first.
    EXPECT_EQ(out.Bytes.size(), 24u + 8u + 4u + 8u * 2u);

    // Read back onto a map one column narrower: the cell in the lost column is dropped.
    Deserializer in;
    in.Bytes = out.Bytes;
    // Neither value should survive a load, so both are moved off their defaults. Otherwise the
    // checks below would pass even if Load left them alone.
    behaviour.lastChoice = 12;
    behaviour.interval = 1;
    map.Clear();
    ASSERT_TRUE(floor.Build({
        "HHHHH",
        "H...H",
        "H...H",
        "H...H",
        "HHHHH",
    }));
    behaviour.Load(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(behaviour.targetGoal, Cell(3, 2));
    EXPECT_EQ(behaviour.exitGoal, nullptr);
    EXPECT_EQ(behaviour.counterA, 7);
    // The test never sets counterB, so 5 is the value it started with, in contrast to counterA,
    // which was changed to 7.
    EXPECT_EQ(behaviour.counterB, 5);
    // The narrower map has columns 0 to 4. Column 5 no longer exists, so (5,1) is dropped without
    // failing the load, while (1,3) is kept.
    EXPECT_EQ(behaviour.rememberedCells, (std::vector<CCell*>{Cell(1, 3)}));
    EXPECT_EQ(behaviour.lastChoice, IActorImpl::kNoChoice);
    EXPECT_EQ(behaviour.interval, IActorImpl::kChoiceInterval);
    EXPECT_EQ(behaviour.method, nullptr);

    // A remembered-cell count the record cannot hold fails the load.
    Deserializer bad;
    // The 32 filler bytes take the place of the 24 + 8 that come before the count. The four bytes
    // after them make a count that is not zero, with no cell data behind it.
    bad.Bytes.assign(32, 0xFF);
    for (std::uint8_t byte : {0x00, 0x00, 0x00, 0x40})
        bad.Bytes.push_back(byte);
    behaviour.Load(bad);
    EXPECT_TRUE(bad.Failed());
    // The cell remembered from the earlier good load is gone as well, so a failed load leaves no
    // old cells behind.
    EXPECT_TRUE(behaviour.rememberedCells.empty());
}

TEST_F(ActorBehaviourTest, SpecialAttacksOwnBandsOfTheirWeightsAndTheRestIsTheStrike)
{
    BuildRoom();
    IActorImpl& behaviour = WithSpecials({30, 20});
    struct Case {
        bool unhinged;
        std::int32_t roll, chosen;
    };
    // Weights 30 and 20 give the first special rolls 1 to 30 and the second 31 to 50, and the
    // strike keeps 51 to 100. The cases sit on both sides of each border. Unhinged rolls only up
    // to 50, the sum of the weights, which leaves the strike no band.
    const Case cases[] = {{false, 1, 1},  {false, 30, 1}, {false, 31, 2}, {false, 50, 2},
                          {false, 51, 0}, {false, 100, 0}, {true, 30, 1}, {true, 50, 2}};
    for (const Case& c : cases) {
        behaviour.Owner().conditions.SetActive(Unhinged, c.unhinged);
        // Without this reset the choice made in the previous case would still hold, because every
        // case asks on the same turn 0.
        behaviour.lastChoice = IActorImpl::kNoChoice;
        random.QueueRange(1, c.unhinged ? 50 : 100, c.roll);
        behaviour.ChooseAttack(0, false);
        EXPECT_EQ(Chosen(behaviour), c.chosen) << c.roll << (c.unhinged ? " unhinged" : "");
    }
    random.ExpectAllDrawn();
}

TEST_F(ActorBehaviourTest, OnlyChoosableSpecialsOwnBandsAndAnUnableEnemyAlwaysStrikes)
{
    BuildRoom();
    IActorImpl& behaviour = WithSpecials({15, 10});
    static_cast<WeightedAttack&>(*behaviour.attacks[1]).choosable = false;
    // The first special takes no band while it is not choosable, and its 15 points go to the
    // strike. The second moves down to rolls 1 to 10, so 11 already means the strike.
    for (const auto& [roll, chosen] : {std::pair{1, 2}, {10, 2}, {11, 0}, {100, 0}}) {
        behaviour.lastChoice = IActorImpl::kNoChoice;
        random.QueueRange(1, 100, roll);
        behaviour.ChooseAttack(0, false);
        EXPECT_EQ(Chosen(behaviour), chosen) << roll;
    }
    // A weight of 0 is never chosen, not even Unhinged: nothing is drawn.
    static_cast<WeightedAttack&>(*behaviour.attacks[1]).choosable = true;
    behaviour.attacks[1]->choiceWeight = 0;
    behaviour.attacks[2]->choiceWeight = 0;
    behaviour.Owner().conditions.SetActive(Unhinged, true);
    behaviour.lastChoice = IActorImpl::kNoChoice;
    // With both weights 0 the Unhinged range would end at 0 and hold no valid roll, so the strike
    // has to be taken before any draw.
    behaviour.ChooseAttack(0, false);
    EXPECT_EQ(Chosen(behaviour), 0);
    behaviour.Owner().conditions.SetActive(Unhinged, false);

    // A weight of 100 would win on any roll, so getting the strike below shows that the condition
    // ruled the special out beforehand. No roll is queued for these cases.
    behaviour.attacks[1]->choiceWeight = 100;
    for (eConditionType unable : {Confusion, Blind, Yukkuri, Scapegoat, Berserk, Silence}) {
        behaviour.Owner().conditions.SetActive(unable, true);
        behaviour.lastChoice = IActorImpl::kNoChoice;
        behaviour.ChooseAttack(0, false);
        EXPECT_EQ(Chosen(behaviour), 0) << unable;
        behaviour.Owner().conditions.SetActive(unable, false);
    }
    random.ExpectAllDrawn();
}

TEST_F(ActorBehaviourTest, TheChoiceWaitsItsIntervalAndSomeActorsAlwaysStrike)
{
    BuildRoom();
    IActorImpl& behaviour = WithSpecials({30});
    behaviour.lastChoice = 3;
    // The special is set by hand, as though picked on turn 3, so that a choice which stands can be
    // told from a fresh fall back to the strike.
    behaviour.method = behaviour.attacks[1].get();
    behaviour.ChooseAttack(5, false); // two turns on: the choice stands, nothing is drawn
    EXPECT_EQ(Chosen(behaviour), 1);
    // Turn 8 is five turns after the last choice, and the wait is over. The roll of 80 lies above
    // the special's band of 1 to 30, so the strike is chosen and the turn is noted.
    random.QueueRange(1, 100, 80);
    behaviour.ChooseAttack(8, false);
    EXPECT_EQ(Chosen(behaviour), 0);
    EXPECT_EQ(behaviour.lastChoice, 8);

    // Forced, confused, or a special that cannot be chosen now: the strike without a draw
    // (the last only when no band is left under Unhinged).
    for (int round = 0; round < 3; ++round) {
        // Each round clears the last choice, so the interval cannot be the reason that nothing is
        // drawn.
        behaviour.lastChoice = IActorImpl::kNoChoice;
        behaviour.Owner().conditions.SetActive(Confusion, round == 1);
        static_cast<WeightedAttack&>(*behaviour.attacks[1]).choosable = round != 2;
        behaviour.Owner().conditions.SetActive(Unhinged, round == 2);
        behaviour.ChooseAttack(20, round == 0);
        EXPECT_EQ(Chosen(behaviour), 0) << round;
    }
    // One attack alone: never a draw.
    behaviour.attacks.resize(1);
    behaviour.lastChoice = IActorImpl::kNoChoice;
    behaviour.ChooseAttack(30, false);
    EXPECT_EQ(Chosen(behaviour), 0);
    random.ExpectAllDrawn();
}

TEST_F(ActorBehaviourTest, AnEnemyBesideItsTargetQueuesItsStrike)
{
    BuildRoom();
    CActor& enemy = Put(kActorEnemy, 2, 2);
    CActor& leader = Put(kActorPlayer, 3, 3);
    ActionMakers makers;
    std::vector<std::pair<IGameObj*, CAttackMethod*>> attacks;
    // Stands in for the real attack action and records what would have been queued, so the test
    // sees the target and method without running an attack.
    makers.attack.Set([&](IGameObj* attacker, IGameObj* target, CAttackMethod* method, bool) {
        EXPECT_EQ(attacker, &enemy);
        attacks.push_back({target, method});
        return true;
    });
    manager.ActorKind().run.actions = &makers;
    IActorImpl& behaviour = *enemy.GetBehaviour();
    behaviour.attacks.resize(1); // the strike alone
    // The decision has to come first: it finds the target and settles the method that Attack then
    // hands to the maker.
    ASSERT_EQ(enemy.GetController()->DecideAttack(behaviour), 1);
    enemy.GetController()->Attack(behaviour);
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks[0].first, &leader);
    EXPECT_EQ(attacks[0].second, behaviour.attacks[0].get());
    // With the last choice set to minus the interval, even turn 0 is a full interval later: 0 -
    // (-interval) = interval.
    EXPECT_EQ(behaviour.lastChoice, -behaviour.interval); // the next turn chooses again

    // Two cells away the strike does not reach: the enemy walks instead.
    map.PutObject(4, 3, &leader);
    EXPECT_EQ(enemy.GetController()->DecideAttack(behaviour), 0);
    // The makers are local to this test while the kind's run data outlives them, so the pointer is
    // taken back before they are destroyed.
    manager.ActorKind().run.actions = nullptr;
}

TEST_F(ActorBehaviourTest, AnUnusableSpecialFallsBackToTheStrike)
{
    BuildRoom();
    IActorImpl& behaviour = WithSpecials({100});
    Put(kActorPlayer, 2, 1);
    behaviour.GatherTargets();
    SelectTarget(behaviour, nullptr);
    // Set directly, without a roll, because only the check after the choice is of interest here.
    behaviour.method = behaviour.attacks[1].get();
    behaviour.ValidateAttack();
    EXPECT_EQ(Chosen(behaviour), 1);
    // Usable is a separate question from choosable: it is asked of the method already chosen, and
    // a special that fails it gives way to the strike at once.
    static_cast<WeightedAttack&>(*behaviour.attacks[1]).usable = false;
    behaviour.ValidateAttack();
    EXPECT_EQ(Chosen(behaviour), 0);
    behaviour.ClearAttacks();
    EXPECT_TRUE(behaviour.attacks.empty());
    // The method points into the list that was just emptied, so it has to be cleared together with
    // the attacks.
    EXPECT_EQ(behaviour.method, nullptr);
    EXPECT_EQ(behaviour.lastChoice, IActorImpl::kNoChoice);
}

} // namespace
