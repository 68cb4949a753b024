/*
 * Checks actors being blown across the floor: how far they fly, what stops them and what the stop
 * costs. Prepare works out the flight and keeps a record per target with its cells, flags and
 * start time, and playing the action then brings the actors to their cells. The tests read the
 * records for the plan and the actors, items and log for the outcome. When nothing of the flight
 * is in sight, Prepare applies the result itself and returns false.
 */
#include "game/actions/items/ItemActionFloor.h"

#include "game/actions/items/CBlowOutAction.h"
#include "support/RecordingTurnHooks.h"

namespace {

using CBlowOutActionTest = ItemActionFloor;

TEST_F(CBlowOutActionTest, AStopAtAWallHurtsOnlyWhenTheCallerKeepsWallHits)
{
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        TearDown();
        SetUp();
        Build({
            "HHHHHHH",
            "H@e...H",
            "HHHHHHH",
        });
        CActor& enemy = Actor('e');
        const std::int32_t hp = enemy.status.hp;
        // Direction 2 is to the right. From (2,1) the enemy has three open cells before the wall,
        // so it stops at (5,1) with cells = 3 whether or not the hit is kept.
        CBlowOutAction action(&Actor('@'), &enemy, 2, false);
        action.keepWallHit = keep;
        ASSERT_TRUE(Prepare(action));
        EXPECT_GT(PlayAction(action), 0);
        EXPECT_EQ(enemy.cell, (GridPoint{5, 1}));
        EXPECT_EQ(hp - enemy.status.hp, keep ? CBlowOutAction::kCollisionDamage : 0);
        EXPECT_EQ(action.Records().at(0).cells, 3);
    }
}

TEST_F(CBlowOutActionTest, APlayerHurtByTheCollisionScattersTwoOrThreeAbilitiesAsOrbsWhenAsked)
{
    for (const bool scatter : {true, false}) {
        SCOPED_TRACE(scatter);
        TearDown();
        SetUp();
        Build({
            "HHHHHHH",
            "H..@e.H",
            "H.....H",
            "H.....H",
            "HHHHHHH",
        });
        CActor& leader = Actor('@');
        IItemImpl* weapon = Make(Weapon, 0, {1, 2, 3, 4}, 4);
        ASSERT_EQ(leader.PutInInventory(weapon), weapon);
        leader.EquipWeapon(weapon);
        // Here the enemy blows the player, in direction 6, to the left: from (3,1) over two cells
        // to the wall at (1,1).
        CBlowOutAction action(&Actor('e'), &leader, 6, false);
        action.keepWallHit = true;
        action.scatterAbilities = scatter;
        ASSERT_TRUE(Prepare(action));
        PlayAction(action);
        // A second round plays what the action left in the queue, so that the orbs are on the
        // floor before the cells are searched.
        Play();
        ASSERT_EQ(leader.cell, (GridPoint{1, 1}));
        std::vector<std::int16_t> orbs;
        // Searches all 15 cells of the room, since the landing places of the orbs aren't fixed. An
        // orb's kind is the identifier of the ability it carries.
        for (std::int32_t y = 1; y <= 3; ++y)
            for (std::int32_t x = 1; x <= 5; ++x)
                if (IItemImpl* item = ItemAt({x, y}); item && item->GetCategory() == Orb)
                    orbs.push_back(static_cast<std::int16_t>(item->GetKind()));
        const std::size_t left = weapon->GetAbilities().size();
        if (!scatter) {
            EXPECT_TRUE(orbs.empty());
            EXPECT_EQ(left, 4u);
            continue;
        }
        EXPECT_TRUE(orbs.size() == 2 || orbs.size() == 3) << orbs.size();
        // The number lost varies, so the sum is checked: two orbs leave two abilities on the
        // weapon, three leave one.
        EXPECT_EQ(left + orbs.size(), 4u) << "each orb is an ability the weapon lost";
        for (const std::int16_t id : orbs)
            EXPECT_FALSE(weapon->HasAbility(id)) << id;
    }
}

TEST_F(CBlowOutActionTest, InALineTheFartherStartsWhenTheNearerHasFlownAndCollided)
{
    Build({
        "HHHHHHHHHHHHH",
        "H@e..e......H",
        "HHHHHHHHHHHHH",
    });
    CActor& leader = Actor('@');
    CActor& nearer = Actor('e', 0);
    CActor& farther = Actor('e', 1);
    // The targets are passed in the wrong order on purpose, farther first, so the action has to
    // order them by distance from the leader's cell.
    CBlowOutAction action(&leader, leader.cell, {&farther, &nearer}, false);
    ASSERT_TRUE(Prepare(action));
    const auto& records = action.Records();
    ASSERT_EQ(records.size(), 2u);
    // The records are matched by object, as their order isn't part of what is tested.
    const auto& far = records[0].object == &farther ? records[0] : records[1];
    const auto& near = records[0].object == &nearer ? records[0] : records[1];
    EXPECT_EQ(near.cells, 2); // stopped by the farther one
    EXPECT_TRUE(near.flags & CBlowOutAction::kHitActor);
    EXPECT_FLOAT_EQ(near.startTime, 0.0f);
    // The nearer one flies 2 cells at 0.05 s each and 0.5 s is added for the collision, so the
    // farther one starts at 0.6 s. Starting earlier, it would have left the cell that stops the
    // nearer one.
    EXPECT_FLOAT_EQ(far.startTime, 2 * 0.05f + 0.5f);
    EXPECT_GT(PlayAction(action), 0);
    EXPECT_EQ(nearer.cell, (GridPoint{4, 1}));
}

