// Nue's seed of mystery, and Tei's flight, crouch and traps, asked of their behaviours on a
// room with a door, a corridor, an item and a landform.

#include "game/attacks/AttackFloor.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "app/eActorType.h"
#include "characters/tricksters/CleverTrick.h"
#include "characters/tricksters/Mutation.h"
#include "characters/tricksters/Tei.h"
#include "characters/tricksters/TridentAttack.h"
#include "dungeon/map/CCell.h"
#include "items/ItemTypes.h"
#include "support/TurnRig.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

constexpr std::int32_t kNue = static_cast<std::int32_t>(eActorType::Nue);
constexpr std::int32_t kTei = static_cast<std::int32_t>(eActorType::Tei);

using NueTest = AttackFloor;

TEST_F(NueTest, MutationWeighsByRankAndTheTridentStrikes)
{
    // Indexed by rank: the mutation has weight 20 at ranks 2, 3 and 4 and 0 at the others. The
    // table needs an entry for each rank up to kBossRank.
    const std::int8_t weights[] = {0, 0, 20, 20, 20, 0, 0};
    for (std::int32_t rank = 0; rank <= kBossRank; ++rank) {
        SCOPED_TRACE(rank);
        CActor& nue = PlaceKind(kNue, {2, 2}, rank);
        EXPECT_EQ(nue.status.raceBits & RaceBit(RaceSpecter), RaceBit(RaceSpecter));
        const IActorImpl& behaviour = *nue.GetBehaviour();
        ASSERT_EQ(behaviour.attacks.size(), 2u);
        EXPECT_EQ(typeid(*behaviour.attacks[0]), typeid(TridentAttack));
        EXPECT_EQ(typeid(*behaviour.attacks[1]), typeid(Mutation));
        EXPECT_EQ(behaviour.attacks[1]->choiceWeight, weights[rank]);
        // Frees the cell, as the next rank's Nue is placed on the same spot.
        map.RemoveObject(&nue);
    }
}

TEST_F(NueTest, TheSeedTurnsItsVictimIntoAYukkuri)
{
    description.Floor.EnableMiss = false;
    // Rank 2 is one of the ranks where the mutation has weight. The action below is handed the
    // attack directly, so no weighted choice takes place here.
    CActor& nue = PlaceKind(kNue, kActorEnemy, {2, 2}, 2);
    nue.status.SetName("Nue");
    CActor& hero = Place(kActorPlayer, {3, 2});
    hero.status.SetName("Hero");
    auto& seed = dynamic_cast<Mutation&>(*nue.GetBehaviour()->GetAttack(1));
    CAttackAction action(&nue, &hero, &seed);
    ASSERT_TRUE(action.Prepare());
    // The effect, sound and timing values are read after Prepare, for this attacker and victim.
    EXPECT_EQ(seed.GetTypeId(), 87);
    EXPECT_EQ(seed.spec.effectId, 117);
    EXPECT_EQ(seed.spec.seId, 226);
    EXPECT_FLOAT_EQ(seed.skillEffectDelay, 0.0f);
    EXPECT_FLOAT_EQ(seed.spec.offsetY, 0.0f);
    EXPECT_FLOAT_EQ(seed.spec.scale, 1.5f);
    PlayOut(action);
    EXPECT_TRUE(hero.conditions.IsActive(Yukkuri));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.front().text, "Nueの、正体不明の種！");
}

