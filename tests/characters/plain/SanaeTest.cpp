/*
 * Checks the attack list, counters, standing animation and revival of the actor that AttackFloor
 * places by default. The list's order matters, because reactions and choices reach their method by
 * index: the strike at 0, barrages at 1 to 4, counters at 5 and 6. Attack and revive requests go
 * to recording handlers, so the tests see what was asked for without playing it. The revival tests
 * add landforms and a floor state, then ask through DeadInfo whether the death stands.
 */
#include "game/attacks/AttackFloor.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/ReactionInfo.h"
#include "game/attacks/CBarrageAttack.h"
#include "game/attacks/CBurstBarrageAttack.h"
#include "game/attacks/CPhysicalCounterMethod.h"
#include "game/attacks/CSpreadBarrageAttack.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/attacks/CTransmitBarrageAttack.h"
#include "dungeon/landforms/LandformTable.h"
#include "game/actors/DeadInfo.h"
#include "support/RecordingFloorRunState.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using SanaeTest = AttackFloor;

TEST_F(SanaeTest, TheListHoldsTheStrikeTheFourBarragesAndTheTwoCounters)
{
    CActor& hero = Place(kActorPlayer, {2, 2});
    IActorImpl& behaviour = *hero.GetBehaviour();
    ASSERT_EQ(behaviour.attacks.size(), 7u);
    const std::type_info* kinds[] = {&typeid(CStrikeAttack),          &typeid(CBarrageAttack),
                                     &typeid(CSpreadBarrageAttack),   &typeid(CBurstBarrageAttack),
                                     &typeid(CTransmitBarrageAttack), &typeid(CPhysicalCounterMethod),
                                     &typeid(CPhysicalCounterMethod)};
    // GetAttack takes the same index as the list, so moving an entry would send a counter reaction
    // or a barrage choice to the wrong method.
    for (std::int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(typeid(*behaviour.GetAttack(i)), *kinds[i]) << i;

    // Indexed by i - 1, because entry 0 is the strike: entry 1 reaches 10 cells and entry 4
    // reaches 2.
    const std::int32_t reaches[] = {10, 5, 10, 2};
    for (std::int32_t i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const CAttackMethod& barrage = *behaviour.GetAttack(i);
        EXPECT_EQ(barrage.GetTypeId(), i);
        EXPECT_EQ(barrage.hitKind, 2);
        EXPECT_EQ(barrage.damageKind, 1);
        EXPECT_EQ(barrage.rangeType, 1);
        EXPECT_EQ(barrage.reach, reaches[i - 1]) << "each barrage keeps its own reach";
        // The cast compares the weight as an unsigned byte, so 255 matches even where a signed
        // byte would read as -1.
        EXPECT_EQ(static_cast<std::uint8_t>(barrage.choiceWeight), 255);
    }
    struct Counter {
        std::int32_t hitKind, rangeType, reach, typeId;
    };
    // A reach of 0 does not keep the second counter at home: with range type 5 it strikes an actor
    // three cells away in the next test. The first, with reach 1, stops at the neighbouring cell.
    const Counter counters[] = {{0, 0, 1, 0}, {7, 5, 0, 261}};
    for (std::int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(5 + i);
        const CAttackMethod& counter = *behaviour.GetAttack(5 + i);
        EXPECT_EQ(counter.hitKind, counters[i].hitKind);
        EXPECT_EQ(counter.damageKind, 2);
        EXPECT_EQ(counter.rangeType, counters[i].rangeType);
        EXPECT_EQ(counter.reach, counters[i].reach);
        EXPECT_EQ(counter.flags, CAttackMethod::kNoPassTest);
        EXPECT_EQ(counter.GetTypeId(), counters[i].typeId);
    }
}

TEST_F(SanaeTest, ACounterReactionStrikesBackForExactlyItsValue)
{
    CActor& hero = Place(kActorPlayer, {2, 2});
    CActor& imp = Place(kActorEnemy, {3, 2});
    CActor& far = Place(kActorEnemy, {5, 2});
    std::vector<std::pair<IGameObj*, CAttackMethod*>> queued;
    // Stands in for the real attack action: it notes the target and method and accepts the
    // request, so no blow is played and the list shows exactly what the reactions asked for.
    actions.attack.Set([&](IGameObj*, IGameObj* target, CAttackMethod* method, bool reaction) {
        EXPECT_TRUE(reaction);
        queued.push_back({target, method});
        return true;
    });
    IActorImpl& behaviour = *hero.GetBehaviour();
    EXPECT_TRUE((ReactionInfo{&hero, &imp, ReactionInfo::kCounterWithEntry5, 7}).Execute(hero));
    // From (2, 2) to (5, 2) is three cells, beyond the reach of 1. The refusal must also queue
    // nothing, which the count of two below confirms.
    EXPECT_FALSE((ReactionInfo{&hero, &far, ReactionInfo::kCounterWithEntry5, 7}).Execute(hero))
        << "the kind-0 counter reaches one cell";
    EXPECT_TRUE((ReactionInfo{&hero, &far, ReactionInfo::kCounterWithEntry6, 3}).Execute(hero))
        << "the kind-1 counter reaches anywhere";
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0], (std::pair<IGameObj*, CAttackMethod*>{&imp, behaviour.GetAttack(5)}));
    EXPECT_EQ(queued[1], (std::pair<IGameObj*, CAttackMethod*>{&far, behaviour.GetAttack(6)}));
    // The reaction's value travels in the method's fixedDamage rather than in the request, so
    // entry 5 holds 7 and entry 6 holds 3 once the reactions have run.
    EXPECT_EQ(behaviour.GetAttack(5)->fixedDamage, 7);
    EXPECT_EQ(behaviour.GetAttack(6)->fixedDamage, 3);
}

