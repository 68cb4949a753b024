// Eiki, Komachi and Mamizou: the judge's fixed blows and her pressure on Komachi, Komachi's
// slowness and her drawing, Mamizou's bewitching of the leader. Attacks run through the real
// attack action on a queue; the hooks on steps and moves run through real turns.

#include "game/attacks/AttackFloor.h"

#include "app/GameProgressData.h"
#include "app/eActorType.h"
#include "characters/judges/Beguilement.h"
#include "characters/judges/Drawing.h"
#include "characters/judges/Eiki.h"
#include "characters/judges/Judgement.h"
#include "characters/judges/Komachi.h"
#include "characters/judges/LastJudgement.h"
#include "characters/judges/Mamizou.h"
#include "characters/judges/Pressure.h"
#include "characters/moves/SlashAttack.h"
#include "game/actions/CActionManager.h"
#include "game/actors/CounterCondition.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/CAttackAction.h"
#include "game/turns/HitSteps.h"
#include "support/RecordingFloorRunState.h"
#include "support/TurnRig.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <utility>

namespace {

constexpr std::int32_t JudgesTestKind(eActorType kind) { return static_cast<std::int32_t>(kind); }

/// A method's hit kind, damage kind, choice weight, range type and reach.
std::vector<std::int32_t> Settings(const CAttackMethod& method)
{
    // The order is fixed because the expected vectors are matched by position: {1, 0, 15, 4, 1} is
    // hit kind 1, damage kind 0, weight 15, range type 4 and reach 1.
    return {method.hitKind, method.damageKind, method.choiceWeight, method.rangeType, method.reach};
}

/// Every attack the behaviours queue is recorded, then made and queued as the run does.
class Judges : public AttackFloor {
protected:
    struct Queued {
        IGameObj* attacker;
        IGameObj* target;
        CAttackMethod* method;
    };

    void SetUp() override
    {
        AttackFloor::SetUp();
        Run().floorRun = &floorRun;
        queue.SetMap(&map);
        // Takes the place of the floor's attack maker, so a behaviour's Attack() ends here. The
        // request is recorded first, which lets a test see what was chosen even if nothing is
        // played.
        actions.attack.Set([this](IGameObj* attacker, IGameObj* target, CAttackMethod* method, bool) {
            queued.push_back({attacker, target, method});
            // With play off the answer is true and no action is made, so the behaviour believes
            // its attack was accepted. With play on the answer is that of PushAction(), and the
            // queue takes over the new action.
            return !play || queue.PushAction(new CAttackAction(static_cast<CActor*>(attacker), target, method));
        });
    }
    void TearDown() override
    {
        // Actions still queued hold pointers to actors and to the map, so they are dropped before
        // the base fixture takes those down.
        queue.ClearAll();
        AttackFloor::TearDown();
    }
    /// A new actor of the kind, rank and category on a cell, with 100 HP.
    CActor& Put(eActorType kind, GridPoint at, std::int32_t rank = 0, std::int32_t category = kActorEnemy)
    {
        // Building an actor may draw random numbers. They come from setupRandom, so the numbers a
        // test scripts in random stay reserved for the attack; the scripted source is put back
        // straight after the creation.
        Run().random = &setupRandom;
        CActor* actor = manager.CreateActor(1, rank, category, JudgesTestKind(kind), 0);
        Run().random = &random;
        // The maximum is set before the HP, so that 100 lies within it; the damage checks count
        // down from this value.
        actor->status.maxHpBase = 100;
        actor->SetHp(100);
        map.PutObject(at.x, at.y, actor);
        host.Others.push_back(actor);
        return *actor;
    }
    CActor& Leader(GridPoint at)
    {
        // Also makes the new actor the map's leader, so when a loop calls this again the map
        // points at the latest one.
        CActor& leader = Place(kActorPlayer, at);
        map.Leader = &leader;
        return leader;
    }
    /// The behaviour aims at the target with its attack-list entry.
    static IActorImpl& Aim(CActor& actor, IGameObj& target, std::int32_t entry)
    {
        IActorImpl& behaviour = *actor.GetBehaviour();
        // target points into the candidates vector, so the vector is filled first and must not be
        // changed between Aim() and Attack().
        behaviour.candidates = {TargetCandidate{&target}};
        behaviour.target = &behaviour.candidates[0];
        behaviour.method = behaviour.GetAttack(entry);
        return behaviour;
    }
    /// Plays the queued attacks to their end.
    void PlayQueue()
    {
        // Stops as soon as the queue reports that it is finished; the cap of 6000 frames, 100
        // seconds, keeps a stuck action from hanging the test.
        for (std::int32_t frame = 0; frame < 6000 && !queue.Update(1.0f / 60); ++frame) {
        }
    }
    std::vector<std::uint8_t> LogStyles() const
    {
        std::vector<std::uint8_t> styles;
        for (const auto& line : log.lines)
            styles.push_back(line.style);
        return styles;
    }

