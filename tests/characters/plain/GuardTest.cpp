// The shop keeper's behaviour on its own: turning hostile when hit, whom it then aims at,
// calming down, choosing a post, its save record; and Rinnosuke's differences.

#include "game/attacks/AttackFloor.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "characters/plain/Guard.h"
#include "characters/plain/Rinnosuke.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/DeadInfo.h"
#include "support/RecordingFloorRunState.h"

#include <gtest/gtest.h>

namespace {

// Kind numbers handed to CreateActor. Both must produce a behaviour derived from Guard, because
// Keeper casts to that type.
constexpr std::int32_t kGuardGuard = 10;
constexpr std::int32_t kRinnosuke = 48;

// Keepers are made by the real actor manager, and hits go through the owning actor, so the tests
// cover the path from actor to behaviour. The floor's unpaid bill and thief mode come from
// floorRun, which tests set directly and which lasts for the whole test.
class GuardTest : public AttackFloor {
protected:
    // A shop room on the left with its door at (6, 2) and a corridor beyond.
    void SetUp() override
    {
        AttackFloor::SetUp();
        // Must be in place before a keeper is made, since Keeper ends by choosing a post and that
        // choice depends on the unpaid bill.
        Run().floorRun = &floorRun;
        leader = &Place(kActorPlayer, {8, 2});
        map.Leader = leader;
    }
    /// A keeper of the kind at peace on its usual post (3, 1), door post (5, 2), alternate (3, 3).
    Guard& Keeper(std::int32_t kind = kGuardGuard)
    {
        // Creation draws from a separate source so that it cannot use up rolls scripted for the
        // test. The scripted source goes back right after.
        Run().random = &setupRandom;
        CActor* actor = manager.CreateActor(1, 0, kActorNonPlayer, kind, 0);
        Run().random = &random;
        map.PutObject(3, 1, actor);
        host.Others.push_back(actor);
        auto& keeper = *dynamic_cast<Guard*>(actor->GetBehaviour());
        // The order is door post, usual post, alternate post.
        keeper.SetPosts({5, 2}, {3, 1}, {3, 3});
        // SetPosts only supplies the candidates; this call picks the current one. With nothing
        // unpaid and the usual post free, that is (3, 1).
        keeper.UpdatePost();
        return keeper;
    }
    /// The attacker's plain hit on the keeper, through the keeper's hit reception.
    void Hit(Guard& keeper, CActor& attacker)
    {
        // Only the attacker, the target and the landed flag are filled in, so a keeper's reaction
        // here comes from who struck it and not from an amount of damage.
        DamageRequest request;
        request.source = &attacker;
        request.target = &keeper.Owner();
        DamageResult result;
        result.hit = 1;
        keeper.Owner().ReceiveHit(result, request);
    }
    // Asks the keeper whether it would target the candidate. The priority comes back through the
    // reference; the kind output is dropped.
    static bool Aims(const Guard& keeper, const CActor& candidate, std::int32_t& priority)
    {
        std::int32_t kind = -1;
        return keeper.FilterTargetForEnemy(kind, priority, candidate);
    }
    // The permanent flag sits in the condition's slot apart from its active state, so both are
    // needed for a condition that is in force and lasting.
    static bool Permanent(const CActor& actor, eConditionType kind)
    {
        return actor.conditions.IsActive(kind) && (actor.conditions.slots[kind].flags & kConditionPermanent);
    }

