// Alice's dolls, Seiga's jiang-shi and Miko's retainers called onto a real floor, the dolls'
// reaction to a hit, Seiga raising a dying Yoshika and digging through walls, and the factory's
// choice of these kinds at every rank byte.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/summoners/Alice.h"
#include "characters/summoners/Aya.h"
#include "characters/summoners/Doll.h"
#include "characters/summoners/Miko.h"
#include "characters/summoners/Seiga.h"
#include "characters/summoners/SummonDoll.h"
#include "characters/summoners/Yoshika.h"
#include "game/attacks/CAttackAction.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/DeadInfo.h"
#include "support/RealActorFloor.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <typeinfo>
#include <utility>

namespace {

// Checks the summoners in two settings. SummonFloor uses real actors and an action queue: Make
// turns a floor enemy into the wanted kind, Cast pushes one of its attacks and plays the queue,
// and Count and Lines show the outcome. AliceReaction uses AttackFloor instead, where reactions
// and attacks are recorded but not played. Tests that script the dice swap a local generator into
// the run context and must put the game's own back before it goes out of scope.
constexpr std::int32_t kAlice = static_cast<std::int32_t>(eActorType::Alice);
constexpr std::int32_t kDoll = static_cast<std::int32_t>(eActorType::Doll);
constexpr std::int32_t kSummonersTestAya = static_cast<std::int32_t>(eActorType::Aya);
constexpr std::int32_t kSummonersTestMiko = static_cast<std::int32_t>(eActorType::Miko);
constexpr std::int32_t kSeiga = static_cast<std::int32_t>(eActorType::Seiga);
constexpr std::int32_t kSummonersTestYoshika = static_cast<std::int32_t>(eActorType::Yoshika);
constexpr std::int32_t kSummonersTestToziko = static_cast<std::int32_t>(eActorType::Toziko);
constexpr std::int32_t kFuto = static_cast<std::int32_t>(eActorType::Futo);

// A real floor: the summoned actors are real, the queue plays the summons to their end.
class SummonFloor : public RealActorFloor {
protected:
    // The rectangle is the camera's view and takes in the whole room, so casts are seen unless a
    // test moves it. Restart runs this again, which also restores the view.
    void SetUp() override { UseRealActors({0, 0, 3000, 1000}); }
    // The leader is at (3, 2) with the enemy right beside it at (4, 2), and there are free cells
    // around them for summoned actors.
    void BuildRoom()
    {
        Build({
            "HHHHHHHHH",
            "H.......H",
            "H..@e...H",
            "H.......H",
            "HHHHHHHHH",
        });
    }
    /// The floor's enemy becomes the kind, rank and name.
    CActor& Make(std::int32_t kind, std::int32_t rank, const char* name, std::size_t index = 0)
    {
        // The index picks among the enemies drawn in the picture, first one by default. Calling
        // Make twice with the same index reshapes the same actor and doesn't add another.
        CActor& actor = Actor('e', index);
        // The rank is written before SetActorType, so the new kind is applied to an actor that
        // already has it.
        actor.status.rank = static_cast<std::uint8_t>(rank);
        actor.SetActorType(kind, true, false);
        actor.status.SetName(name);
        return actor;
    }
    /// The caster uses an entry of its list on the leader, played to the end.
    void Cast(CActor& caster, std::int32_t entry)
    {
        // The queue takes over the new action; nothing here deletes it.
        actions.PushAction(new CAttackAction(&caster, &Actor('@'), caster.GetBehaviour()->GetAttack(entry)));
        // A negative result from the queue counts as a failure.
        EXPECT_GE(PlayQueue(), 0);
    }
    /// A fresh floor for the next case of a table: the last case's actors and actions go.
    void Restart()
    {
        // Actions go before the actors they point to. References from the previous case are dead
        // afterwards, and the floor must be built again before Actor or Make is used.
        actions.ClearAll();
        objects.ClearAll(false);
        SetUp();
    }
    std::int32_t Count(std::int32_t kind) const
    {
        std::int32_t count = 0;
        for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
            const auto* actor = static_cast<const CActor*>(object);
            // Adds 1 for an actor of the kind that is neither retired nor off the map, so one that
            // has already left the floor isn't counted.
            count += actor->status.type == kind && !actor->IsRetired() && !actor->HasFlags(kGameObjOffMap);
        }
        return count;
    }
};