    RecordingFloorRunState floorRun;
    CActionManager queue;
    std::vector<Queued> queued;
    /// Off: the attacks are recorded only.
    bool play = true;
};

/// Real turns: the party on scripted controllers, every other actor on its own.
class JudgesOnTurns : public ::testing::Test, public TurnRig {
protected:
    // The true leaves actors outside the party to their own controllers, as the hooks on moves and
    // strikes are to be reached by the characters' own decisions.
    JudgesOnTurns() : TurnRig(true) {}
    void Build(const std::vector<std::string>& picture) { ASSERT_TRUE(BuildFloor(picture)); }
    /// The leader passes every turn.
    void LeaderWaits() { Control(Actor('@')).input = [](CActor&) { return true; }; }
};

/// Real turns with every actor on a scripted controller.
class JudgesStepping : public ::testing::Test, public TurnRig {
protected:
    void Build(const std::vector<std::string>& picture) { ASSERT_TRUE(BuildFloor(picture)); }
    /// The actor steps east on its first turn and waits after that; the leader passes.
    void StepEastOnce(CActor& actor)
    {
        Control(Actor('@')).input = [](CActor&) { return true; };
        // The flag lives inside the mutable lambda. std::exchange returns its old value, so the
        // first call sees false and steps, and later calls see true and do nothing, which counts
        // as waiting.
        Control(actor).move = [this, stepped = false](CActor& self) mutable {
            if (!std::exchange(stepped, true))
                Step(self, kEast);
        };
    }
    static constexpr std::int32_t kEast = 2;
};

// ---- The builders ----

TEST_F(Judges, EachBuilderSetsItsRacesRowsAndTheValuesOfItsRank)
{
    // The four tables are indexed by rank from 0 to kBossRank. The random top is five times the
    // rank, and a reach of 0 at Rank01 means that pressure and beguilement find nobody.
    const std::int32_t lastWeights[] = {0, 0, 20, 20, 20, 0, 0};
    const std::int32_t pressureReach[] = {0, 3, 3, 5, 10, 10, 10};
    const std::int32_t randomTops[] = {0, 5, 10, 15, 20, 25, 30};
    const std::int32_t beguileReach[] = {0, 1, 3, 5, 10, 1, 1};
    for (std::int32_t rank = 0; rank <= kBossRank; ++rank) {
        SCOPED_TRACE(rank);
        CActor& eiki = Put(eActorType::Eiki, {2, 2}, rank);
        IActorImpl& judge = *eiki.GetBehaviour();
        EXPECT_TRUE(eiki.status.raceBits & RaceBit(RaceGod));
        const MotionRow& row = eiki.motions[25];
        EXPECT_EQ(row.frameCount, 16);
        EXPECT_EQ(row.framesPerSecond, 30);
        EXPECT_EQ(row.loops, 0);
        // Combines cell and texture into one running frame number at 36 cells to a texture: entry
        // 3 must come to 4 x 36 + 3 = 147.
        for (std::size_t n = 0; n < 16; ++n)
            EXPECT_EQ(row.cells[n] + 36 * row.textures[n], 4 * 36 + static_cast<std::int32_t>(n));
        ASSERT_EQ(judge.attacks.size(), 3u);
        const auto* judgement = dynamic_cast<Judgement*>(judge.GetAttack(0));
        const auto* last = dynamic_cast<LastJudgement*>(judge.GetAttack(1));
        const auto* pressure = dynamic_cast<Pressure*>(judge.GetAttack(2));
        // A wrong type makes its dynamic_cast null, so all three pointers are asserted before they
        // are used.
        ASSERT_TRUE(judgement && last && pressure);
        EXPECT_EQ(judgement->randomTop, randomTops[rank]);
        EXPECT_EQ(last->randomTop, randomTops[rank]);
        EXPECT_EQ(judgement->killDivisor, 16);
        EXPECT_EQ(Settings(*last), (std::vector<std::int32_t>{1, 2, lastWeights[rank], 0, 1}));
        EXPECT_EQ(Settings(*pressure), (std::vector<std::int32_t>{0, 0, 0, 2, pressureReach[rank]}));

        CActor& komachi = Put(eActorType::Komachi, {4, 2}, rank);
        IActorImpl& ferry = *komachi.GetBehaviour();
        EXPECT_TRUE(komachi.status.raceBits & RaceBit(RaceGod));
        // The slowness comes from the builder itself; the flag checked next marks it as permanent.
        EXPECT_TRUE(komachi.conditions.IsActive(Slow));
        EXPECT_TRUE(komachi.conditions.slots[Slow].flags & kConditionPermanent);
        ASSERT_EQ(ferry.attacks.size(), 2u);
        EXPECT_EQ(typeid(*ferry.GetAttack(0)), typeid(SlashAttack));
        const CAttackMethod& drawing = *ferry.GetAttack(1);
        EXPECT_EQ(typeid(drawing), typeid(Drawing));
        EXPECT_EQ(Settings(drawing), (std::vector<std::int32_t>{1, 0, 15, 4, 1}));

        CActor& mamizou = Put(eActorType::Mamizou, {1, 1}, rank);
        IActorImpl& tanuki = *mamizou.GetBehaviour();
        EXPECT_TRUE(mamizou.status.raceBits & RaceBit(RaceEar));
        ASSERT_EQ(tanuki.attacks.size(), 2u);
        EXPECT_EQ(typeid(*tanuki.GetAttack(0)), typeid(CStrikeAttack));
        const CAttackMethod& beguilement = *tanuki.GetAttack(1);
        EXPECT_EQ(typeid(beguilement), typeid(Beguilement));
        EXPECT_EQ(Settings(beguilement), (std::vector<std::int32_t>{0, 0, 0, 2, beguileReach[rank]}));
        // The next rank places its three on the same cells.
        for (CActor* actor : {&eiki, &komachi, &mamizou})
            map.RemoveObject(actor);
    }
}

TEST_F(Judges, TheSlashShowsItsOwnCutAndSound)
{
    CActor& komachi = Put(eActorType::Komachi, {2, 2});
    CActor& hero = Leader({3, 2});
    CStrikeAttack& slash = static_cast<CStrikeAttack&>(*komachi.GetBehaviour()->GetAttack(0));
    // Begin() comes before the effect fields are read. The slash has its own cut and sound, while
    // its type id stays 0.
    slash.Begin(&komachi, &hero, nullptr);
    EXPECT_EQ(slash.hitFx[0].effectId, 80);
    EXPECT_EQ(slash.hitFx[0].seId, 46);
    EXPECT_EQ(slash.GetTypeId(), 0);
}

// ---- Eiki ----

TEST_F(Judges, AnAbleJudgeStrikesForAFixedAmountThatGrowsWithTheRunsKills)
{
    struct Case {
        std::int32_t rank, kills, roll, amount;
    };
    // NextIntRange(5, rank x 5): at Rank01 the bounds come swapped, 0 to 5.
    const Case cases[] = {{2, 0, 5, 5}, {2, 0, 10, 10}, {2, 32, 10, 12}, {2, 47, 7, 9}, {0, 0, 0, 0}, {0, 16, 5, 6}};
    // With misses off no hit roll is drawn, so the scripted numbers begin with the amount.
    description.Floor.EnableMiss = false;
    LookAway();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank << ", kills " << c.kills << ", roll " << c.roll);
        host.Progress().RunState.EnemiesDefeated = c.kills;
        CActor& eiki = Put(eActorType::Eiki, {2, 2}, c.rank);
        CActor& hero = Leader({3, 2});
        IActorImpl& judge = Aim(eiki, hero, Eiki::kJudgement);
        // The first two arguments are the bounds the code is expected to ask for, the third is the
        // number it gets. For rank 0 the bounds are 5 and 0, in that order.
        random.QueueRange(5, 5 * c.rank, c.roll);
        random.Queue({99, 9999, 99}); // the after-hit rolls: no Fatal, no Lost, no Snatcher
        ASSERT_TRUE(judge.Attack());
        PlayQueue(); // a strike on the player is always shown
        // Numbers left over would mean that the blow skipped a roll, for instance by not landing.
        random.ExpectAllDrawn();
        const CAttackMethod& judgement = *judge.GetAttack(0);
        // Damage kind 2 goes with fixedDamage; the judge who is not able, in the next test, is
        // left with kind 0 and the formula.
        EXPECT_EQ(judgement.damageKind, 2);
        EXPECT_EQ(judgement.fixedDamage, c.amount);
        EXPECT_EQ(hero.status.hp, 100 - c.amount);
        map.RemoveObject(&eiki);
        map.RemoveObject(&hero);
    }
}