    RecordingFloorRunState floorRun;
    CActor* leader = nullptr;
};

// The leader's hit turns the keeper into an enemy with lasting Quick. The leader then ranks at
// priority 3, and a partner is refused until Scapegoat makes it a decoy at priority 2.
TEST_F(GuardTest, HitByThePlayerItHuntsThePlayerAndDecoysOnly)
{
    Guard& keeper = Keeper();
    CActor& partner = Place(kActorFriend, {8, 3});
    Hit(keeper, *leader);
    CActor& owner = keeper.Owner();
    EXPECT_EQ(owner.status.category, kActorEnemy);
    EXPECT_TRUE(Permanent(owner, Quick));
    EXPECT_EQ(keeper.Target(), leader);

    std::int32_t priority = 0;
    EXPECT_TRUE(Aims(keeper, *leader, priority));
    EXPECT_EQ(priority, 3);
    EXPECT_FALSE(Aims(keeper, partner, priority)) << "the partner is ignored";
    partner.conditions.SetActive(Scapegoat, true);
    EXPECT_TRUE(Aims(keeper, partner, priority));
    EXPECT_EQ(priority, 2);
    EXPECT_FALSE(keeper.AimsAtPartyAndDecoysOnly());
}

TEST_F(GuardTest, WhomAHitTurnsItAgainst)
{
    struct Case {
        const char* what;
        std::int32_t firstTarget; // 0 none, 1 the leader, 2 the partner
        std::int32_t attacker;    // 1 the leader, 2 the partner, 3 an enemy
        bool thief;
        std::int32_t after;       // the target afterwards, as firstTarget
    };
    const Case cases[] = {
        {"no target: any attacker", 0, 3, false, 3},
        {"after the leader: never switches", 1, 2, false, 1},
        {"after a partner: an enemy's hit is ignored", 2, 3, false, 2},
        {"after a partner: the leader's hit switches", 2, 1, false, 1},
        {"thief mode: hits change nothing", 0, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Guard& keeper = Keeper();
        CActor& partner = Place(kActorFriend, {7, 3});
        CActor& enemy = Place(kActorEnemy, {7, 1});
        // The table's numbers index this array, with 0 as no target. In the case 2, 1, 1 the
        // keeper first hunts the partner, the leader hits it, and the target must then be the
        // leader.
        CActor* actors[] = {nullptr, leader, &partner, &enemy};
        if (c.firstTarget)
            keeper.BecomeHostile(actors[c.firstTarget]);
        // Set only after the first target is chosen, so that thief mode affects the hit alone. It
        // is cleared below because the next case shares the same floorRun.
        floorRun.ThiefMode = c.thief;
        Hit(keeper, *actors[c.attacker]);
        EXPECT_EQ(keeper.Target(), actors[c.after]);
        floorRun.ThiefMode = false;
        // The next case places its actors on the same cells. The leader stays, as all cases share
        // him.
        for (CActor* actor : {&keeper.Owner(), &partner, &enemy})
            map.RemoveObject(actor);
    }
}

// Calming down must undo everything hostility brought: category, target and Quick. The keeper
// stands off its post at (6, 1), so it also gets a path back to (3, 1) and cannot attack until it
// arrives.
TEST_F(GuardTest, ItsTargetsDeathCalmsItBackToItsPost)
{
    Guard& keeper = Keeper();
    CActor& owner = keeper.Owner();
    Hit(keeper, *leader);
    map.PutObject(6, 1, &owner); // it chased the leader out
    keeper.OnDeaths({DeadInfo{&owner}});
    EXPECT_EQ(owner.status.category, kActorEnemy) << "another's death changes nothing";
    keeper.OnDeaths({DeadInfo{leader}});
    EXPECT_EQ(owner.status.category, kActorNonPlayer);
    EXPECT_FALSE(owner.conditions.IsActive(Quick));
    // Checked apart from the active state: a flag left behind could make a later, ordinary Quick
    // permanent.
    EXPECT_FALSE(owner.conditions.slots[Quick].flags & kConditionPermanent);
    EXPECT_EQ(keeper.Target(), nullptr);
    EXPECT_EQ(keeper.CurrentPost(), (GridPoint{3, 1}));
    EXPECT_EQ(keeper.PathGoal(), map.GetCell(3, 1));
    EXPECT_EQ(keeper.CanAttackNow(), 0) << "it walks back";
}

// A bill of 300 moves the current post to the door. Once it is paid the keeper would return to (3,
// 1), but someone stands there, so usual and alternate post trade places and stay traded after the
// blocker leaves.
TEST_F(GuardTest, TheBillSendsItToTheDoorAndABlockedPostSwapsForGood)
{
    Guard& keeper = Keeper();
    floorRun.Unpaid = 300;
    keeper.UpdatePost();
    EXPECT_EQ(keeper.CurrentPost(), (GridPoint{5, 2}));

    map.PutObject(4, 2, &keeper.Owner()); // it went to the door
    CActor& blocker = Place(kActorEnemy, {3, 1});
    floorRun.Unpaid = 0; // paid
    keeper.UpdatePost();
    EXPECT_EQ(keeper.UsualPost(), (GridPoint{3, 3}));
    EXPECT_EQ(keeper.AlternatePost(), (GridPoint{3, 1}));
    EXPECT_EQ(keeper.CurrentPost(), (GridPoint{3, 3}));
    map.RemoveObject(&blocker);
    keeper.UpdatePost();
    EXPECT_EQ(keeper.CurrentPost(), (GridPoint{3, 3})) << "the posts stay swapped";

    map.PutObject(3, 3, &keeper.Owner());
    EXPECT_EQ(keeper.CanAttackNow(), 1);
    // On its post the keeper may act, but the call returns false and only turns it. From (3, 3)
    // the door lies to the right and up, hence facing 1.
    EXPECT_FALSE(keeper.Attack());
    EXPECT_EQ(keeper.Owner().GetFacing(), 1) << "it watches the door, north-east";
}

// A keeper's record is the base behaviour's record followed by kRecordBytes of its own, which
// begin with the target's id.
TEST_F(GuardTest, TheRecordKeepsTheTargetsIdAndThePostsAndRefusesWhatIsNoActor)
{
    Guard& keeper = Keeper();
    keeper.BecomeHostile(leader);
    Serializer out;
    keeper.Save(out);
    Serializer base;
    // The qualified call skips the keeper's override and writes the base part alone. Its length is
    // the offset at which the target's id starts.
    keeper.IActorImpl::Save(base);
    ASSERT_EQ(out.Bytes.size(), base.Bytes.size() + Guard::kRecordBytes);

    host.IdCounter = 1000; // the fake's id apart from the real actors'
    IGameObj& item = host.Make(kGameObjItem, "goods");
    struct Case {
        const char* what;
        std::int32_t id; // -2: the record as written
        bool cut;
        CActor* expected;
    };
    const Case cases[] = {
        {"the leader found again", -2, false, leader},
        {"an id naming an item", item.GetId(), false, nullptr},
        {"a cut record", -2, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = out.Bytes;
        const std::size_t at = base.Bytes.size();
        if (c.id != -2)
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = static_cast<std::uint8_t>(c.id >> (8 * i));
        // Removes the end of the posts and leaves the id in front whole. The load must still fail
        // as a unit, ending with no target and no post although Keeper had just assigned posts.
        if (c.cut)
            bytes.resize(bytes.size() - 3);
        Guard& copy = Keeper();
        Deserializer in;
        in.Bytes = bytes;
        copy.Load(in);
        EXPECT_EQ(in.Failed(), c.cut);
        // Loading brings in only an id; the pointer is looked up in this second step. An id that
        // belongs to an item must give no target.
        copy.ResolveTarget();
        EXPECT_EQ(copy.Target(), c.expected);
        if (!c.cut) {
            EXPECT_EQ(copy.DoorPost(), (GridPoint{5, 2}));
            EXPECT_EQ(copy.UsualPost(), (GridPoint{3, 1}));
            EXPECT_EQ(copy.AlternatePost(), (GridPoint{3, 3}));
        } else {
            EXPECT_FALSE(copy.HasPost());
        }
        map.RemoveObject(&copy.Owner());
    }
}

// No hit and no BecomeHostile call is involved: the enemy category given at creation is enough to
// bring the permanent Quick.
TEST_F(GuardTest, AKeeperMadeAsAnEnemyIsHostileFromTheStart)
{
    Run().random = &setupRandom;
    CActor* actor = manager.CreateActor(1, 0, kActorEnemy, kGuardGuard, 0);
    Run().random = &random;
    EXPECT_EQ(actor->status.category, kActorEnemy);
    EXPECT_TRUE(Permanent(*actor, Quick));
    EXPECT_EQ(actor->status.raceBits & 0x100u, 0x100u);
}

// A hit leaves Rinnosuke at peace, so the test has to call BecomeHostile directly. Hostility adds
// permanent Sleepless to the permanent Quick, and calming down removes both.
TEST_F(GuardTest, RinnosukeIgnoresHitsAndGoesWithoutSleepWhileHostile)
{
    Guard& keeper = Keeper(kRinnosuke);
    CActor& owner = keeper.Owner();
    EXPECT_EQ(owner.status.raceBits & 0x100u, 0x100u);
    keeper.SetPosts(Guard::kUnset, Guard::kUnset, Guard::kUnset); // he has no posts
    Hit(keeper, *leader);
    EXPECT_EQ(owner.status.category, kActorNonPlayer);
    EXPECT_EQ(keeper.CanAttackNow(), 1) << "he stays where he was placed";

    // Hostility turns this limited Sleepless into a permanent one, and CalmDown then removes it
    // entirely instead of restoring the earlier count.
    owner.conditions.SetCondition(Sleepless, 5); // there before he turns
    keeper.BecomeHostile(leader);
    EXPECT_TRUE(Permanent(owner, Quick));
    EXPECT_TRUE(Permanent(owner, Sleepless));
    keeper.CalmDown();
    EXPECT_EQ(owner.status.category, kActorNonPlayer);
    EXPECT_FALSE(owner.conditions.IsActive(Quick));
    EXPECT_FALSE(owner.conditions.IsActive(Sleepless));

    // FaceWatch needs a door to look at, so posts are given again. From (3, 1) the door post (5,
    // 2) lies to the right and down, which gives facing 3.
    keeper.SetPosts({5, 2}, {3, 1}, {3, 3});
    keeper.FaceWatch();
    EXPECT_EQ(owner.GetFacing(), 3);
    EXPECT_EQ(owner.currentAnim, Rinnosuke::kFacingRows + 3) << "his own rows, facing south-east";
}

} // namespace