// The parameter is true when the summon is in view and false when it is out of sight; the results
// must match.
class SummonShown : public SummonFloor, public ::testing::WithParamInterface<bool> {};

TEST_P(SummonShown, AliceSendsOutOneDollWithHerLine)
{
    if (!GetParam())
        camera.rect = {100000, 100000, 101300, 100500};
    BuildRoom();
    Cast(Make(kAlice, 0, "Alice"), 1);
    EXPECT_EQ(Count(kDoll), 1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Aliceは、Impをくりだした！"});
}

TEST_P(SummonShown, SeigaCallsOneToThreeJiangShiAndSaysHowMany)
{
    if (!GetParam())
        camera.rect = {100000, 100000, 101300, 100500};
    BuildRoom();
    Cast(Make(kSeiga, 0, "Seiga"), 1);
    // The number is left to chance, so the test takes what really arrived and demands that the log
    // line gives the same figure.
    const std::int32_t called = Count(kSummonersTestYoshika);
    EXPECT_GE(called, 1);
    EXPECT_LE(called, 3);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Seigaは、Impを" + std::to_string(called) + "体、召喚した！"});
}

INSTANTIATE_TEST_SUITE_P(SeenAndUnseen, SummonShown, ::testing::Bool());

TEST_F(SummonFloor, ABarredKindShowsOnlyTheCharge)
{
    BuildRoom();
    // The kind held in RunWord is barred from being summoned. It is set to the doll for Alice and
    // then changed for Seiga's call.
    host.Progress().RunState.RunWord = kDoll;
    Cast(Make(kAlice, 0, "Alice"), 1);
    EXPECT_EQ(Count(kDoll), 0);
    host.Progress().RunState.RunWord = kSummonersTestYoshika;
    // Reuses the enemy that was Alice a moment ago, so one actor plays both casters.
    Cast(Make(kSeiga, 0, "Seiga"), 1);
    EXPECT_EQ(Count(kSummonersTestYoshika), 0);
    // Covers both casts: neither of the barred summons may leave a line.
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SummonFloor, OneFreeCellTakesOneJiangShiWhateverTheRoll)
{
    // The enemy at (4, 1) has one open neighbour, (3, 1); the cell at (2, 1) is free but not
    // beside her.
    Build({
        "HHHHHH",
        "H@..eH",
        "HHHHHH",
    });
    // There is no Restart between passes, so whoever arrived earlier still fills the cell and the
    // total must stay at one or none.
    for (int n = 0; n < 4; ++n) {
        Cast(Make(kSeiga, 0, "Seiga"), 1);
        EXPECT_LE(Count(kSummonersTestYoshika), 1);
    }
}

TEST_F(SummonFloor, MikoCallsHerRetainersAndStrikesEitherWay)
{
    BuildRoom();
    CActor& leader = Actor('@');
    // Taken before the cast, as the strike is proved by a drop from this value.
    const std::int32_t full = leader.status.hp;
    Cast(Make(kSummonersTestMiko, 0, "Miko"), 2);
    EXPECT_EQ(Count(kSummonersTestToziko), 1);
    EXPECT_EQ(Count(kFuto), 1);
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Mikoの、召喚「豪族乱舞」！");
    EXPECT_EQ(lines[1], "Mikoは、家臣を召喚した！");
    EXPECT_LT(leader.status.hp, full) << "her strike follows the call";
}

TEST_F(SummonFloor, ABarredRetainerLeavesTheOther)
{
    BuildRoom();
    // Bars one retainer by kind; the other must still come, so the two are placed independently.
    host.Progress().RunState.RunWord = kFuto;
    Cast(Make(kSummonersTestMiko, 0, "Miko"), 2);
    EXPECT_EQ(Count(kSummonersTestToziko), 1);
    EXPECT_EQ(Count(kFuto), 0);
}

TEST_F(SummonFloor, WithNoCellLeftNobodyComesNoLineAndTheStrikeStillFollows)
{
    // Leader and caster fill the whole floor, which leaves no cell for a retainer.
    Build({
        "HHHH",
        "H@eH",
        "HHHH",
    });
    CActor& leader = Actor('@');
    const std::int32_t full = leader.status.hp;
    Cast(Make(kSummonersTestMiko, 0, "Miko"), 2);
    EXPECT_EQ(Count(kSummonersTestToziko) + Count(kFuto), 0);
    // The opening line is logged even so, while the line announcing retainers must be missing.
    EXPECT_EQ(Lines().front(), "Mikoの、召喚「豪族乱舞」！");
    for (const std::string& line : Lines())
        EXPECT_NE(line, "Mikoは、家臣を召喚した！");
    EXPECT_LT(leader.status.hp, full);
}

TEST_F(SummonFloor, ABoxedInSummonerStrikesInstead)
{
    Build({
        "HHHH",
        "H@eH",
        "HHHH",
    });
    // Both passes reshape the same enemy, first into Alice and then into Seiga; entry 1 is the
    // summon for both.
    for (const auto& [kind, entry] : {std::pair{kAlice, 1}, std::pair{kSeiga, 1}}) {
        CActor& caster = Make(kind, 0, "Caster");
        IActorImpl& behaviour = *caster.GetBehaviour();
        EXPECT_FALSE(behaviour.GetAttack(entry)->CanChoose(&caster));
        // Sets up by hand what target selection would leave behind. The target points into the
        // candidates vector, so the vector must not be changed after this.
        behaviour.candidates = {{&Actor('@'), 0, 0}};
        behaviour.target = &behaviour.candidates[0];
        behaviour.method = behaviour.GetAttack(entry);
        behaviour.Attack();
        // Attack finds the summon impossible and falls back to entry 0, the ordinary strike.
        EXPECT_EQ(behaviour.method, behaviour.GetAttack(0));
    }
}

TEST_F(SummonFloor, SeigaRaisesADyingYoshikaBesideHerAwake)
{
    // Enemies are indexed from left to right: Seiga at (3, 2), one Yoshika beside her at (4, 2)
    // and another apart at (6, 2).
    Build({
        "HHHHHHHH",
        "H@.....H",
        "H..ee.eH",
        "HHHHHHHH",
    });
    CActor& seiga = Make(kSeiga, 0, "Seiga", 0);
    CActor& near = Make(kSummonersTestYoshika, 0, "Yoshika", 1);
    CActor& far = Make(kSummonersTestYoshika, 0, "Yoshika", 2);
    seiga.AddCondition(Unhinged, 50); // every roll succeeds
    // Brings the victim to 0 HP and returns a matching record, on which ConfirmDeath is asked
    // straight away. A true answer doesn't remove the victim, so the same Yoshika can be tried
    // three times with different causes and conditions.
    auto dying = [](CActor& victim, std::int32_t cause) {
        DeadInfo death;
        death.victim = &victim;
        death.causeKind = 1;
        death.causeId = cause;
        victim.SetHp(0);
        return death;
    };
    EXPECT_TRUE(dying(far, 0).ConfirmDeath(far)) << "two cells away she dies";
    EXPECT_TRUE(dying(near, Yoshika::kCakeGivenCause).ConfirmDeath(near)) << "the cake given to her is final";
    seiga.AddCondition(Sleep, 5);
    EXPECT_TRUE(dying(near, 165).ConfirmDeath(near)) << "a sleeping Seiga raises nobody";
    // The cause is the same as in the refused attempt, so Seiga's waking is what makes the next
    // one succeed.
    seiga.RemoveCondition(Sleep);

    EXPECT_FALSE(dying(near, 165).ConfirmDeath(near));
    // The raising is queued work; her HP, her sleep and the log line are checked after it has
    // played.
    EXPECT_GE(PlayQueue(), 0);
    EXPECT_EQ(near.status.hp, near.status.GetMaxHp());
    EXPECT_TRUE(near.conditions.IsActive(Sleep));
    EXPECT_EQ(Lines().back(), "SeigaはYoshikaを復活させた！");
}

TEST_F(SummonFloor, SeigaRaisesADyingYoshikaOnHalfTheRolls)
{
    struct Case {
        std::int32_t roll; // of 1 to 100
        bool raised;
    };
    // Covers both ends of the range and both sides of the limit: 50 raises her and 51 does not.
    for (const Case c : {Case{1, true}, Case{50, true}, Case{51, false}, Case{100, false}}) {
        SCOPED_TRACE(c.roll);
        // A raised or dying Yoshika from the last case would spoil the next, so each roll gets a
        // fresh floor.
        Restart();
        Build({
            "HHHHHH",
            "H@...H",
            "H..eeH",
            "HHHHHH",
        });
        Make(kSeiga, 0, "Seiga", 0);
        CActor& yoshika = Make(kSummonersTestYoshika, 0, "Yoshika", 1);
        ScriptedRandom rolls;
        rolls.QueueRange(1, 100, c.roll);
        objects.ActorKind().run.random = &rolls;
        DeadInfo death;
        death.victim = &yoshika;
        death.causeKind = 1;
        death.causeId = 165;
        yoshika.SetHp(0);
        EXPECT_EQ(death.ConfirmDeath(yoshika), !c.raised);
        rolls.ExpectAllDrawn();
        // Put back before the queue plays, because the script is used up by now and is destroyed
        // at the end of the pass.
        objects.ActorKind().run.random = &game.GetRandom();
        EXPECT_GE(PlayQueue(), 0);
        EXPECT_EQ(yoshika.status.hp > 0, c.raised);
    }
}

TEST_F(SummonFloor, WithoutAGoalARank03SeigaWandersMostlyStraightOn)
{
    struct Case {
        const char* name;
        bool aheadOpen;
        std::int32_t straightRoll; // of 1 to 100, drawn only when she may step ahead
        std::uint32_t pick;        // the draw among the turns
        std::int32_t direction;    // of the step she takes
    };
    // Facing east (2): the turns she may take are north (0) to south (4), in that order.
    const Case cases[] = {
        {"straight on", true, 90, 0, 2},
        {"the other tenth: any of the five", true, 91, 4, 4},
        {"the other tenth: straight on again", true, 91, 2, 2},
        {"ahead shut: only the four others", false, 0, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The cell ahead is (4, 2). It is shut with an H, which stops even a Rank03 Seiga; the
        // wall she can walk into is drawn as # in the wall test further down.
        Build({
            "HHHHHHH",
            "H.....H",
            c.aheadOpen ? "H..e.@H" : "H..eH@H",
            "H.....H",
            "HHHHHHH",
        });
        CActor& seiga = Make(kSeiga, 2, "Seiga");
        seiga.SetFacing(2);
        IActorImpl& behaviour = *seiga.GetBehaviour();
        // Wandering applies when there is no goal, so the leader standing nearby must not have
        // become one.
        ASSERT_EQ(behaviour.PathGoal(), nullptr);
        // Move is called directly, so the neighbouring cells it chooses from must be gathered
        // first.
        ASSERT_TRUE(behaviour.move.GatherNeighbours());
        ScriptedRandom rolls;
        if (c.aheadOpen)
            rolls.QueueRange(1, 100, c.straightRoll);
        // Queues the pick just for the cases that draw it. Together with ExpectAllDrawn this also
        // proves that a straight step makes no second draw.
        if (!c.aheadOpen || c.straightRoll > 90)
            rolls.Queue({c.pick});
        objects.ActorKind().run.random = &rolls;
        // A copy, because the actor's own cell changes with the step.
        const GridPoint from = seiga.cell;
        behaviour.Move();
        rolls.ExpectAllDrawn();
        objects.ActorKind().run.random = &game.GetRandom();
        EXPECT_GE(PlayQueue(), 0);
        const GridPoint offset = kDirectionOffsets[static_cast<std::size_t>(c.direction)];
        EXPECT_EQ(seiga.cell, (GridPoint{from.x + offset.x, from.y + offset.y}));
    }
}

TEST_F(SummonFloor, AnArmouredWearerHitCallsACloudHelperBesideItOneTimeInFive)
{
    struct Case {
        const char* name;
        std::uint32_t rolls; // every draw comes out as this value: 0 rolls 1 of 100, 99 rolls 100
        bool full;           // the floor holds as many enemies as it may
        bool called;
    };
    // The rolls are the two extremes, so these rows show that the chance exists but not where its
    // limit lies. The third row repeats the low roll to show that a full floor overrides it.
    const Case cases[] = {{"a low roll", 0, false, true},
                          {"a high roll", 99, false, false},
                          {"a full floor", 0, true, false}};
    constexpr std::int32_t kUnzan = static_cast<std::int32_t>(eActorType::Unzan);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        BuildRoom();
        // The striking enemy already counts, so a limit of 1 is reached before the helper is asked
        // for, and 10 leaves room.
        description.Floor.MaxEnemyCount = c.full ? 1 : 10;
        CActor& leader = Actor('@');
        leader.conditions.SetCondition(Armor, -1);
        ScriptedRandom rolls;
        // Gives one value for all draws, so the test needn't know how many the strike makes before
        // the helper's roll.
        rolls.AnswerWhenEmpty(c.rolls);
        objects.ActorKind().run.random = &rolls;
        // The enemy strikes the armoured leader: the armour takes the blow whole.
        Cast(Actor('e'), 0);
        // Cast has already played the queue, so nothing still needs the scripted dice, which are
        // local to this pass.
        objects.ActorKind().run.random = &game.GetRandom();
        EXPECT_TRUE(leader.conditions.IsActive(Armor));
        ASSERT_EQ(Count(kUnzan), c.called ? 1 : 0);
        if (!c.called)
            continue;
        for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
            const auto* actor = static_cast<const CActor*>(object);
            if (actor->status.type == kUnzan) {
                // Distance is counted in steps along both axes, which leaves some slack for where
                // the helper is set down.
                EXPECT_LE(std::abs(actor->cell.x - leader.cell.x) + std::abs(actor->cell.y - leader.cell.y), 3)
                    << "called beside the wearer";
            }
        }
    }
}