TEST_F(Judges, AJudgeWhoIsNotAnAbleEnemyStrikesByTheFormulaAndPressesNobody)
{
    description.Floor.EnableMiss = false;
    LookAway();
    // Two separate ways of not being an able enemy: confused but still an enemy, or unconfused but
    // on the leader's side.
    for (const bool partner : {false, true}) {
        SCOPED_TRACE(partner ? "partner" : "confused");
        CActor& eiki = Put(eActorType::Eiki, {2, 2}, 2, partner ? kActorFriend : kActorEnemy);
        if (!partner)
            eiki.conditions.SetCondition(Confusion, -1);
        // Each judge needs a foe of the opposite side: the partner strikes an enemy, the confused
        // enemy strikes the leader.
        CActor& foe = partner ? Put(eActorType::Sanae, {3, 2}) : Leader({3, 2});
        // Komachi stands right beside the judge, well inside the reach of 3 of this rank, so
        // distance cannot be the reason that she is not pressed.
        CActor& komachi = Put(eActorType::Komachi, {2, 1});
        IActorImpl& judge = Aim(eiki, foe, Eiki::kJudgement);
        queued.clear();
        random.Queue({0, 0, 0x80000000u}); // defence, critical and random factor of the formula
        random.Queue({99, 9999, 99});        // the after-hit rolls
        ASSERT_TRUE(judge.Attack());
        PlayQueue();
        // The three formula numbers must all be used, which shows that the damage was worked out
        // and not fixed.
        random.ExpectAllDrawn();
        EXPECT_EQ(judge.GetAttack(0)->damageKind, 0);
        // Asserted, not just expected, because the next line reads the first entry.
        ASSERT_EQ(queued.size(), 1u) << "no pressure";
        EXPECT_EQ(queued[0].method, judge.GetAttack(0));
        EXPECT_FALSE(komachi.conditions.IsActive(Quick));
        for (CActor* actor : {&eiki, &foe, &komachi})
            map.RemoveObject(actor);
    }
}

