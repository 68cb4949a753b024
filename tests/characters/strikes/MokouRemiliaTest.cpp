// Mokou's revival and Remilia's bite.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/strikes/BloodSucking.h"
#include "characters/strikes/KickOfFire.h"
#include "characters/strikes/NailAttack.h"
#include "game/actions/CActionManager.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/OrbType.h"
#include "game/turns/InstallTurnActionMakers.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// Takes Mokou and Remilia through the death check and the bite on the AttackFloor fixture. A Mokou
// test puts her at 0 HP, asks DeadInfo::ConfirmDeath, and then reads either the revive requests
// caught by a recorder or the effects shown. A Remilia test builds a CAttackAction from her second
// attack and compares strengths, HP and log lines. Random draws are scripted, so rolls must be
// queued before the call that draws them. An unseen bite lands inside Prepare, while a shown one
// waits for PlayOut.
constexpr std::int32_t kMokou = static_cast<std::int32_t>(eActorType::Mokou);
constexpr std::int32_t kRemilia = static_cast<std::int32_t>(eActorType::Remilia);
constexpr std::uint32_t kMokouRemiliaTestHalf = 0x80000000u;

class MokouTest : public AttackFloor {
protected:
    void SetUp() override
    {
        AttackFloor::SetUp();
        // Stands in for the revive action: it notes the arguments and answers true, so the tests
        // can compare what was asked for without a revival being played.
        actions.revive.Set([this](IGameObj* victim, IGameObj* other, std::int32_t mode, float value) {
            revivals.push_back({victim, other, mode, value});
            return true;
        });
    }
    // Dying Mokou with three different strength numbers, so that a refill can be told apart: the
    // maximum 10 plus the bonus 2 gives 12, while her current strength is 3.
    CActor& Mokou(std::int32_t category = kActorEnemy)
    {
        CActor& mokou = PlaceKind(kMokou, category, {2, 2});
        mokou.status.maxStrength = 10;
        mokou.status.strengthBonus = 2;
        mokou.status.strength = 3;
        mokou.SetHp(0);
        return mokou;
    }
    struct Revival {
        IGameObj* victim;
        IGameObj* other;
        std::int32_t mode;
        float value;
    };
    std::vector<Revival> revivals;
};

