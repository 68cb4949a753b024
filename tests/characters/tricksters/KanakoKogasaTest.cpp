// Kanako's falling pillar, the keystone funnel's beam and Kogasa's surprise, and the factory's
// choice of the tricksters' behaviours at every rank byte.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/tricksters/FunnelBeam.h"
#include "characters/tricksters/Half.h"
#include "characters/tricksters/Hatate.h"
#include "characters/tricksters/Kanako.h"
#include "characters/moves/KanakoAttack.h"
#include "characters/tricksters/KanameFunnel.h"
#include "characters/tricksters/Kogasa.h"
#include "characters/tricksters/Nue.h"
#include "characters/plain/PlainCharacter.h"
#include "characters/tricksters/SurpriseRaid.h"
#include "characters/tricksters/Tei.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CreateActorImpl.h"
#include "game/objects/CEffect.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

constexpr std::int32_t kKanako = static_cast<std::int32_t>(eActorType::Kanako);
constexpr std::int32_t kKanakoKogasaFunnel = static_cast<std::int32_t>(eActorType::Kanamefunnel);
constexpr std::int32_t kKogasa = static_cast<std::int32_t>(eActorType::Kogasa);
// Exactly half of 2^32, so as a raw 32-bit draw it stands at the midpoint of the range.
constexpr std::uint32_t kKanakoKogasaHalfDraw = 0x80000000u;

class KanakoTest : public AttackFloor {
protected:
    /// The pillar effects made so far.
    std::vector<CEffect*> Pillars() const
    {
        // The pointers are borrowed from the object manager. The list is gathered afresh on each
        // call, so a call after Prepare also sees a pillar made during it.
        std::vector<CEffect*> pillars;
        // Walks the manager's list of effects and keeps those with the pillar's effect id. The
        // downcast relies on that list holding nothing but CEffect objects.
        for (IGameObj* object = manager.First(kGameObjEffect); object; object = CGameObjManager::Next(object))
            if (static_cast<CEffect*>(object)->GetEffectId() == KanakoAttack::kPillarEffect)
                pillars.push_back(static_cast<CEffect*>(object));
        return pillars;
    }
};

TEST_F(KanakoTest, APillarFallsOnTheActorSheHitsAndNoneWhenSheMisses)
{
    CActor& kanako = PlaceKind(kKanako, kActorEnemy, {2, 2});
    EXPECT_EQ(kanako.status.raceBits & RaceBit(RaceGod), RaceBit(RaceGod));
    ASSERT_EQ(kanako.GetBehaviour()->attacks.size(), 1u);
    // A dynamic_cast to a reference throws if the attack is of another class, so this line also
    // checks the attack's type.
    auto& strike = dynamic_cast<KanakoAttack&>(*kanako.GetBehaviour()->GetAttack(0));
    EXPECT_EQ(strike.GetTypeId(), 0);
    CActor& hero = Place(kActorPlayer, {3, 2});

    // A miss: the damage is worked out, the hit roll fails.
    description.Floor.EnableMiss = true;
    CAttackAction missed(&kanako, &hero, &strike);
    // Three raw draws come first, then the roll from 1 to 100 is fixed at 100, which makes the
    // blow miss. ExpectAllDrawn below fails if any of these values is left over.
    random.Queue({0, 0, kKanakoKogasaHalfDraw});
    random.QueueRange(1, 100, 100);
    ASSERT_TRUE(missed.Prepare());
    EXPECT_TRUE(strike.noRush);
    // Looked at straight after Prepare, because the hit further down has its pillar by that point
    // already. A pillar made for a miss would show here before the action has begun.
    EXPECT_TRUE(Pillars().empty());
    PlayOut(missed);
    random.ExpectAllDrawn();

    description.Floor.EnableMiss = false;
    CAttackAction hit(&kanako, &hero, &strike);
    // With misses switched off no roll from 1 to 100 is queued. The same three opening draws are
    // followed by three more raw values that the landed hit uses.
    random.Queue({0, 0, kKanakoKogasaHalfDraw, 99, 9999, 99});
    ASSERT_TRUE(hit.Prepare());
    EXPECT_EQ(strike.hitFx[0].effectId, 146);
    EXPECT_EQ(strike.hitFx[0].seId, 107);
    EXPECT_FLOAT_EQ(strike.hitFx[0].offsetX, 55);
    EXPECT_EQ(strike.hitFx[1].effectId, 146);
    const std::vector<CEffect*> pillars = Pillars();
    ASSERT_EQ(pillars.size(), 1u);
    CEffect& pillar = *pillars[0];
    // The hero stands in cell (3, 2), so the pillar's place is worked out from her cell: row 2
    // gives this y, and column 3 plus 40 gives the x checked at the end.
    const float placeY = 2 * CDungeonMap::kCellSize;
    hit.Begin();
    // Frames of 1/60 s: before 0.2 s it waits above, by 0.32 s it has fallen 20 below its place.
    for (int frame = 1; frame <= 24; ++frame) {
        // The action advances before the manager's objects in each frame, and both get the same
        // time step, so the pillar's clock keeps pace with the attack's.
        hit.Update(1.0f / 60);
        manager.UpdateAll(1.0f / 60);
        // Frame 10 is 10/60 = 0.167 s, still inside the wait, so the pillar must be at its full
        // starting height.
        if (frame == 10) {
            EXPECT_FLOAT_EQ(pillar.position.y, placeY - KanakoAttack::kFallFrom);
        }
    }
    // After 24 frames 0.4 s have passed, beyond the end of the fall at 0.32 s, so this reads the
    // resting place and not a point on the way.
    EXPECT_FLOAT_EQ(pillar.position.y, placeY + KanakoAttack::kFallTo);
    EXPECT_FLOAT_EQ(pillar.position.x, 3 * CDungeonMap::kCellSize + 40);
}