// The floor's type, and whether the wall she walks into is dug.
class SeigaWallWalk : public SummonFloor, public ::testing::WithParamInterface<std::pair<std::int32_t, bool>> {};

TEST_P(SeigaWallWalk, FromRank03SeigaWalksIntoWallsAndDigsThemOnOrdinaryFloorsOnly)
{
    const auto [floorType, dug] = GetParam();
    // The wall is at (4, 1), between the leader at (1, 1) and the enemy at (6, 1).
    Build({
        "HHHHHHHH",
        "H@..#.eH",
        "HHHHHHHH",
    });
    objects.ActorKind().run.floorType = floorType;
    CActor& low = Make(kSeiga, 1, "Seiga");
    EXPECT_FALSE(map.CanEnterCell(map.GetCell(4, 1), &low, true));
    // Same actor as the one above, raised from byte 1 (Rank02) to byte 2 (Rank03). The Rank02
    // check therefore has to come first.
    CActor& seiga = Make(kSeiga, 2, "Seiga");
    EXPECT_TRUE(map.CanEnterCell(map.GetCell(4, 1), &seiga, true));
    // Puts her right beside the wall, so that a single move is enough to enter it.
    map.PutObject(5, 1, &seiga);
    IActorImpl& behaviour = *seiga.GetBehaviour();
    // The goal lies beyond the wall in the same row, which makes the wall cell her next step.
    behaviour.targetGoal = map.GetCell(2, 1);
    ASSERT_TRUE(behaviour.move.GatherNeighbours());
    behaviour.Move();
    EXPECT_GE(PlayQueue(), 0);
    EXPECT_EQ(seiga.cell.x, 4) << "she walks into the wall either way";
    // She enters the cell on either floor; what differs is whether it stops being a wall.
    EXPECT_EQ(map.GetCell(4, 1)->Type != eCellType::Wall, dug);
}

