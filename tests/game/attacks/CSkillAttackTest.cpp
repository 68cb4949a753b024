/*
 * Drives the shared skill base class through a minimal skill whose Execute does nothing but
 * collect targets. Begin has to run first, as it names the user and restores the presentation
 * defaults; Execute then fills extraTargets from the range type, the reach and the user's facing.
 * The last case reads the floor around the user rather than the collected targets.
 */
#include "AttackFloor.h"
#include "game/attacks/CSkillAttack.h"
#include "game/attacks/Freezing.h"

#include <gtest/gtest.h>

namespace {

/// A skill that strikes whatever its target rule collects.
class Sweep : public CSkillAttack {
public:
    std::int32_t GetTypeId() const override { return 150; }
    bool Execute() override
    {
        CollectTargets();
        return true;
    }
    void PresentAnimated() override {}
    void ApplyEffect() override {}
};

using CSkillAttackTest = AttackFloor;

TEST_F(CSkillAttackTest, BeginResetsThePresentationToTheDefaults)
{
    CActor& witch = Place(kActorEnemy, {2, 2});
    witch.SetFacing(3);
    Sweep sweep;
    // Set to something other than the default, so the check below proves that Begin overwrites it.
    sweep.spec.effectId = 7;
    sweep.Begin(&witch, nullptr, nullptr);
    EXPECT_EQ(sweep.spec.effectId, -1);
    EXPECT_EQ(sweep.spec.seId, -1);
    EXPECT_FLOAT_EQ(sweep.spec.scale, 1.5f);
    EXPECT_FLOAT_EQ(sweep.spec.offsetX, 50);
    EXPECT_FLOAT_EQ(sweep.spec.offsetY, 30);
    EXPECT_EQ(sweep.spec.swingMotion, 11);
    EXPECT_EQ(sweep.spec.baseMotion, 8);
}

TEST_F(CSkillAttackTest, StraightLineSkillsCollectOnlyLivingActorsAlongTheFacing)
{
    CActor& witch = Place(kActorEnemy, {2, 2});
    witch.SetFacing(2);
    CActor& near = Place(kActorEnemy, {3, 2});
    CActor& far = Place(kActorEnemy, {4, 2});
    Place(kActorEnemy, {2, 1});              // in range, not ahead
    Place(kActorEnemy, {5, 2}).SetHp(0);     // ahead, dead (and out of reach)
    Sweep sweep;
    sweep.rangeType = 1;
    sweep.reach = 2;
    sweep.Begin(&witch, nullptr, nullptr);
    sweep.Execute();
    EXPECT_EQ(sweep.extraTargets, (std::vector<IGameObj*>{&near, &far}));

    sweep.rangeType = 2; // a square: no facing rule
    sweep.reach = 1;
    // Runs again without a new Begin. A size of 2 also shows that collecting starts a fresh list,
    // since appending to the two earlier targets would give 4.
    sweep.Execute();
    EXPECT_EQ(sweep.extraTargets.size(), 2u) << "(3, 2) and (2, 1)";
}

TEST_F(CSkillAttackTest, FreezingCountsTheLettysInSight)
{
    CActor& letty = Place(kActorEnemy, {2, 2});
    letty.status.type = 25;
    Place(kActorEnemy, {3, 2}).status.type = 25;
    Place(kActorEnemy, {2, 3});
    Sweep sweep;
    sweep.Begin(&letty, nullptr, nullptr);
    EXPECT_EQ(Freezing::CountLettyInSight(sweep), 1) << "the user does not count itself";
}

} // namespace