TEST_F(Judges, TheLastJudgementIsForThePlayerOnly)
{
    // Only the choice of method matters here, so nothing is played and the three targets stay
    // unharmed.
    play = false;
    CActor& eiki = Put(eActorType::Eiki, {2, 2}, 4);
    CActor& hero = Leader({3, 2});
    CActor& partner = Place(kActorFriend, {1, 2});
    CActor& other = Put(eActorType::Sanae, {2, 3});
    // All three are aimed at with the last judgement; for the partner and the other enemy Attack()
    // has to fall back to the ordinary one.
    for (CActor* target : {&partner, &other, &hero}) {
        queued.clear();
        IActorImpl& judge = Aim(eiki, *target, Eiki::kLastJudgement);
        ASSERT_TRUE(judge.Attack());
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].method, judge.GetAttack(target == &hero ? Eiki::kLastJudgement : Eiki::kJudgement));
        // Holds for either blow: after the attack lastChoice stands one full interval below zero.
        EXPECT_EQ(judge.lastChoice, -IActorImpl::kChoiceInterval);
    }
}

// Rank05: three reductions drawn on kinds 1, 2 and 3 of the counts {0, 2, 350, 12}.
TEST_F(Judges, TheLastJudgementLowersTheSameCountsSeenOrUnseenAndQueuesTheDeathItDeals)
{
    const std::vector<std::string> lines = {
        "EikiJの、審判「ラストジャッジメント」！",
        "Heroは、放射弾幕の使用回数が1発分さがった！",
        "Heroは、炸裂弾幕の使用回数が1発分さがった！",
        "Heroは、伝播弾幕の使用回数が1発分さがった！",
        "Heroは、弾幕の使用回数がさがった！",
        "EikiJはHeroに20のダメージをあたえた。",
    };
    // One style for each line above: the announcement and the damage carry 0, the three reductions
    // and their summary are quiet.
    const std::vector<std::uint8_t> styles = {0, HitSteps::kQuietStyle, HitSteps::kQuietStyle, HitSteps::kQuietStyle,
                                              HitSteps::kQuietStyle, 0};
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "unseen");
        log.lines.clear();
        turns.deaths.clear();
        CActor& eiki = Put(eActorType::Eiki, {2, 2}, 4);
        eiki.status.SetName("EikiJ");
        CActor& hero = Leader({3, 2});
        hero.status.SetName("Hero");
        // Equal to the rolled amount of 20, so the blow kills exactly and a death has to be
        // queued.
        hero.SetHp(20);
        // Chosen to reach both limits when 10 is taken off: 2 stops at 0, 350 becomes 340 and is
        // held to 300, and 12 plainly drops to 2. Kind 0 is not drawn and stays 0.
        const std::uint16_t before[] = {0, 2, 350, 12};
        std::copy(std::begin(before), std::end(before), hero.status.barragePower);
        // Called after everyone is placed and before the attack, which then runs to its end inside
        // Attack().
        if (!shown)
            LookAway();
        // The draws have to come in this order: the amount, the hit roll, since misses are not
        // switched off here, and then one kind per reduction. The shown and the unseen pass
        // consume the same numbers.
        random.QueueRange(5, 20, 20);
        random.QueueRange(1, 100, 1); // the hit roll
        for (std::int32_t kind : {1, 2, 3})
            random.QueueRange(0, 3, kind);
        ASSERT_TRUE(Aim(eiki, hero, Eiki::kLastJudgement).Attack());
        // Shown, Attack() merely prepares: counts and HP change while the queue plays. Unseen,
        // both have changed by now, so the check is left out.
        if (shown) {
            EXPECT_EQ(hero.status.barragePower[2], 350) << "lowered when the presentation reaches it";
            EXPECT_EQ(hero.status.hp, 20);
        }
        PlayQueue();
        random.ExpectAllDrawn();
        EXPECT_EQ(std::vector<std::uint16_t>(hero.status.barragePower, hero.status.barragePower + 4),
                  (std::vector<std::uint16_t>{0, 0, 300, 2}))
            << "not below 0, at most 300";
        EXPECT_EQ(LogTexts(), lines);
        EXPECT_EQ(LogStyles(), styles);
        EXPECT_EQ(hero.status.hp, 0);
        ASSERT_EQ(turns.deaths.size(), 1u);
        // The killer and the cause travel with the queued death; kind 1 with id 23 is what the
        // last judgement reports.
        const DeadInfo& death = turns.deaths[0];
        EXPECT_EQ(death.victim, &hero);
        EXPECT_EQ(death.killer, &eiki);
        EXPECT_EQ(std::make_pair(death.causeKind, death.causeId), std::make_pair(1, 23));
        map.RemoveObject(&eiki);
        map.RemoveObject(&hero);
        // Undoes LookAway(), so the camera does not stay turned away after the loop.
        camera = FixedMapCamera{};
    }
}