TEST_F(MokouTest, SheBuildsAFireKickAndRisesOnRollsFrom80)
{
    struct Case {
        const char* what;
        std::int32_t category;
        std::int32_t condition; // -1 none
        std::int32_t roll;      // -1 none drawn
        bool revives;
    };
    // The roll rows sit on both sides of the threshold: 79 fails and 80 passes. The rows with roll
    // -1 queue nothing, because their outcome is settled by condition or category before chance
    // matters.
    const Case cases[] = {
        {"roll 79", kActorEnemy, -1, 79, false},
        {"roll 80", kActorEnemy, -1, 80, true},
        {"roll 100", kActorEnemy, -1, 100, true},
        {"Unhinged: no roll", kActorEnemy, Unhinged, -1, true},
        {"confused", kActorEnemy, Confusion, -1, false},
        {"a partner", kActorFriend, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder keeps adding to this list, so it is emptied for each case; otherwise the
        // count below would include earlier revivals.
        revivals.clear();
        CActor& mokou = Mokou(c.category);
        EXPECT_EQ(typeid(*mokou.GetBehaviour()->GetAttack(0)), typeid(KickOfFire));
        EXPECT_TRUE(mokou.status.raceBits & RaceBit(RaceExocet));
        if (c.condition >= 0)
            mokou.conditions.SetActive(c.condition, true);
        if (c.roll >= 0)
            random.QueueRange(1, 100, c.roll);
        // ConfirmDeath answers true when the death stands, so a revival shows up as false.
        EXPECT_EQ((DeadInfo{&mokou}).ConfirmDeath(mokou), !c.revives) << "the death phase asks her behaviour";
        // Asserted rather than expected, because the lines below index the first entry.
        ASSERT_EQ(revivals.size(), c.revives ? 1u : 0u);
        if (c.revives) {
            EXPECT_EQ(revivals[0].victim, &mokou);
            EXPECT_EQ(revivals[0].other, nullptr);
            EXPECT_EQ(revivals[0].mode, ActionMakers::RevivePresentation(0, 2));
            EXPECT_EQ(revivals[0].value, 1.0f);
        }
        // A revival lifts strength from 3 to 10 + 2 = 12; a death that stands leaves the 3 alone.
        EXPECT_EQ(mokou.status.strength, c.revives ? 12 : 3) << "back to her full strength";
        // Frees cell (2, 2), where the next case places its own Mokou.
        map.RemoveObject(&mokou);
    }
}

TEST_F(MokouTest, SheRisesInFlamesWithNothingShownWhereSheFell)
{
    CActionManager queue{&map};
    Run().actionQueue = &queue;
    // From here requests are built as real actions on this queue, which is what lets the test look
    // at the effects they show.
    InstallTurnActionMakers(actions, queue);
    CActor& mokou = Mokou();
    Place(kActorPlayer, {4, 2});
    // Unhinged revives without a draw, so no roll has to be queued here.
    mokou.conditions.SetActive(Unhinged, true);
    EXPECT_FALSE((DeadInfo{&mokou}).ConfirmDeath(mokou));
    // Comparing the whole list also proves that no second effect was shown.
    EXPECT_EQ(EffectIds(), std::vector<std::int32_t>{49});
    queue.ClearAll();
}

class RemiliaTest : public AttackFloor {
protected:
    void SetUp() override
    {
        AttackFloor::SetUp();
        // With misses off, the bite tests need to script nothing but the damage rolls.
        description.Floor.EnableMiss = false;
    }
    // The rank is a zero-based byte: 1 is Rank02 and 4 is Rank05. Strength and maximum both start
    // at 8, so a rise shows in either.
    CActor& Remilia(std::int32_t rank)
    {
        CActor& remilia = PlaceKind(kRemilia, kActorEnemy, {2, 2}, rank);
        remilia.status.SetName("Remilia");
        remilia.status.maxStrength = 8;
        remilia.status.strength = 8;
        return remilia;
    }
    // Stands on the cell next to Remilia, within reach of the bite, with the same 8 of 8 strength
    // she starts with.
    CActor& Victim(std::int32_t category = kActorEnemy)
    {
        CActor& victim = Place(category, {3, 2});
        victim.status.SetName("Imp");
        victim.status.maxStrength = 8;
        victim.status.strength = 8;
        return victim;
    }
    // The cast is unchecked and relies on the bite being entry 1 of her attacks. The reference
    // belongs to her present attack list, so fetch it again after anything that rebuilds that
    // list.
    static BloodSucking& Bite(CActor& remilia)
    {
        return *static_cast<BloodSucking*>(remilia.GetBehaviour()->GetAttack(1));
    }
};

TEST_F(RemiliaTest, SheFloatsWithHerNailsAndNeverBitesAtRank01)
{
    CActor& victim = Victim();
    for (std::int32_t rank = 0; rank <= kBossRank; ++rank) {
        CActor& remilia = Remilia(rank);
        EXPECT_TRUE(remilia.conditions.IsActive(Float));
        EXPECT_TRUE(remilia.CanStandOn(TerrainWater));
        EXPECT_EQ(remilia.motions[25].frameCount, 29);
        EXPECT_EQ(typeid(*remilia.GetBehaviour()->GetAttack(0)), typeid(NailAttack));
        const BloodSucking& bite = Bite(remilia);
        EXPECT_EQ(bite.choiceWeight, 10);
        // Rank byte 0, which is Rank01, is the one that cannot bite; from byte 1 up she can.
        EXPECT_EQ(bite.CanUseOn(&remilia, &victim), rank >= 1) << rank;
        map.RemoveObject(&remilia);
    }
}

TEST_F(RemiliaTest, TheDrainLowersTheVictimByRankAndRaisesHerUnlessAnOrbGuards)
{
    struct Case {
        const char* what;
        std::int32_t rank;
        std::int32_t orb; // -1 none
        std::int32_t victimMax, victimStrength, herMax, herStrength;
    };
    // Rank02 takes one point of current strength and leaves the maximum at 8. From Rank03 the
    // maximum falls too: byte 2 takes 1 (8 to 7) and byte 4 takes 3 (8 to 5). Remilia gains the
    // same amount, 8 + 3 = 11 in the last case. With a guarding orb all four numbers stay at 8.
    const Case cases[] = {
        {"Rank02", 1, -1, 8, 7, 9, 9},
        {"Rank03", 2, -1, 7, 7, 9, 9},
        {"Rank05", 4, -1, 5, 5, 11, 11},
        {"GuardVampire", 2, OrbType::GuardVampire, 8, 8, 8, 8},
        {"Healthy", 2, OrbType::Healthy, 8, 8, 8, 8},
        {"Antibody", 1, OrbType::Antibody, 8, 8, 8, 8},
    };
    // Out of sight the bite is applied during Prepare, which then answers false because there is
    // nothing left to play.
    LookAway();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.lines.clear();
        CActor& remilia = Remilia(c.rank);
        CActor& imp = Victim();
        if (c.orb >= 0) {
            ASSERT_EQ(imp.EquipShield(Held(imp, kItemShield, {{c.orb, 1}})), 0);
        }
        BloodSucking& bite = Bite(remilia);
        CAttackAction action(&remilia, &imp, &bite);
        random.Queue({0, 0, kMokouRemiliaTestHalf}); // the bite's damage rolls
        EXPECT_FALSE(action.Prepare());
        // The loss is read back from the bite, so the test doesn't depend on the damage formula.
        const std::int32_t lost = bite.HpHit().lost;
        EXPECT_GT(lost, 0);
        EXPECT_EQ(imp.status.hp, 100 - lost) << "the bite always hurts";
        EXPECT_EQ(imp.status.maxStrength, c.victimMax);
        EXPECT_EQ(imp.status.strength, c.victimStrength);
        EXPECT_EQ(remilia.status.maxStrength, c.herMax);
        EXPECT_EQ(remilia.status.strength, c.herStrength);
        std::vector<std::string> expected = {"Remiliaの吸血！", "RemiliaはImpに" + std::to_string(lost) + "のダメージをあたえた。"};
        // An orb stops the drain but not the damage, so its line comes after the damage line.
        if (c.orb >= 0)
            expected.push_back("しかし効果がなかった！");
        EXPECT_EQ(LogTexts(), expected);
        map.RemoveObject(&remilia);
        map.RemoveObject(&imp);
    }
}