// A room (x 1-5) whose east side is a door at (6, 2), then an entrance and a corridor; an item
// lies at (2, 1) and a landform at (3, 1).
class TeiTest : public AttackFloor {
protected:
    // Columns count from 0. In row 2 the door is x 6, the entrance x 7 and the corridor x 8 to 10,
    // with a wall at x 11 that makes (10, 2) a dead end.
    std::vector<std::string> Picture() const override
    {
        return {
            "HHHHHHHHHHHH",
            "H.iL..HHHHHH",
            "H.....DE+++H",
            "H.....HHHHHH",
            "HHHHHHHHHHHH",
        };
    }
    void SetUp() override
    {
        // Must come before the base SetUp, which builds the floor from the picture and gives its
        // objects their ids.
        host.IdCounter = 1000; // the picture's item and landform keep clear of the actors' ids
        AttackFloor::SetUp();
        // Records each attack and answers true without playing it. Tests that need the effect of a
        // queued method play it themselves.
        actions.attack.Set([this](IGameObj* attacker, IGameObj* target, CAttackMethod* method, bool) {
            queued.push_back({attacker, target, method});
            return true;
        });
        // The tests count from turn 10, which is where the due turn of 12 in the trick's state
        // comes from.
        turns.turnNumber = 10;
    }
    Tei& MakeTei(GridPoint at)
    {
        CActor& actor = PlaceKind(kTei, kActorEnemy, at);
        actor.status.SetName("Tei");
        return *static_cast<Tei*>(actor.GetBehaviour());
    }
    /// Makes the actor her chosen target and gathers her open neighbours, as a decision does.
    static void Aim(Tei& tei, CActor& target)
    {
        // The order matters: the target points into the candidate list, so the list is filled
        // first and must not be changed while the target is in use.
        tei.candidates = {{&target, 0, 0, 0}};
        tei.target = &tei.candidates[0];
        tei.move.GatherNeighbours();
    }
    /// The floor's trap table: one row of trap kind 3.
    void OneTrapRow()
    {
        // The floor's entry is a pointer into the dungeon's table, so the table is filled first.
        // The row's weight of 1 makes the later draw run from 1 to 1.
        description.DropTables[DungeonDescription::Traps] = {DropRow{Trap, 3, 1, 0, 0, 0, 0, 0}};
        description.FloorDrops[DungeonDescription::Traps] = {&description.DropTables[DungeonDescription::Traps][0]};
    }
    /// Starts her trick on the turn: the 5 % roll succeeds.
    void StartTrick(Tei& tei)
    {
        // The roll equals the chance itself, the highest value that still succeeds.
        random.QueueRange(1, 100, Tei::kTrickChance);
        // A failed ASSERT leaves only this helper, and the calling test carries on after it.
        ASSERT_EQ(tei.CanAttackNow(), 1);
        ASSERT_TRUE(tei.TrickPending());
    }
    // Looks the cell up from her present position on each call, so it stays right after she moves.
    const CCell& CellOf(const Tei& tei) const { return *map.GetCell(tei.Owner().cell.x, tei.Owner().cell.y); }

    struct Queued {
        IGameObj* attacker;
        IGameObj* target;
        CAttackMethod* method;
    };
    std::vector<Queued> queued;
};

TEST_F(TeiTest, SheIsQuickForGoodUnlessANonPlayer)
{
    Tei& enemy = MakeTei({2, 2});
    EXPECT_TRUE(enemy.Owner().conditions.IsActive(Quick));
    // The permanent flag is what makes her speed last, so it is checked as well as the condition
    // being active.
    EXPECT_TRUE(enemy.Owner().conditions.slots[Quick].flags & kConditionPermanent);
    EXPECT_EQ(enemy.Owner().status.raceBits & RaceBit(RaceEar), RaceBit(RaceEar));
    ASSERT_EQ(enemy.attacks.size(), 2u);
    EXPECT_EQ(typeid(*enemy.attacks[1]), typeid(CleverTrick));
    // Weight 0 keeps the trick out of the weighted choice; her own roll in CanAttackNow starts it
    // instead.
    EXPECT_EQ(enemy.attacks[1]->choiceWeight, 0);
    CActor& bystander = PlaceKind(kTei, kActorNonPlayer, {4, 3});
    EXPECT_FALSE(bystander.conditions.IsActive(Quick));
}