TEST_F(Judges, AnInvinciblePlayerKeepsHisCountsUnderTheLastJudgement)
{
    CActor& eiki = Put(eActorType::Eiki, {2, 2}, 4);
    CActor& hero = Leader({3, 2});
    hero.conditions.SetCondition(Invincible, -1);
    // Confirms that the condition took; otherwise unchanged counts would prove nothing about it.
    ASSERT_TRUE(hero.conditions.IsActive(Invincible));
    const std::uint16_t counts[] = {5, 6, 7, 8};
    std::copy(std::begin(counts), std::end(counts), hero.status.barragePower);
    // The amount and the hit roll are drawn even against an invincible player; what is missing is
    // the three draws of a kind.
    random.QueueRange(5, 20, 9);
    random.QueueRange(1, 100, 1);
    ASSERT_TRUE(Aim(eiki, hero, Eiki::kLastJudgement).Attack());
    PlayQueue();
    random.ExpectAllDrawn(); // no reduction is drawn
    EXPECT_EQ(std::vector<std::uint16_t>(hero.status.barragePower, hero.status.barragePower + 4),
              (std::vector<std::uint16_t>(counts, counts + 4)));
    // The text searched for is part of each reduction line and of their summary, so its absence
    // shows that none was told.
    for (const std::string& line : LogTexts())
        EXPECT_EQ(line.find("使用回数"), std::string::npos) << line;
}