using FunnelTest = AttackFloor;

TEST_F(FunnelTest, ItFloatsOverWaterAndAlwaysFiresItsBeamDownALine)
{
    CActor& funnel = PlaceKind(kKanakoKogasaFunnel, kActorEnemy, {1, 2});
    EXPECT_TRUE(funnel.conditions.IsActive(Float));
    // Float is active but lacks the permanent flag, so code that looks for lasting conditions by
    // that flag will not find it here.
    EXPECT_FALSE(funnel.conditions.slots[Float].flags & kConditionPermanent);
    // Only the lowest bit of the water entry is tested; the other bits may hold anything.
    EXPECT_EQ(funnel.passability[TerrainWater] & 1, 1);
    EXPECT_EQ(funnel.motions[kMotionStand + 3].framesPerSecond, 10);

    IActorImpl& behaviour = *funnel.GetBehaviour();
    ASSERT_EQ(behaviour.attacks.size(), 2u);
    auto& beam = dynamic_cast<FunnelBeam&>(*behaviour.attacks[1]);
    EXPECT_EQ(beam.GetTypeId(), 51);
    EXPECT_EQ(beam.choiceWeight, 100);
    EXPECT_EQ(beam.rangeType, 1);
    EXPECT_EQ(beam.reach, 5);
    EXPECT_EQ(beam.projectileEffectId, 216);
    EXPECT_EQ(beam.shotSe, 8);
    CActor& hero = Place(kActorPlayer, {5, 2});
    // The attack sound is read after Begin has run, while the fields above are checked before it.
    beam.Begin(&funnel, &hero, nullptr);
    EXPECT_EQ(beam.attackSe, 138);

    random.QueueRange(1, 100, 100); // the top of the weighted range is still the beam's
    // ChooseAttack leaves its result in the behaviour's method field. The beam's weight is 100, so
    // a roll of 100 is the last one that still falls within it.
    behaviour.ChooseAttack(0, false);
    EXPECT_EQ(behaviour.method, &beam);
    // The candidate list is filled by hand and the target points into it. Changing the list
    // afterwards could leave that pointer dangling.
    behaviour.candidates = {{&hero, 0, 0, 0}};
    behaviour.target = &behaviour.candidates[0];
    // The funnel is at x 1 and the hero at x 5 on the same row: 5 - 1 = 4, which is within the
    // beam's reach of 5.
    EXPECT_EQ(behaviour.CanAttackNow(), 1) << "four cells down the row";
}

class FunnelWaterTest : public AttackFloor {
protected:
    // The two water cells are (2, 1) and (3, 1). The funnel at (1, 1) and the imp at (4, 1) each
    // stand beside one, so both are asked about a neighbouring cell.
    std::vector<std::string> Picture() const override { return {"HHHHHH", "H.~~.H", "H....H", "HHHHHH"}; }
};