TEST_F(SanaeTest, AnEnemyChoosingASpecialAlwaysPicksTheFirstBarrage)
{
    CActor& imp = Place(kActorEnemy, {2, 2});
    IActorImpl& behaviour = *imp.GetBehaviour();
    // The two ends and the middle of the 1 to 100 range all lead to entry 1, although the four
    // barrages have equal weights.
    for (std::int32_t roll : {1, 50, 100}) {
        // The previous pass left its choice behind; clearing it makes each roll decide afresh.
        behaviour.lastChoice = IActorImpl::kNoChoice;
        random.QueueRange(1, 100, roll);
        behaviour.ChooseAttack(10, false);
        EXPECT_EQ(behaviour.method, behaviour.GetAttack(1)) << roll;
    }
}

TEST_F(SanaeTest, HerStandingSwingStartsFromItsMiddlePicture)
{
    CActor& sanae = Place(kActorEnemy, {2, 2});
    // The swing climbs from 4 to 7, falls to 0 and climbs to 3, so the endless loop joins 3 to 4
    // without a jump. The end pictures 0 and 7 appear once and the six between them twice, which
    // gives 14 frames.
    const std::int16_t order[] = {4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3};
    for (std::int32_t facing = 0; facing < 8; ++facing) {
        const MotionRow& row = sanae.motions[static_cast<std::size_t>(facing)];
        ASSERT_EQ(row.frameCount, 14);
        EXPECT_EQ(row.framesPerSecond, 20);
        EXPECT_EQ(row.loops, -1);
        // Turns cell and texture back into one picture number. For facing 4 the first frame is 32
        // + 4 = 36, stored as cell 0 of texture 1.
        for (std::size_t n = 0; n < 14; ++n)
            EXPECT_EQ(row.cells[n] + 36 * row.textures[n], 8 * facing + order[n]) << facing << " " << n;
    }
}

