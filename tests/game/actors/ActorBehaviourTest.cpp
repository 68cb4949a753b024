#include "ActorFloorFixture.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "game/actors/CreateActorImpl.h"
#include "game/actors/Sanae.h"

#include <vector>

namespace {

class ActorBehaviourTest : public ActorFloorFixture {
protected:
    void BuildRoom()
    {
        ASSERT_TRUE(floor.Build({
            "HHHHHHH",
            "H.....H",
            "H.....H",
            "H.....H",
            "HHHHHHH",
        }));
    }
};

TEST_F(ActorBehaviourTest, EveryKindWithoutItsOwnClassPlaysSanae)
{
    BuildRoom();
    CActor& actor = Put(kActorEnemy, 1, 1);
    for (std::int32_t kind : {-1, 0, 10, 51, 74, 75, 88, 89}) {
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
    EXPECT_EQ(behaviour.candidates[0].score, 16 + 4 + 25 * 1);
    SelectTarget(behaviour, enemy.GetController());
    EXPECT_EQ(behaviour.target->target, &decoy);
    EXPECT_EQ(behaviour.targetGoal, Cell(5, 3));
    EXPECT_EQ(behaviour.leaderGoal, Cell(2, 1));

    // Without the decoy the nearest party member wins, the leader and partner scoring alike.
    decoy.conditions.SetActive(Scapegoat, false);
    behaviour.GatherTargets();
    SelectTarget(behaviour, nullptr);
    ASSERT_EQ(behaviour.candidates.size(), 3u);
    EXPECT_EQ(behaviour.target->target, &leader);
    (void)partner;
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
    ASSERT_EQ(behaviour.candidates.size(), 1u);
    SelectTarget(behaviour, nullptr);
    EXPECT_EQ(behaviour.target, nullptr);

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
    EXPECT_EQ(out.Bytes.size(), 24u + 8u + 4u + 8u * 2u);

    // Read back onto a map one column narrower: the cell in the lost column is dropped.
    Deserializer in;
    in.Bytes = out.Bytes;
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
    EXPECT_EQ(behaviour.counterB, 5);
    EXPECT_EQ(behaviour.rememberedCells, (std::vector<CCell*>{Cell(1, 3)}));
    EXPECT_EQ(behaviour.lastChoice, IActorImpl::kNoChoice);
    EXPECT_EQ(behaviour.interval, IActorImpl::kChoiceInterval);
    EXPECT_EQ(behaviour.method, nullptr);

    // A remembered-cell count the record cannot hold fails the load.
    Deserializer bad;
    bad.Bytes.assign(32, 0xFF);
    for (std::uint8_t byte : {0x00, 0x00, 0x00, 0x40})
        bad.Bytes.push_back(byte);
    behaviour.Load(bad);
    EXPECT_TRUE(bad.Failed());
    EXPECT_TRUE(behaviour.rememberedCells.empty());
}

} // namespace
