// Meiling the gatekeeper: bound to her room, dozing while nobody is about, braced against
// barrages. Her moves are asked by her real enemy controller.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/strikes/Meiling.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/MapGeometry.h"
#include "game/actions/CActionManager.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/IActorController.h"
#include "support/TurnRig.h"

#include <gtest/gtest.h>

namespace {

// Drives Meiling's own controller directly on a small floor with one room and a corridor, then
// once more through whole turns. Aim fills in the target that a controller would have chosen,
// after which Move or Attack is called and her cell, facing and conditions are read. Being in a
// room is read from the map cell, not from coordinates, so a warp may end on whichever room cell
// it likes. Actions go into a queue owned by the fixture, which has to be emptied between passes
// and before teardown.
constexpr std::int32_t kMeiling = static_cast<std::int32_t>(eActorType::Meiling);

class MeilingTest : public AttackFloor {
protected:
    // A room (x 1-4), its entrance at (5, 2) and a corridor beyond.
    std::vector<std::string> Picture() const override
    {
        return {
            "HHHHHHHHHHH",
            "H....HHHHHH",
            "H....E+++HH",
            "H....HHHHHH",
            "HHHHHHHHHHH",
        };
    }
    void SetUp() override
    {
        AttackFloor::SetUp();
        Run().actionQueue = &queue;
        LookAway(); // a warp out of sight happens as it is queued
    }
    void TearDown() override
    {
        // Queued actions refer to actors and the map, so they are dropped while the floor is still
        // standing.
        queue.ClearAll();
        AttackFloor::TearDown();
    }
    Meiling& Gatekeeper(GridPoint at)
    {
        CActor& actor = PlaceKind(kMeiling, kActorEnemy, at);
        actor.status.SetName("Meiling");
        return *static_cast<Meiling*>(actor.GetBehaviour());
    }
    /// Makes the actor her chosen target, as the controller's choice would.
    static void Aim(Meiling& meiling, CActor& target)
    {
        // The target pointer points into this vector, so the list must be filled first and not
        // resized while the target is in use.
        meiling.candidates = {{&target, 0, 0, 0}};
        meiling.target = &meiling.candidates[0];
        // The goal is the cell the target holds at this moment; it does not follow an actor that
        // is moved afterwards.
        meiling.targetGoal = meiling.Map()->GetCell(target.cell.x, target.cell.y);
        meiling.method = meiling.GetAttack(0);
    }
    static IActorController& Controller(Meiling& meiling) { return *meiling.Owner().GetController(); }
    // Room numbers start at 0, and a negative one marks a cell outside the rooms.
    bool InRoom(const CActor& actor) const { return map.GetCell(actor.cell.x, actor.cell.y)->Room >= 0; }