TEST_F(CBlowOutActionTest, AFloaterOverTurbulentAirIsCaughtAndLandsInARoom)
{
    Build({
        "HHHHHHHHHHHHHHH",
        "H@e..+++++E...H",
        "H....HHHHHH...H",
        "HHHHHHHHHHHHHHH",
    });
    CActor& enemy = Actor('e');
    FakeFloorObject& air = rig->host.Make(kGameObjLandform, "air");
    air.LandformKind = CBlowOutAction::kTurbulentAir;
    // The air lies at (3,1), one cell along the flight from (2,1), so a floating enemy is caught
    // after a single cell.
    rig->map.PutObject(3, 1, &air);
    enemy.AddCondition(Float, 50);
    ASSERT_TRUE(enemy.conditions.IsActive(Float));
    CBlowOutAction action(&Actor('@'), &enemy, 2, false);
    ASSERT_TRUE(Prepare(action));
    const auto& record = action.Records().at(0);
    EXPECT_TRUE(record.flags & CBlowOutAction::kCaught);
    EXPECT_EQ(record.end, (GridPoint{3, 1}));
    const GridPoint landing = record.landing;
    // The landing cell isn't fixed, so the test asks that it belong to a room: an index below 0
    // would mean none.
    EXPECT_GE(rig->map.GetRoomIndexAt(landing.x, landing.y), 0);
    std::int32_t landedAt = -1;
    PlayAction(action, [&](std::int32_t frame) {
        // Notes the first frame in which the enemy stands on its landing cell. A landing on (3,1)
        // itself is left out, because there the arrival can't be told from the catch.
        if (landedAt < 0 && enemy.cell == landing && landing != GridPoint{3, 1})
            landedAt = frame;
    });
    EXPECT_EQ(enemy.cell, landing);
    if (landing != GridPoint{3, 1}) { // one cell of flight, then 0.2 s
        EXPECT_NEAR(landedAt * TurnRig::kDt, 0.05f + 0.2f, TurnRig::kDt);
    }
    EXPECT_EQ(Lines().back(), std::string(enemy.GetName()) + "は、乱気流にふきとばされた！");
}

TEST_F(CBlowOutActionTest, HeavyOnTheShieldKeepsItsBearerPutUnlessForced)
{
    Build({
        "HHHHHHH",
        "H@e...H",
        "HHHHHHH",
    });
    CActor& enemy = Actor('e');
    IItemImpl* shield = Make(Shield, 0, {CBlowOutAction::kHeavy});
    ASSERT_EQ(enemy.PutInInventory(shield), shield);
    enemy.EquipShield(shield);
    CBlowOutAction unforced(&Actor('@'), &enemy, 2, false);
    // A refusal leaves no record behind, so the same enemy can be used again for the forced
    // attempt, which ignores the shield.
    EXPECT_FALSE(Prepare(unforced));
    EXPECT_TRUE(unforced.Records().empty());
    CBlowOutAction forced(&Actor('@'), &enemy, 2, true);
    EXPECT_TRUE(Prepare(forced));
    PlayAction(forced);
    EXPECT_EQ(enemy.cell, (GridPoint{5, 1}));
}

TEST_F(CBlowOutActionTest, UnseenEverythingIsAppliedAtOnceAndDeathsAreQueued)
{
    Build({
        "HHHHHHHHHHHHHHHHHH",
        "H@.+++++++++++e..H",
        "HHHHHHHHHHHHHHHHHH",
    });
    rig->map.SetDark(true);
    CActor& enemy = Actor('e');
    enemy.SetHp(5);
    RecordingTurnHooks hooks;
    ActorRunContext& run = rig->objects.ActorKind().run;
    // Deaths go to a recorder instead of the rig's turns, so that the test can count them and see
    // the victim.
    run.turns = &hooks;
    CBlowOutAction action(nullptr, &enemy, 2, false);
    action.keepWallHit = true;
    // There is no attacker and nothing to show, so Prepare itself moves the enemy two cells from
    // (14,1) to the wall, takes its 5 HP and queues the death.
    EXPECT_FALSE(Prepare(action));
    EXPECT_EQ(enemy.cell, (GridPoint{16, 1}));
    EXPECT_EQ(enemy.status.hp, 0);
    ASSERT_EQ(hooks.deaths.size(), 1u);
    EXPECT_EQ(hooks.deaths[0].victim, &enemy);
    // The recorder is a local object, so the run must not keep pointing at it after the test.
    run.turns = &rig->turns;
}

} // namespace
