/*
 * Puts a partner on small floors and checks when its controller strikes, stands or walks, how it
 * regains hit points, whom its support picks and how it answers messages. A turn runs through
 * DecideAttack and then either Attack or Move. The attack maker is replaced by a recorder, so a
 * strike appears in strikes, while a walk appears as a changed cell. The partner pointer is shared
 * by the helpers and has to be set, by PutPartner or by the test itself, before Turn uses it.
 */
#include "ActorFloorFixture.h"

#include "game/actions/ActionMakers.h"
#include "game/actors/CFriendController.h"
#include "game/attacks/CAttackMethod.h"
#include "game/objects/GameObjMessage.h"

#include <vector>

namespace {

class CFriendControllerTest : public ActorFloorFixture {
protected:
    void SetUp() override
    {
        ActorFloorFixture::SetUp();
        manager.ActorKind().run.actions = &makers;
        // The recorder takes the place of the real maker and posts no action, so a strike leaves a
        // target here and nothing in the queue.
        makers.attack.Set([this](IGameObj*, IGameObj* target, CAttackMethod*, bool) {
            strikes.push_back(target);
            return true;
        });
    }

    CFriendController& PutPartner(std::int32_t x, std::int32_t y, std::int32_t tactic)
    {
        partner = &Put(kActorFriend, x, y);
        partner->status.tactic = static_cast<std::uint8_t>(tactic);
        return dynamic_cast<CFriendController&>(*partner->GetController());
    }
    /// One turn as the turn loop asks it: decide, then strike or move.
    void Turn(CFriendController& controller)
    {
        // The behaviour comes from partner, not from the argument, so the controller passed in has
        // to be partner's own.
        IActorImpl& behaviour = *partner->GetBehaviour();
        if (controller.DecideAttack(behaviour))
            controller.Attack(behaviour);
        else
            controller.Move(behaviour);
    }
    std::size_t Queued() const { return queue.QueuedCount() + queue.BatchCount(); }