INSTANTIATE_TEST_SUITE_P(FloorTypes, SeigaWallWalk,
                         ::testing::Values(std::pair{CGameObjManager::kNormalFloor, true},
                                           std::pair{kStrongholdFloor, false}));

// Here the reaction is recorded, not played, so the decision to react can be checked apart from
// the summon it leads to.
class AliceReaction : public AttackFloor {};

TEST_F(AliceReaction, ASurvivedHpHitCallsADollOneTimeInFive)
{
    struct Case {
        const char* what;
        std::int32_t kind;
        std::int32_t stat;
        std::int32_t lost;
        std::int32_t roll; // 0: no roll drawn
        bool reacts;
    };
    // A roll of 20 reacts and 21 does not, for Alice and for a doll alike. Losing 100 kills, and
    // the last row takes no HP, so neither of them reaches the roll.
    const Case cases[] = {
        {"Alice, roll 20", kAlice, 1, 30, 20, true},
        {"Alice, roll 21", kAlice, 1, 30, 21, false},
        {"a doll, roll 20", kDoll, 1, 30, 20, true},
        {"a killing hit", kAlice, 1, 100, 0, false},
        {"a condition hit", kAlice, 0, 0, 0, false},
    };
    CActor& hero = Place(kActorPlayer, {1, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        turns.reactions.clear();
        CActor& alice = PlaceKind(c.kind, 0, kActorEnemy, {3, 2});
        // No roll is queued for a 0, so ExpectAllDrawn below checks the drawn rows and the undrawn
        // ones stay without a script.
        if (c.roll)
            random.QueueRange(1, 100, c.roll);
        // The hit is filled in by hand and delivered straight to ReceiveHit, which avoids an
        // attack with draws of its own. Stat 1 marks the HP hit; the other form carries Trip in
        // place of a loss.
        DamageRequest request;
        request.source = &hero;
        request.target = &alice;
        request.hitKind = 0;
        request.damageKind = c.stat == 1 ? 0 : 6;
        request.stat = c.stat;
        request.lost = c.lost;
        request.conditionKind = c.stat == 1 ? -1 : Trip;
        request.turns = 3;
        DamageResult result;
        result.hit = 1;
        alice.ReceiveHit(result, request);
        ASSERT_EQ(turns.reactions.size(), c.reacts ? 1u : 0u);
        if (c.reacts) {
            EXPECT_EQ(turns.reactions[0].kind, ReactionInfo::kBehaviour);
            EXPECT_EQ(turns.reactions[0].other, &hero);
            // The reaction names entry 1, the summon, as the method to use against the one who
            // hit.
            EXPECT_EQ(turns.reactions[0].method, alice.GetBehaviour()->GetAttack(1));
        }
        random.ExpectAllDrawn();
        map.RemoveObject(&alice);
    }
}

TEST_F(AliceReaction, TheReactionBecomesASummonAgainstTheAttacker)
{
    CActor& hero = Place(kActorPlayer, {1, 2});
    CActor& doll = PlaceKind(kDoll, 0, kActorEnemy, {3, 2});
    std::vector<std::pair<IGameObj*, CAttackMethod*>> attacks;
    // Catches the attack request that the reaction makes. The lambda holds the vector by
    // reference, so the vector has to outlive the calls below.
    actions.attack.Set([&](IGameObj*, IGameObj* target, CAttackMethod* method, bool) {
        attacks.push_back({target, method});
        return true;
    });
    // Built with the same kind, attacker and method that the hit test above finds recorded, so the
    // two tests join up end to end.
    ReactionInfo reaction{&doll, &hero, ReactionInfo::kBehaviour, 0, 0, doll.GetBehaviour()->GetAttack(1)};
    EXPECT_TRUE(reaction.Execute(doll));
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks[0].first, &hero);
    EXPECT_EQ(typeid(*attacks[0].second), typeid(SummonDoll));
}