TEST_F(TeiTest, OnlyABareRoomCellLetsHerRollForATrick)
{
    struct Case {
        const char* where;
        GridPoint at;
        std::int32_t roll; // 0: no roll may be drawn
        bool starts;
    };
    // The first two rows differ only in the roll and mark the limit: 5 starts the trick and 6 does
    // not. The others stand on cells where she must not even roll.
    const Case cases[] = {
        {"room, roll 5", {4, 3}, 5, true},   {"room, roll 6", {4, 3}, 6, false},
        {"corridor", {9, 2}, 0, false},      {"door", {6, 2}, 0, false},
        {"on an item", {2, 1}, 0, false},    {"on a landform", {3, 1}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Tei& tei = MakeTei(c.at);
        if (c.roll)
            random.QueueRange(1, 100, c.roll);
        EXPECT_EQ(tei.CanAttackNow(), c.starts ? 1 : 0);
        EXPECT_EQ(tei.TrickPending(), c.starts);
        if (c.starts) {
            // The state joins a pending flag and the due turn in one number: turn 10 + 2 = 12.
            EXPECT_EQ(tei.TrickState(), Tei::kPending | 12u) << "the trap is due two turns on";
        }
        // Catches a roll that was queued for a room cell but never drawn.
        random.ExpectAllDrawn();
        map.RemoveObject(&tei.Owner());
    }
}

TEST_F(TeiTest, AfterTwoTurnsOfCrouchingATrapOfTheFloorsTableLiesUnderHer)
{
    OneTrapRow();
    // Both passes must set the same trap and log the same line; what differs is whether the attack
    // is played on screen.
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "unseen");
        // The log, the queued attacks and the turn number carry over from the first pass, so they
        // are reset here.
        log.lines.clear();
        queued.clear();
        turns.turnNumber = 10;
        if (!shown)
            LookAway();
        else
            camera.rect = {0, 0, 1300, 500};
        // The first Tei and her trap stay on the floor, so the second pass uses another cell.
        Tei& tei = MakeTei(shown ? GridPoint{4, 3} : GridPoint{1, 3});
        StartTrick(tei);
        EXPECT_FALSE(tei.Attack()) << "she crouches";
        EXPECT_EQ(tei.Owner().currentAnim, Tei::kCrouchRow);
        turns.turnNumber = 11;
        // No roll is queued for this turn: a trick already pending is enough for the answer to be
        // 1.
        EXPECT_EQ(tei.CanAttackNow(), 1);
        EXPECT_FALSE(tei.Attack());
        EXPECT_TRUE(queued.empty());
        turns.turnNumber = 12;
        EXPECT_EQ(tei.CanAttackNow(), 1);
        // Turn 12 is the due turn, so this call queues the trap-setting, ends the crouch and
        // clears the pending state together.
        EXPECT_TRUE(tei.Attack());
        EXPECT_FALSE(tei.TrickPending());
        EXPECT_NE(tei.Owner().currentAnim, Tei::kCrouchRow) << "she stands up";
        ASSERT_EQ(queued.size(), 1u);
        // The trick has no victim; it works on the cell she stands on.
        EXPECT_EQ(queued[0].target, nullptr);
        EXPECT_EQ(queued[0].method, tei.GetAttack(1));

        random.QueueRange(1, 1, 1); // the table's draw
        // The hook only recorded the method, so it is played here to lay the trap. The result
        // tells whether it was shown.
        EXPECT_EQ(PlayAttack(tei.Owner(), nullptr, *queued[0].method), shown);
        EXPECT_NE(CellOf(tei).Occupant(kGameObjItem), nullptr);
        EXPECT_EQ(LogTexts(), std::vector<std::string>{"Teiは、罠を設置した！"});
    }
}

TEST_F(TeiTest, AnEmptyTrapTableSetsNothingAndSaysNothing)
{
    LookAway();
    Tei& tei = MakeTei({4, 3});
    // The trick is played directly, without a crouch, and OneTrapRow is not called, so there is no
    // row to draw from.
    CleverTrick& trick = static_cast<CleverTrick&>(*tei.GetAttack(1));
    PlayAttack(tei.Owner(), nullptr, trick);
    EXPECT_EQ(CellOf(tei).Occupant(kGameObjItem), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(TeiTest, AFoeBesideHerOrAHitEndsTheCrouch)
{
    Tei& tei = MakeTei({4, 3});
    CActor& hero = Place(kActorPlayer, {5, 3});
    // The trick starts before she has a target; the hero is made her target only afterwards, so
    // the foe interrupts a crouch already under way.
    StartTrick(tei);
    Aim(tei, hero);
    EXPECT_TRUE(tei.Attack());
    EXPECT_FALSE(tei.TrickPending());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].target, &hero) << "the foe beside her is struck";
    EXPECT_EQ(queued[0].method, tei.GetAttack(0));

    map.RemoveObject(&hero);
    // Clearing the list would leave the target pointing at a removed entry, so the target is set
    // to null as well.
    tei.candidates.clear();
    tei.target = nullptr;
    StartTrick(tei);
    tei.Attack();
    ASSERT_EQ(tei.Owner().currentAnim, Tei::kCrouchRow);
    LandHit(tei.Owner(), nullptr, 0, 0, 1);
    EXPECT_FALSE(tei.TrickPending());
    EXPECT_NE(tei.Owner().currentAnim, Tei::kCrouchRow);
}