TEST_F(RemiliaTest, AVictimTheBiteKillsIsStillDrainedAndReportedOnce)
{
    CActor& remilia = Remilia(2);
    CActor& imp = Victim();
    // With 1 HP left any damage kills, yet the drain must still move a point: 8 to 7 for the imp
    // and 8 to 9 for Remilia.
    imp.SetHp(1);
    LookAway();
    CAttackAction action(&remilia, &imp, &Bite(remilia));
    random.Queue({0, 0, kMokouRemiliaTestHalf});
    EXPECT_FALSE(action.Prepare());
    EXPECT_EQ(imp.status.hp, 0);
    EXPECT_EQ(imp.status.maxStrength, 7);
    EXPECT_EQ(remilia.status.maxStrength, 9);
    ASSERT_EQ(turns.deaths.size(), 2u) << "both records report; the turn loop keeps the first";
    EXPECT_EQ(turns.deaths[0].causeId, 111);
    EXPECT_EQ(turns.deaths[0].killer, &remilia);
}

TEST_F(RemiliaTest, AShownBiteTellsBothStrengthChanges)
{
    CActor& remilia = Remilia(2);
    CActor& hero = Victim(kActorPlayer);
    hero.status.SetName("Hero");
    CAttackAction action(&remilia, &hero, &Bite(remilia));
    random.Queue({0, 0, kMokouRemiliaTestHalf});
    // In view, Prepare answers true and has changed nothing yet; the HP and the strengths move
    // during PlayOut.
    ASSERT_TRUE(action.Prepare());
    EXPECT_EQ(hero.status.hp, 100) << "nothing lands before the presentation reaches it";
    PlayOut(action);
    const std::int32_t lost = Bite(remilia).HpHit().lost;
    const std::vector<std::string> expected = {
        "Remiliaの吸血！",
        "RemiliaはHeroに" + std::to_string(lost) + "のダメージをあたえた。",
        "Heroの力の最大値が1さがった。",
        "Remiliaの力の最大値が1あがった！",
    };
    EXPECT_EQ(LogTexts(), expected);
    EXPECT_EQ(hero.status.hp, 100 - lost);
    EXPECT_EQ(hero.status.maxStrength, 7);
    EXPECT_EQ(remilia.status.strength, 9);
}

TEST_F(RemiliaTest, AShownBiteLandsThoughHerAttacksAreMadeAnewBeforeItDoes)
{
    CActor& remilia = Remilia(2);
    CActor& hero = Victim(kActorPlayer);
    CAttackAction action(&remilia, &hero, &Bite(remilia));
    random.Queue({0, 0, kMokouRemiliaTestHalf});
    ASSERT_TRUE(action.Prepare());
    // Read before the rank change, because the rolled result sits on the bite object that
    // ChangeRank replaces.
    const std::int32_t lost = Bite(remilia).HpHit().lost;
    remilia.ChangeRank(2); // the bite that built the presentation is gone before it plays
    PlayOut(action);
    EXPECT_EQ(hero.status.hp, 100 - lost);
    EXPECT_EQ(hero.status.maxStrength, 7);
}

} // namespace