TEST_F(AliceReaction, EveryKindBuildsAtEveryRankByte)
{
    struct Case {
        std::int32_t kind;
        // A reference, since type_info objects can't be copied.
        const std::type_info& behaviour;
        std::size_t attacks;
    };
    const Case cases[] = {
        {kAlice, typeid(Alice), 2}, {kDoll, typeid(Doll), 2},   {kSummonersTestAya, typeid(Aya), 2},
        {kSummonersTestMiko, typeid(Miko), 3},   {kSeiga, typeid(Seiga), 4}, {kSummonersTestYoshika, typeid(Yoshika), 2},
    };
    for (const Case& c : cases) {
        for (std::int32_t rank = 0; rank <= 6; ++rank) {
            SCOPED_TRACE(testing::Message() << c.kind << " rank " << rank);
            CActor& actor = PlaceKind(c.kind, rank, kActorEnemy, {3, 2});
            IActorImpl& behaviour = *actor.GetBehaviour();
            // Applied to a reference, typeid gives the class that was really built, not
            // IActorImpl.
            EXPECT_EQ(typeid(behaviour), c.behaviour);
            EXPECT_EQ(behaviour.attacks.size(), c.attacks);
            // Frees (3, 2) for the next rank; the floor is shared by the whole table.
            map.RemoveObject(&actor);
        }
    }
}

TEST_F(AliceReaction, OnlyAliceIsAMagicianAndChoosesToSummon)
{
    CActor& alice = PlaceKind(kAlice, 0, kActorEnemy, {3, 2});
    CActor& doll = PlaceKind(kDoll, 0, kActorEnemy, {4, 2});
    EXPECT_EQ(alice.status.raceBits & RaceBit(RaceMagician), RaceBit(RaceMagician));
    EXPECT_EQ(doll.status.raceBits & RaceBit(RaceMagician), 0u);
    EXPECT_EQ(alice.GetBehaviour()->GetAttack(1)->choiceWeight, 10);
    // Weight 0 keeps the doll from choosing the summon by itself, yet the entry must exist,
    // because its reaction to a hit uses it.
    EXPECT_EQ(doll.GetBehaviour()->GetAttack(1)->choiceWeight, 0);
}

} // namespace