TEST_F(TeiTest, SheStrikesOnlyWhenCorneredBerserkOrSilenced)
{
    struct Case {
        const char* why;
        GridPoint at, foe;
        std::int32_t condition; // -1 none
        bool strikes;
    };
    // At (8, 2) the entrance behind her is open, so she can step away. At (10, 2) the foe on (9,
    // 2) blocks the only way out.
    const Case cases[] = {
        {"free to step away", {8, 2}, {9, 2}, -1, false},
        {"berserk", {8, 2}, {9, 2}, Berserk, true},
        {"silenced", {8, 2}, {9, 2}, Silence, true},
        {"cornered at the corridor's end", {10, 2}, {9, 2}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        queued.clear();
        Tei& tei = MakeTei(c.at);
        CActor& hero = Place(kActorPlayer, c.foe);
        if (c.condition >= 0)
            tei.Owner().AddCondition(c.condition, 10);
        Aim(tei, hero);
        // For the two condition rows only the result of Attack is checked, not CanAttackNow.
        if (c.condition < 0) {
            EXPECT_EQ(tei.CanAttackNow(), c.strikes ? 1 : 0);
        }
        EXPECT_EQ(tei.Attack(), c.strikes);
        EXPECT_EQ(queued.size(), c.strikes ? 1u : 0u);
        map.RemoveObject(&hero);
        map.RemoveObject(&tei.Owner());
    }
}

TEST_F(TeiTest, HerTrickOutlastsASaveAndAShortRecordFailsCleanly)
{
    Tei& tei = MakeTei({4, 3});
    StartTrick(tei);
    const std::vector<std::uint8_t> first = SaveAndReload();
    // Fetched from the manager again, because the earlier reference belongs to the actor from
    // before the reload.
    const auto* loaded = dynamic_cast<const Tei*>(static_cast<CActor*>(manager.First(kGameObjActor))->GetBehaviour());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->TrickState(), Tei::kPending | 12u);
    Serializer second;
    manager.Save(second);
    // Saving the loaded state again must give the same bytes, which would show a field lost or
    // changed on the way.
    EXPECT_EQ(second.Bytes, first);

    // The base record alone: the trick state is missing.
    Serializer base;
    // The qualified name bypasses the virtual call, so just the base part of the record is
    // written.
    loaded->IActorImpl::Save(base);
    Deserializer shortRecord;
    shortRecord.Bytes = base.Bytes;
    auto* reader = const_cast<Tei*>(loaded);
    reader->Load(shortRecord);
    EXPECT_TRUE(shortRecord.Failed());
    // This behaviour had a pending trick before the failed load, so Load must clear it and not
    // keep the old value.
    EXPECT_FALSE(reader->TrickPending());
}

// On a floor played turn by turn her own enemy controller decides.
class TeiOnTurns : public ::testing::Test, public TurnRig {
protected:
    TeiOnTurns() : TurnRig(true) {}
};

TEST_F(TeiOnTurns, BesideTheLeaderInACorridorSheRunsInsteadOfFighting)
{
    ASSERT_TRUE(BuildFloor({
        "HHHHHHHHHHHHHHH",
        "H@+++++++++++HH",
        "HHHHHHHHHHHHHHH",
    }));
    // CreateActor only makes her; PutObject then sets her beside the leader at (1, 1).
    CActor* tei = objects.CreateActor(1, 0, kActorEnemy, kTei, 0, false);
    ASSERT_NE(tei, nullptr);
    map.PutObject(2, 1, tei);
    CActor& hero = Actor('@');
    const std::int32_t hp = hero.status.hp;
    Control(hero).input = [](CActor&) { return true; }; // the leader waits
    ASSERT_TRUE(RunToTurn(turns.GetTurnNumber() + 3));
    EXPECT_EQ(hero.status.hp, hp) << "she never struck";
    // She starts at x 2, so passing x 3 means she moved at least two cells within the three turns.
    EXPECT_GT(tei->cell.x, 3) << "she ran down the corridor";
    EXPECT_EQ(CheckInvariants(), "");
}

} // namespace