// She dies beside two ReviveTag landforms: the first whose cell is free takes her back.
class SanaeRevival : public SanaeTest {
protected:
    void SetUp() override
    {
        SanaeTest::SetUp();
        Run().floorRun = &floorRun;
        // Accepts each revival and records its arguments; the handler itself restores no hit
        // points.
        actions.revive.Set([this](IGameObj* victim, IGameObj* other, std::int32_t mode, float value) {
            revivals.push_back({victim, other, mode, value});
            return true;
        });
    }
    // The landform is created by the host and stays in its list until it is retired, which is how
    // the tests tell a used tag from an unused one.
    IGameObj& Tag(GridPoint at, std::int32_t kind = LandformKind::ReviveTag)
    {
        IGameObj* tag = host.CreateLandform(kind);
        map.PutObject(at.x, at.y, tag);
        return *tag;
    }
    struct Revival {
        IGameObj* victim;
        IGameObj* other;
        std::int32_t mode;
        float value;
    };
    RecordingFloorRunState floorRun;
    std::vector<Revival> revivals;
};

TEST_F(SanaeRevival, TheFirstFreeReviveTagTakesHerBackAndVetoesTheDeath)
{
    CActor& sanae = Place(kActorEnemy, {2, 2});
    // Creation order is part of the test. The icicle is passed over for its kind and the tag on
    // (1, 1) because an actor stands there, so the tag on (5, 3) is the first that fits. The later
    // one on (3, 3) is right beside her and still loses, so distance does not decide.
    Tag({4, 2}, LandformKind::Icicle);  // another kind of landform
    IGameObj& covered = Tag({1, 1});   // a ReviveTag under an actor
    Place(kActorEnemy, {1, 1});
    IGameObj& first = Tag({5, 3});
    IGameObj& second = Tag({3, 3});
    sanae.SetHp(0);
    // False means that the death is refused. By then she has already been moved to the tag's cell
    // and the revive request has been made.
    EXPECT_FALSE((DeadInfo{&sanae}).ConfirmDeath(sanae)) << "the death phase asks her behaviour";
    EXPECT_EQ(sanae.cell, (GridPoint{5, 3}));
    const std::vector<IGameObj*> left = host.Landforms();
    // The tags are compared by address only, so the retired one is not read.
    EXPECT_EQ(std::count(left.begin(), left.end(), &first), 0) << "the tag she used is retired";
    EXPECT_EQ(std::count(left.begin(), left.end(), &second), 1);
    EXPECT_EQ(std::count(left.begin(), left.end(), &covered), 1);
    ASSERT_EQ(revivals.size(), 1u);
    EXPECT_EQ(revivals[0].victim, &sanae);
    EXPECT_EQ(revivals[0].other, nullptr);
    EXPECT_EQ(revivals[0].mode, 0);
    EXPECT_EQ(revivals[0].value, 1.0f);
}

TEST_F(SanaeRevival, AThiefOrADebtorDiesAndNoTagHelpsWithoutOne)
{
    struct Case {
        const char* what;
        bool thief;
        std::int32_t unpaid;
        bool tag;
    };
    // Each case has a single reason to die: the first two have a free tag that would otherwise
    // save her, and the third has neither theft nor debt.
    for (const Case c : {Case{"thief mode", true, 0, true}, Case{"unpaid goods", false, 300, true},
                         Case{"no tag", false, 0, false}}) {
        SCOPED_TRACE(c.what);
        floorRun.ThiefMode = c.thief;
        floorRun.Unpaid = c.unpaid;
        CActor& sanae = Place(kActorEnemy, {2, 2});
        IGameObj* tag = c.tag ? &Tag({4, 2}) : nullptr;
        EXPECT_TRUE((DeadInfo{&sanae}).ConfirmDeath(sanae));
        EXPECT_EQ(sanae.cell, (GridPoint{2, 2}));
        EXPECT_TRUE(revivals.empty());
        // Both the actor and the tag must go before the next pass. A tag left on (4, 2) would be
        // found by the last case, which relies on there being none.
        map.RemoveObject(&sanae);
        if (tag)
            map.RetireObject(tag);
    }
}

} // namespace