    ActionMakers makers;
    CActor* partner = nullptr;
    std::vector<IGameObj*> strikes;
};

TEST_F(CFriendControllerTest, TacticsDecideWhenThePartnerStrikesStandsOrWalks)
{
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::vector<std::string> actors; // @ leader, p partner, e enemy
        std::int32_t tactic;
        std::int32_t reach; // of the partner's normal attack
        bool strikes;
        bool moves;
    };
    // The first and last rows share one layout and differ only in tactic, so the tactic alone
    // accounts for the walk. In the third row the partner is at x 3 and the enemy at x 5: a reach
    // of 2 covers the distance, yet it neither strikes nor steps. With the enemy at x 4 it
    // strikes.
    const Case cases[] = {
        {"wait never moves", {"HHHHHHHH", "H......H", "H......H", "HHHHHHHH"},
         {"        ", " @    p ", "        ", "        "}, kTacticWait, 1, false, false},
        {"run away boxed in stands", {"HHHHHHH", "H...H.H", "HHHHHHH"},
         {"       ", " @   p ", "       "}, kTacticRunAway, 1, false, false},
        {"fight back, target two cells off on its line", {"HHHHHHHH", "H......H", "H......H", "HHHHHHHH"},
         {"        ", " @ p e  ", "        ", "        "}, kTacticFightBack, 2, false, false},
        {"fight back, target beside", {"HHHHHHHH", "H......H", "H......H", "HHHHHHHH"},
         {"        ", " @ pe   ", "        ", "        "}, kTacticFightBack, 1, true, false},
        {"follow walks toward the leader", {"HHHHHHHH", "H......H", "H......H", "HHHHHHHH"},
         {"        ", " @    p ", "        ", "        "}, kTacticFollow, 1, false, true},
    };
    floor.SetMaker('@', [this](CDungeonMap&, GridPoint) { return manager.CreateActor(1, 0, kActorPlayer, 0, 0); });
    floor.SetMaker('p', [this](CDungeonMap&, GridPoint) { return manager.CreateActor(1, 0, kActorFriend, 0, 0); });
    floor.SetMaker('e', [this](CDungeonMap&, GridPoint) { return manager.CreateActor(1, 0, kActorEnemy, 0, 0); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves the whole table, so the queue, map, actors and strikes of the
        // previous case go first; map.Leader and partner are set again once the new floor is
        // built.
        queue.ClearAll();
        map.Clear();
        manager.ClearAll(false);
        strikes.clear();
        ASSERT_TRUE(floor.Build(c.picture, {}, c.actors));
        map.Leader = floor.Object('@');
        partner = static_cast<CActor*>(floor.Object('p'));
        partner->status.tactic = static_cast<std::uint8_t>(c.tactic);
        partner->GetBehaviour()->GetAttack(0)->reach = static_cast<std::int8_t>(c.reach);
        const GridPoint start = partner->cell;
        Turn(dynamic_cast<CFriendController&>(*partner->GetController()));
        EXPECT_EQ(strikes.size(), c.strikes ? 1u : 0u);
        EXPECT_EQ(partner->cell != start, c.moves);
        if (!c.moves) {
            EXPECT_EQ(Queued(), 0u);
        }
    }
}

TEST_F(CFriendControllerTest, AFallenPartnerComesBackOnTheNextFloorWithAThirdOfItsHitPoints)
{
    BuildRoom();
    CFriendController& controller = PutPartner(1, 1, kTacticFollow);
    // The 7.5 below is 25 x 0.3, the same share the revive message hands over.
    partner->status.SetMaxHpBase(25);
    partner->SetHp(0);
    controller.OnFloorChanged();
    EXPECT_EQ(partner->status.hp, 8); // 7.5 rounds up
    partner->SetHp(3);
    controller.OnFloorChanged();
    EXPECT_EQ(partner->status.hp, 3); // the living keep theirs
}

TEST_F(CFriendControllerTest, RegenerationGainsAHundredthOfMaxHitPointsUpTo1Point8PerAction)
{
    BuildRoom();
    CFriendController& controller = PutPartner(1, 1, kTacticFollow);
    struct Case {
        std::int32_t maxHp, actions, gained;
    };
    // A maximum of 50 gives 0.5 an action, so one action shows nothing, two show 1 and four show
    // 2. 400 would give 4 but is held to 1.8, so two actions make 3.6, of which 3 whole points
    // arrive.
    for (const Case& c : {Case{50, 1, 0}, Case{50, 2, 1}, Case{50, 4, 2}, Case{400, 2, 3}}) {
        SCOPED_TRACE(c.maxHp * 100 + c.actions);
        partner->status.SetMaxHpBase(c.maxHp);
        partner->SetHp(1);
        // The unspent fraction lives in the controller, so each case takes a new one; otherwise
        // the 0.5 left by the first case would carry into the second.
        CFriendController fresh(*partner);
        for (std::int32_t i = 0; i < c.actions; ++i)
            fresh.Upkeep();
        EXPECT_EQ(partner->status.hp, 1 + c.gained);
    }
    // The maximum is still 400 here, so two actions would add 3 points without Debility.
    partner->conditions.SetActive(Debility, true);
    partner->SetHp(1);
    controller.Upkeep();
    controller.Upkeep();
    EXPECT_EQ(partner->status.hp, 1);
}

TEST_F(CFriendControllerTest, ArtfulnessPicksTheWeakestAdjacentTargetAndValiantTheStrongest)
{
    BuildRoom();
    CFriendController& controller = PutPartner(2, 2, kTacticFightBack);
    CActor& weak = Put(kActorEnemy, 3, 2);
    CActor& strong = Put(kActorEnemy, 1, 2);
    CActor& far = Put(kActorEnemy, 5, 3);
    weak.SetHp(2);
    strong.SetHp(9);
    far.SetHp(1);
    IActorImpl& behaviour = *partner->GetBehaviour();
    // The far enemy is listed first and has the fewest hit points, so picking weak shows that
    // adjacency outranks both list order and hit points.
    behaviour.candidates = {{&far}, {&strong}, {&weak}};
    EXPECT_EQ(controller.SelectSupportTarget(), nullptr); // no ability on the amulet

    struct Case {
        std::int32_t ability;
        CActor* expected;
    };
    for (const Case& c : {Case{117, &weak}, Case{118, &strong}}) {
        SCOPED_TRACE(c.ability);
        partner->EquipAmulet(items.Held(*partner, kItemAmulet, {{c.ability, 1}}));
        const TargetCandidate* chosen = controller.SelectSupportTarget();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->target, c.expected);
        partner->status.tactic = kTacticFollow;
        EXPECT_EQ(controller.SelectSupportTarget(), nullptr); // only while fighting back
        partner->status.tactic = kTacticFightBack;
    }
    // With nobody adjacent the farther ones count.
    behaviour.candidates = {{&far}};
    EXPECT_EQ(controller.SelectSupportTarget()->target, &far);
}

TEST_F(CFriendControllerTest, TheReviveMessageRevivesBesideTheLeaderAndFreesBlockedCells)
{
    BuildRoom();
    CActor& leader = Put(kActorPlayer, 1, 1);
    CFriendController& controller = PutPartner(3, 2, kTacticFollow);
    struct Revival {
        IGameObj* victim;
        IGameObj* other;
        std::int32_t mode;
        float share;
    };
    std::vector<Revival> revivals;
    makers.revive.Set([&](IGameObj* victim, IGameObj* other, std::int32_t mode, float share) {
        revivals.push_back({victim, other, mode, share});
        return true;
    });
    // (2, 2) touches both the leader at (1, 1) and the partner at (3, 2); the reservation set here
    // has to be gone once the revival is asked for.
    Cell(2, 2)->Search |= CCell::kActorReserved;
    GameObjMessage message;
    message.kind = 0;
    EXPECT_EQ(controller.HandleMessage(message), 0);
    message.kind = 2;
    EXPECT_EQ(controller.HandleMessage(message), 1);
    ASSERT_EQ(revivals.size(), 1u);
    EXPECT_EQ(revivals[0].victim, partner);
    EXPECT_EQ(revivals[0].other, &leader);
    EXPECT_EQ(revivals[0].mode, ActionMakers::kReviveFlag | ActionMakers::kReviveNearCompanion);
    EXPECT_FLOAT_EQ(revivals[0].share, 0.3f);
    EXPECT_EQ(Cell(2, 2)->Search & CCell::kActorReserved, 0);
}

TEST_F(CFriendControllerTest, AttachCapsFriendshipAt200)
{
    BuildRoom();
    // No turn or message follows: putting the actor down is enough to set the cap.
    PutPartner(1, 1, kTacticFollow);
    EXPECT_EQ(partner->status.maxSatiety, 200);
}

} // namespace