TEST_F(JudgesStepping, AJudgesStepMakesEveryKomachiInReachQuickPartnersToo)
{
    Build({
        "HHHHHHHHHH",
        "H........H",
        "H@.......H",
        "H........H",
        "HHHHHHHHHH",
    });
    CActor& eiki = Place(JudgesTestKind(eActorType::Eiki), kActorEnemy, {3, 2}, 1); // Rank02: reach 3
    // From the judge's starting cell (3, 2) this Komachi is four columns away, and after the step
    // to (4, 2) three. She gets Quick only if the reach is measured from the new cell.
    CActor& partner = Place(JudgesTestKind(eActorType::Komachi), kActorFriend, {7, 1});
    CActor& keeper = Place(JudgesTestKind(eActorType::Komachi), kActorNonPlayer, {7, 3});
    CActor& far = Place(JudgesTestKind(eActorType::Komachi), kActorNonPlayer, {8, 2});
    StepEastOnce(eiki);
    // Two turns are enough for the single scripted step and the pressure that follows from it.
    ASSERT_TRUE(RunToTurn(2));
    EXPECT_EQ(eiki.cell, (GridPoint{4, 2}));
    EXPECT_TRUE(partner.conditions.IsActive(Quick));
    EXPECT_TRUE(keeper.conditions.IsActive(Quick));
    EXPECT_FALSE(far.conditions.IsActive(Quick)) << "four cells away";
    EXPECT_TRUE(CheckInvariants().empty());
}

// ---- Komachi ----

TEST_F(JudgesOnTurns, KomachiIsSlowAfterHerMoveUnlessAnAbleEikiIsInSight)
{
    enum class Superior { None, Able, Confused, Partner };
    struct Case {
        const char* what;
        Superior eiki;
        bool startsSlow, slowAfter;
    };
    // The first two cases start opposite to the result they expect, so a hook that does nothing
    // would fail both. The last two start slow and must stay so, although an Eiki is in the room.
    const Case cases[] = {
        {"alone", Superior::None, false, true},
        {"able Eiki", Superior::Able, true, false},
        {"confused Eiki", Superior::Confused, true, true},
        {"partner Eiki", Superior::Partner, true, true},
    };
    // The leader waits in a corridor out of their sight.
    Build({
        "HHHHHHHHHHHHH",
        "H.....HHHHHHH",
        "H.....++++++H",
        "H.....HHHHH@H",
        "HHHHHHHHHHHHH",
    });
    // He passes each turn, so nothing he does reaches the room where the others stand.
    LeaderWaits();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CActor& komachi = Place(JudgesTestKind(eActorType::Komachi), kActorEnemy, {1, 1});
        if (!c.startsSlow)
            komachi.conditions.RemoveCondition(Slow);
        CActor* eiki = nullptr;
        if (c.eiki != Superior::None) {
            eiki = &Place(JudgesTestKind(eActorType::Eiki), c.eiki == Superior::Partner ? kActorFriend : kActorEnemy, {4, 3});
            // Set for 50 turns, well beyond the three that are run.
            if (c.eiki == Superior::Confused)
                eiki->conditions.SetCondition(Confusion, 50);
        }
        // The turn counter runs on from case to case, so the target turn is counted from the
        // current one.
        const std::int32_t turn = turns.GetTurnNumber();
        ASSERT_TRUE(RunToTurn(turn + 3));
        EXPECT_EQ(komachi.conditions.IsActive(Slow), c.slowAfter);
        // Off the map first, then retired: a leftover Eiki could still count as being in sight in
        // the next case.
        map.RemoveObject(&komachi);
        objects.Retire(&komachi);
        if (eiki) {
            map.RemoveObject(eiki);
            objects.Retire(eiki);
        }
    }
}

// An open room for Komachi at (3, 2), her target the leader at (6, 2), a bystander and a keeper.
class DrawingFloor : public Judges {
protected:
    // The open room leaves free cells all around (3, 2), so it is the actors a case places that
    // decide where somebody can be pulled.
    std::vector<std::string> Picture() const override
    {
        return {
            "HHHHHHHHHHH",
            "H.........H",
            "H.........H",
            "H.........H",
            "H.........H",
            "H.........H",
            "HHHHHHHHHHH",
        };
    }
};