TEST_F(FunnelWaterTest, TheFunnelMayStepOntoWaterWhereAPlainEnemyMayNot)
{
    CActor& funnel = PlaceKind(kKanakoKogasaFunnel, kActorEnemy, {1, 1});
    CActor& imp = Place(kActorEnemy, {4, 1});
    const CCell* water = map.GetCell(2, 1);
    EXPECT_TRUE(map.CanEnterCell(water, &funnel, false));
    EXPECT_FALSE(map.CanEnterCell(map.GetCell(3, 1), &imp, false));
}

class KogasaTest : public AttackFloor {
protected:
    std::vector<std::string> Picture() const override
    {
        return {
            "HHHHHHHHHHH",
            "H.........H",
            "H.........H",
            "H.........H",
            "HHHHHHHHHHH",
        };
    }
    void SetUp() override
    {
        AttackFloor::SetUp();
        // Stands in for the queueing of attacks: it records the target and the method and answers
        // true, so Attack can be tested without any blow being played.
        actions.attack.Set([this](IGameObj*, IGameObj* target, CAttackMethod* method, bool) {
            queued.push_back({target, method});
            return true;
        });
    }
    Kogasa& MakeKogasa(GridPoint at)
    {
        CActor& actor = PlaceKind(kKogasa, kActorEnemy, at);
        actor.status.SetName("Kogasa");
        // The static_cast is right only while the factory builds a Kogasa for this kind, which the
        // test of the kinds at the end checks with typeid.
        return *static_cast<Kogasa*>(actor.GetBehaviour());
    }
    // Runs the two steps of a decision in order: the targets must be gathered before one of them
    // can be selected. Call it again after moving an actor.
    static void Decide(Kogasa& kogasa)
    {
        kogasa.GatherTargets();
        SelectTarget(kogasa, nullptr);
    }
    std::vector<std::pair<IGameObj*, CAttackMethod*>> queued;
};

TEST_F(KogasaTest, SheHuntsTheNearestEnemyThatIsNeitherDecoyNorUnhinged)
{
    // From (1, 2) the unhinged enemy and the decoy are one cell away, yet both are passed over. Of
    // the other two, (4, 3) is three columns off and (6, 2) five, so the nearer one is expected.
    Kogasa& kogasa = MakeKogasa({1, 2});
    CActor& hero = Place(kActorPlayer, {2, 1});
    CActor& unhinged = Place(kActorEnemy, {2, 2});
    unhinged.AddCondition(Unhinged, 10);
    CActor& decoy = Place(kActorEnemy, {1, 3});
    decoy.AddCondition(Scapegoat, 10);
    CActor& far = Place(kActorEnemy, {6, 2});
    CActor& near = Place(kActorEnemy, {4, 3});
    Decide(kogasa);
    EXPECT_EQ(kogasa.Quarry(), &near);
    ASSERT_NE(kogasa.target, nullptr);
    EXPECT_EQ(kogasa.target->target, &near) << "her quarry goes before the player beside her";
    EXPECT_NE(kogasa.Quarry(), &far);
    (void)hero;
}

TEST_F(KogasaTest, SheSurprisesHerQuarryOnlyFromBesideIt)
{
    Kogasa& kogasa = MakeKogasa({1, 2});
    CActor& imp = Place(kActorEnemy, {3, 2});
    Decide(kogasa);
    ASSERT_EQ(kogasa.Quarry(), &imp);
    // The plain attack is set by hand in place of a weighted choice. Attack itself changes it for
    // the surprise, which is why attack 1 is queued below although attack 0 was set.
    kogasa.method = kogasa.GetAttack(0);
    EXPECT_EQ(kogasa.CanAttackNow(), 0) << "two cells away";
    EXPECT_FALSE(kogasa.Attack());
    EXPECT_TRUE(queued.empty());

    // The imp is taken off the map and put back at (2, 2), next to her. Decide must then run
    // again, since her quarry and target were chosen with the imp in its old cell.
    map.RemoveObject(&imp);
    map.PutObject(2, 2, &imp);
    Decide(kogasa);
    kogasa.method = kogasa.GetAttack(0);
    EXPECT_EQ(kogasa.CanAttackNow(), 1);
    EXPECT_TRUE(kogasa.Attack());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].first, &imp);
    EXPECT_EQ(queued[0].second, kogasa.GetAttack(1));
    EXPECT_EQ(kogasa.targetGoal, nullptr);
}