    // Built on the base fixture's map, and as a member of the derived class it is destroyed before
    // that map.
    CActionManager queue{&map};
};

TEST_F(MeilingTest, InACorridorHerMoveOrAttackWarpsHerBackIntoARoom)
{
    for (const bool attacking : {false, true}) {
        SCOPED_TRACE(attacking ? "attack" : "move");
        Meiling& meiling = Gatekeeper({7, 2});
        // The hero is right next to her, so an ordinary attack would be possible; full hit points
        // show that the warp took its place.
        CActor& hero = Place(kActorPlayer, {8, 2});
        Aim(meiling, hero);
        if (attacking)
            Controller(meiling).Attack(meiling);
        else
            Controller(meiling).Move(meiling);
        EXPECT_TRUE(InRoom(meiling.Owner())) << "warped to a room cell";
        EXPECT_EQ(hero.status.hp, 100) << "no blow was struck";
        map.RemoveObject(&meiling.Owner());
        map.RemoveObject(&hero);
    }
}

TEST_F(MeilingTest, AtTheRoomsEdgeSheTurnsToHerTargetInsteadOfFollowing)
{
    Meiling& meiling = Gatekeeper({4, 2});
    CActor& hero = Place(kActorPlayer, {7, 2});
    meiling.Owner().SetFacing(6);
    Aim(meiling, hero);
    meiling.move.GatherNeighbours();
    Controller(meiling).Move(meiling);
    EXPECT_EQ(queue.QueuedCount(), 0u) << "no step out of the room";
    EXPECT_EQ(meiling.Owner().cell, (GridPoint{4, 2}));
    // The target is 7 - 4 = 3 columns away in the same row, hence the vector (3, 0).
    EXPECT_EQ(meiling.Owner().GetFacing(), VectorToDirection(3, 0));
}

TEST_F(MeilingTest, WithNobodyAboutSheWandersInsideAndSometimesDozes)
{
    struct Case {
        std::uint32_t roll; // Next() mod 100
        bool dozes;
    };
    // She dozes when the remainder is below 10. Rolls 9 and 10 sit on both sides of that limit,
    // and 109 leaves 9, which shows that the remainder counts and not the raw roll.
    for (const Case c : {Case{9, true}, Case{10, false}, Case{109, true}}) {
        SCOPED_TRACE(c.roll);
        Meiling& meiling = Gatekeeper({2, 2});
        random.Queue({5, c.roll}); // the step among her eight room neighbours, then the doze roll
        // The length of the doze, 3 or 4, is drawn only when she falls asleep, so it is queued
        // only for those cases. The scripted 4 comes back as the condition's limit.
        if (c.dozes)
            random.QueueRange(3, 4, 4);
        Controller(meiling).Move(meiling);
        EXPECT_NE(meiling.Owner().cell, (GridPoint{2, 2})) << "unseen, the step is taken at once";
        EXPECT_TRUE(InRoom(meiling.Owner()));
        EXPECT_EQ(meiling.Owner().conditions.IsActive(Dozing), c.dozes);
        if (c.dozes) {
            EXPECT_EQ(meiling.Owner().conditions.slots[Dozing].limit, 4);
        }
        // The action from this pass still names her, so the queue is emptied before she leaves the
        // map.
        queue.ClearAll();
        map.RemoveObject(&meiling.Owner());
    }
}

TEST_F(MeilingTest, TheRoomBoundsHerAttackButNotHerSight)
{
    Meiling& meiling = Gatekeeper({4, 2});
    // The entrance cell touches hers and can be attacked even with a sight range of 0.
    CActor& hero = Place(kActorPlayer, {5, 2});
    Aim(meiling, hero);
    meiling.Owner().status.sightRange = 0;
    EXPECT_EQ(meiling.CanAttackNow(), 1) << "in reach is enough";
    map.RemoveObject(&hero);
    // Only the hero's position changes, to two cells away in the corridor. Aim is not repeated, so
    // the goal still names (5, 2) and the answer must not rest on it.
    map.PutObject(6, 2, &hero);
    EXPECT_EQ(meiling.CanAttackNow(), 0);
}

TEST_F(MeilingTest, AnAbleEnemyBracesAgainstBarragesOnly)
{
    struct Case {
        const char* what;
        std::int32_t damageKind;
        std::int32_t condition; // -1 none
        bool braced;
    };
    // Damage kind 1 is the one she braces against, and confusion or silence takes that away. The
    // second row shows a strike passing through at its full 9.
    const Case cases[] = {
        {"a barrage", 1, -1, true},
        {"a strike", 0, -1, false},
        {"confused", 1, Confusion, false},
        {"silenced", 1, Silence, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.lines.clear();
        Meiling& meiling = Gatekeeper({2, 2});
        CActor& owner = meiling.Owner();
        if (c.condition >= 0)
            owner.conditions.SetCondition(c.condition, -1);
        // There is no source here, and the barrage is still stopped; Iku's parry, by contrast,
        // needs one.
        const DamageResult result = LandHit(owner, nullptr, 2, c.damageKind, 9);
        EXPECT_EQ(result.lost, c.braced ? 0 : 9);
        EXPECT_EQ(LogTexts(), c.braced ? std::vector<std::string>{"Meilingは、全身に気を張り巡らせて弾幕攻撃に備えている！"}
                                       : std::vector<std::string>{});
        // An unbraced hit writes no message, so there is a first line to look at only in this
        // case.
        if (c.braced) {
            EXPECT_EQ(log.lines[0].style, 0);
        }
        map.RemoveObject(&owner);
    }
}

} // namespace

namespace {

// On a floor played turn by turn, her own enemy controller moves her.
class MeilingOnTurns : public ::testing::Test, public TurnRig {
protected:
    MeilingOnTurns() : TurnRig(true) {}
};

TEST_F(MeilingOnTurns, PutInACorridorSheIsBackInARoomAfterHerTurn)
{
    ASSERT_TRUE(BuildFloor({
        "HHHHHHHHHHHH",
        "H@...HHHHHHH",
        "H....E++++HH",
        "H....HHHHHHH",
        "HHHHHHHHHHHH",
    }));
    CActor* meiling = objects.CreateActor(1, 0, kActorEnemy, kMeiling, 0, false);
    ASSERT_NE(meiling, nullptr);
    // Column 8 of the middle row is corridor, beyond the entrance at column 5.
    map.PutObject(8, 2, meiling);
    Control(Actor('@')).input = [](CActor&) { return true; }; // the leader waits
    // Running two turns ahead gives her a turn of her own, with no call into her controller from
    // the test.
    ASSERT_TRUE(RunToTurn(turns.GetTurnNumber() + 2));
    EXPECT_GE(map.GetCell(meiling->cell.x, meiling->cell.y)->Room, 0);
    EXPECT_EQ(CheckInvariants(), "");
}

} // namespace