TEST_F(DrawingFloor, PullsTheTargetBesideHerAndTheOthersAroundHerThenSlashes)
{
    struct Case {
        const char* what;
        bool shown, blocked, alarm;
        GridPoint leaderAt;
        bool slashes;
    };
    // The neighbours she offers the leader: north (3, 1), south (3, 3), west (2, 2), east (4, 2)
    // and the diagonals; the scripted draw 3 takes the fourth, east.
    const Case cases[] = {
        {"shown", true, false, false, {4, 2}, true},
        {"unseen", false, false, false, {4, 2}, true},
        {"no free neighbour", true, true, false, {6, 2}, false},
        {"shop alarm", true, false, true, {4, 2}, false},
    };
    description.Floor.EnableMiss = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.lines.clear();
        queued.clear();
        // With the alarm on, the pull still happens but no slash follows.
        floorRun.ThiefMode = c.alarm;
        CActor& komachi = Put(eActorType::Komachi, {3, 2});
        komachi.status.SetName("Komachi");
        CActor& hero = Leader({6, 2});
        CActor& bystander = Put(eActorType::Sanae, {8, 4});
        CActor& keeper = Put(eActorType::Sanae, {8, 1}, 0, kActorNonPlayer);
        std::vector<CActor*> walls;
        // Fills the cells around her with non-player characters. Since these are not pulled, they
        // stay and leave no free neighbour for the leader.
        if (c.blocked)
            for (std::size_t i = 0; i < Drawing::kNeighbourOffsets; ++i) {
                const GridPoint offset = Drawing::kPullOffsets[i];
                walls.push_back(&Put(eActorType::Sanae, {3 + offset.x, 2 + offset.y}, 0, kActorNonPlayer));
            }
        if (!c.shown)
            LookAway();
        // The draw picks among the free neighbours and does not happen when there are none; a
        // number queued then would be left over and fail ExpectAllDrawn().
        if (!c.blocked)
            random.Queue({3});
        if (c.slashes && c.shown)
            random.Queue({0, 0, 0x80000000u, 99, 9999, 99}); // the slash and its after-hit rolls
        play = c.shown; // unseen, the slash is only recorded: it comes at once
        // The drawing is made by hand and not through the queue, so queued can hold nothing but
        // the slash that follows it.
        CAttackAction action(&komachi, &hero, komachi.GetBehaviour()->GetAttack(1));
        const bool playing = action.Prepare();
        // Unseen, the pull and the request for the slash are both done inside Prepare(), and there
        // is nothing to play.
        EXPECT_EQ(playing, c.shown);
        if (playing) {
            EXPECT_EQ(hero.cell, (GridPoint{6, 2})) << "pulled when the presentation reaches it";
            action.Begin();
            // Plays the drawing itself, at most 600 frames. Its end hands the slash to the queue,
            // so PlayQueue() has to come after this loop.
            for (std::int32_t frame = 0; frame < 600 && !action.Update(1.0f / 60); ++frame) {
            }
            PlayQueue();
        }
        random.ExpectAllDrawn();
        EXPECT_EQ(hero.cell, c.leaderAt);
        // The bystander takes the first offset it may enter: north, unless walled in by the keepers.
        EXPECT_EQ(bystander.cell, c.blocked ? (GridPoint{3, 4}) : (GridPoint{3, 1}));
        EXPECT_EQ(keeper.cell, (GridPoint{8, 1})) << "non-player characters are never pulled";
        ASSERT_FALSE(LogTexts().empty());
        EXPECT_EQ(LogTexts()[0], "Komachiは、誰彼かまわず、ひきよせた！");
        ASSERT_EQ(queued.size(), c.slashes ? 1u : 0u);
        if (c.slashes) {
            EXPECT_EQ(queued[0].target, &hero);
            EXPECT_EQ(queued[0].method, komachi.GetBehaviour()->GetAttack(0));
        }
        // A queued slash points at Komachi and at the hero, so the queue is emptied before they
        // leave the map.
        queue.ClearAll();
        for (CActor* actor : {&komachi, &hero, &bystander, &keeper})
            map.RemoveObject(actor);
        for (CActor* wall : walls)
            map.RemoveObject(wall);
        camera = FixedMapCamera{};
    }
}

// ---- Mamizou ----