TEST_F(KogasaTest, WithNoEnemyInSightSheFightsAsAPlainKind)
{
    Kogasa& kogasa = MakeKogasa({1, 2});
    CActor& hero = Place(kActorPlayer, {2, 2});
    Decide(kogasa);
    EXPECT_EQ(kogasa.Quarry(), nullptr);
    ASSERT_NE(kogasa.target, nullptr);
    EXPECT_EQ(kogasa.target->target, &hero);
    kogasa.method = kogasa.GetAttack(0);
    EXPECT_TRUE(kogasa.Attack());
    ASSERT_EQ(queued.size(), 1u);
    // Without a quarry the method set above is queued unchanged, so the surprise is not used on
    // the player.
    EXPECT_EQ(queued[0].second, kogasa.GetAttack(0));
}

TEST_F(KogasaTest, TheSurpriseLeavesItsVictimUnhinged)
{
    // Removes the recording hook that SetUp installed, as this test plays the attack through
    // instead of noting it.
    actions.attack.Set({});
    description.Floor.EnableMiss = false;
    Kogasa& kogasa = MakeKogasa({1, 2});
    CActor& imp = Place(kActorEnemy, {2, 2});
    imp.status.SetName("Imp");
    auto& raid = dynamic_cast<SurpriseRaid&>(*kogasa.GetAttack(1));
    // With a weight of 0 the raid takes no share of the weighted choice; Attack brings it in when
    // her quarry is beside her.
    EXPECT_EQ(raid.choiceWeight, 0);
    CAttackAction action(&kogasa.Owner(), &imp, &raid);
    ASSERT_TRUE(action.Prepare());
    EXPECT_EQ(raid.GetTypeId(), 54);
    EXPECT_EQ(raid.spec.effectId, 182);
    EXPECT_EQ(raid.spec.seId, 155);
    EXPECT_FLOAT_EQ(raid.spec.scale, 2.0f);
    EXPECT_FLOAT_EQ(raid.spec.offsetY, 0.0f);
    EXPECT_FLOAT_EQ(raid.skillEffectDelay, 0.4f);
    EXPECT_FLOAT_EQ(raid.hitTime, 0.5f);
    // The two rows last 12/20 = 0.6 s and 8/20 = 0.4 s, so she is back to idling after 1 s, well
    // after the hit at 0.5 s.
    EXPECT_FLOAT_EQ(raid.idleDelay, 12.0f / 20 + 8.0f / 20) << "both of her rows";
    PlayOut(action);
    EXPECT_TRUE(imp.conditions.IsActive(Unhinged));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.front().text, "Kogasaの不意打ち！");
}

using TricksterKindsTest = AttackFloor;

TEST_F(TricksterKindsTest, EachKindIsBuiltByItsOwnBehaviourAtEveryRankByte)
{
    struct Case {
        eActorType kind;
        // Held by reference because std::type_info cannot be copied; typeid results live until the
        // program ends.
        const std::type_info& type;
        std::size_t attacks;
    };
    const Case cases[] = {
        {eActorType::Nue, typeid(Nue), 2},           {eActorType::Tei, typeid(Tei), 2},
        {eActorType::Hakutaku, typeid(PlainCharacter), 1}, {eActorType::Half, typeid(Half), 2},
        {eActorType::Hatate, typeid(Hatate), 2},     {eActorType::Kanako, typeid(Kanako), 1},
        {eActorType::Kanamefunnel, typeid(KanameFunnel), 2}, {eActorType::Kogasa, typeid(Kogasa), 2},
    };
    for (const Case& c : cases)
        for (std::int32_t rank = 0; rank <= kBossRank; ++rank) {
            // Packs kind and rank into one number for the failure message: kind 40 at rank 6 would
            // read 406.
            SCOPED_TRACE(static_cast<int>(c.kind) * 10 + rank);
            CActor& actor = PlaceKind(static_cast<std::int32_t>(c.kind), {2, 2}, rank);
            // Compares the exact dynamic type, so a class derived from the expected one would fail
            // too, which a dynamic_cast would let through.
            EXPECT_EQ(typeid(*actor.GetBehaviour()), c.type);
            EXPECT_EQ(actor.GetBehaviour()->attacks.size(), c.attacks);
            // Clears cell (2, 2) for the next kind and rank, which are placed there in turn.
            map.RemoveObject(&actor);
        }
    // Hakutaku shares the plain behaviour class, so the type check cannot tell it from other plain
    // kinds; its race bit is checked separately.
    CActor& hakutaku = PlaceKind(static_cast<std::int32_t>(eActorType::Hakutaku), {2, 2});
    EXPECT_EQ(hakutaku.status.raceBits & RaceBit(RaceEar), RaceBit(RaceEar));
}

} // namespace