TEST_F(JudgesStepping, AfterAStepOnlyAnAbleMamizouBeguilesTheLeaderInReach)
{
    struct Case {
        const char* what;
        std::int32_t rank, category, condition;
        bool beguiles;
    };
    // A condition of -1 means that none is set. Each row after the first changes one thing about
    // the Rank02 enemy, so each failure names its cause.
    const Case cases[] = {
        {"Rank02 enemy", 1, kActorEnemy, -1, true},
        {"Rank01: reach 0", 0, kActorEnemy, -1, false},
        {"confused", 1, kActorEnemy, Confusion, false},
        {"silenced", 1, kActorEnemy, Silence, false},
        {"partner", 1, kActorFriend, -1, false},
    };
    Build({
        "HHHHHHH",
        "H.....H",
        "H..@..H",
        "H.....H",
        "HHHHHHH",
    });
    CActor& leader = Actor('@');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Trip from the case before would otherwise still be there and count as a success.
        leader.conditions.RemoveCondition(Trip);
        // She starts two cells from the leader, who stands at (3, 2), and Rank02 reaches one cell:
        // only the step to (2, 2) brings him into reach.
        CActor& mamizou = Place(JudgesTestKind(eActorType::Mamizou), c.category, {1, 2}, c.rank);
        if (c.condition >= 0)
            mamizou.conditions.SetCondition(c.condition, 50);
        StepEastOnce(mamizou);
        const std::int32_t turn = turns.GetTurnNumber();
        // A single turn, counted from the current number: a longer run could let Trip wear off
        // before it is checked.
        ASSERT_TRUE(RunToTurn(turn + 1)); // Trip lasts two turns
        EXPECT_EQ(mamizou.cell, (GridPoint{2, 2}));
        EXPECT_EQ(leader.conditions.IsActive(Trip), c.beguiles);
        map.RemoveObject(&mamizou);
        objects.Retire(&mamizou);
    }
}

TEST_F(JudgesOnTurns, MamizouBeguilesTheLeaderBeforeSheStrikesHim)
{
    Build({
        "HHHHHHH",
        "H.....H",
        "H..@..H",
        "H.....H",
        "HHHHHHH",
    });
    LeaderWaits();
    CActor& leader = Actor('@');
    // Already beside the leader and so able to strike without a step; the beguiling seen here
    // comes from her attack and not from the hook on steps.
    CActor& mamizou = Place(JudgesTestKind(eActorType::Mamizou), kActorEnemy, {4, 2}, 2);
    std::vector<CAttackMethod*> order;
    // Installed before any turn runs. It notes the order of the requests and passes them on to the
    // real queue, so the beguilement still takes effect.
    makers.attack.Set([&](IGameObj* attacker, IGameObj* target, CAttackMethod* method, bool) {
        EXPECT_EQ(target, &leader);
        order.push_back(method);
        return actions.PushAction(new CAttackAction(static_cast<CActor*>(attacker), target, method));
    });
    ASSERT_TRUE(RunToTurn(1));
    IActorImpl& tanuki = *mamizou.GetBehaviour();
    // Both entries are read below, and a later request in the same run would do no harm.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], tanuki.GetAttack(Mamizou::kBeguilement));
    EXPECT_EQ(order[1], tanuki.GetAttack(0));
    EXPECT_TRUE(leader.conditions.IsActive(Trip));
    for (const std::string& line : Lines())
        EXPECT_EQ(line.find("呪詛返し"), std::string::npos) << "a plain success tells nothing: " << line;
}

TEST_F(Judges, ABeguilementTurnedBackByACurseIsToldWithTheReceiversCondition)
{
    CActor& mamizou = Put(eActorType::Mamizou, {2, 2}, 2);
    CActor& hero = Leader({3, 2});
    CActor& holder = Put(eActorType::Sanae, {5, 2});
    holder.status.SetName("Holder");
    // Stays set just around Prepare(), which settles who receives the condition, and is cleared
    // before the assertion: a failed ASSERT leaves the test at once and would otherwise leave a
    // pointer to this actor for the tests that follow.
    CurseReflectionTarget = &holder;
    CAttackAction action(&mamizou, &hero, mamizou.GetBehaviour()->GetAttack(Mamizou::kBeguilement));
    const bool shown = action.Prepare();
    CurseReflectionTarget = nullptr;
    ASSERT_TRUE(shown);
    action.Begin();
    for (std::int32_t frame = 0; frame < 60 && !action.Update(1.0f / 60); ++frame) {
    }
    // The curse moves the effect away from the hero altogether; he does not keep a share of it.
    EXPECT_FALSE(hero.conditions.IsActive(Trip));
    EXPECT_TRUE(holder.conditions.IsActive(Confusion)) << "anyone but the player trips into confusion";
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"呪詛返しが発動した！", "Holderは、混乱した！"}));
}

} // namespace
