// Udongein: her beam and her lunatic eyes (who looks back at her along the line, which
// condition they take by distance and rank, and the lines the eyes leave in the log).

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/archers/BeamAttack.h"
#include "characters/archers/LunaticEye.h"
#include "dungeon/map/CCell.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/CAttackAction.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

constexpr std::int32_t kUdongein = static_cast<std::int32_t>(eActorType::Udongein);
// Facings go clockwise from north in steps of an eighth turn, so south-east is 3 and the opposite
// of a facing is (facing + 4) % 8.
constexpr std::int32_t kUdongeinTestEast = 2, kUdongeinTestWest = 6, kNorth = 0, kSouth = 4;

// Seats Udongein at (1, 2), near the west wall, so that everything to be looked at lies east of
// her or on a diagonal. Onlookers are placed with a facing of their own, because the eyes catch
// just those who look back at her.
class UdongeinTest : public AttackFloor {
protected:
    // A long lit room.
    std::vector<std::string> Picture() const override
    {
        // The floor runs from (1, 1) to (10, 5), which leaves her row nine cells for onlookers and
        // walls.
        return {"HHHHHHHHHHHH", "H..........H", "H..........H", "H..........H",
                "H..........H", "H..........H", "HHHHHHHHHHHH"};
    }
    CActor& Seer(std::int32_t rank) { return PlaceKind(kUdongein, rank, kActorEnemy, {1, 2}); }
    static LunaticEye& Eye(CActor& udongein) { return static_cast<LunaticEye&>(*udongein.GetBehaviour()->GetAttack(1)); }
    /// An actor on the cell looking in the direction.
    CActor& Onlooker(GridPoint at, std::int32_t facing, std::int32_t category = kActorEnemy)
    {
        CActor& actor = Place(category, at);
        actor.SetFacing(facing);
        return actor;
    }
};

TEST_F(UdongeinTest, SheBeamsAndCarriesEyesThatReachAcrossTheFloor)
{
    CActor& udongein = Seer(0);
    EXPECT_EQ(udongein.status.raceBits, RaceBit(RaceEar));
    IActorImpl& behaviour = *udongein.GetBehaviour();
    ASSERT_EQ(behaviour.attacks.size(), 2u);
    EXPECT_EQ(typeid(*behaviour.attacks[0]), typeid(BeamAttack));
    LunaticEye& eye = Eye(udongein);
    EXPECT_EQ(eye.GetTypeId(), 139);
    EXPECT_EQ(static_cast<std::uint8_t>(eye.choiceWeight), 25);
    EXPECT_EQ(eye.rangeType, 1);
    EXPECT_EQ(eye.reach, 12);
    // The condition of the rank itself, indexed by rank byte. The nearness rule, under which close
    // onlookers take Hypnotic instead, is tested further down.
    const std::int32_t conditions[] = {Confusion, Confusion, Confusion, Melancholic, Berserk, Confusion, Confusion};
    for (std::int32_t rank = 0; rank < 7; ++rank) {
        CActor& built = PlaceKind(kUdongein, rank, kActorEnemy, {5, 5});
        EXPECT_EQ(Eye(built).RankCondition(), conditions[rank]) << rank;
        map.RemoveObject(&built);
    }

    BeamAttack& beam = static_cast<BeamAttack&>(*behaviour.attacks[0]);
    // The effect of a hit is read after Begin, with neither a target nor a command list given.
    beam.Begin(&udongein, nullptr, nullptr);
    EXPECT_EQ(beam.hitFx[0].effectId, 15);
    EXPECT_EQ(beam.hitFx[0].seId, 15);
    EXPECT_FLOAT_EQ(beam.hitFx[0].offsetY, 0.0f);
    EXPECT_TRUE(beam.noRush);
}

TEST_F(UdongeinTest, OnlyThoseLookingBackAlongTheLineUpToTheFirstWallAreCaught)
{
    struct Case {
        const char* who;
        GridPoint at;
        std::int32_t facing;
        bool fallen; // at 0 HP, its death still to be played
        bool caught;
    };
    // Each row breaks one condition at a time, next to two that meet them all. The onlookers
    // between her and the farther ones don't block the eyes, but the wall at (8, 2) hides the one
    // at (9, 2).
    const Case cases[] = {
        {"looks back", {3, 2}, kUdongeinTestWest, false, true},
        {"looks sideways", {4, 2}, kNorth, false, false},
        {"looks away", {5, 2}, kUdongeinTestEast, false, false},
        {"looks back farther", {6, 2}, kUdongeinTestWest, false, true},
        {"fallen, looks back", {7, 2}, kUdongeinTestWest, true, false},
        {"off the line", {2, 1}, kSouth, false, false},
        {"beyond the wall", {9, 2}, kUdongeinTestWest, false, false},
    };
    CActor& udongein = Seer(0);
    map.GetCell(8, 2)->Type = eCellType::Wall;
    std::vector<IGameObj*> onlookers, caught;
    for (const Case& c : cases) {
        CActor& onlooker = Onlooker(c.at, c.facing);
        // An actor at 0 hit points still stands on the map until its death is played, so the eyes
        // have to pass it over themselves.
        if (c.fallen)
            onlooker.SetHp(0);
        onlookers.push_back(&onlooker);
        if (c.caught)
            caught.push_back(&onlooker);
    }
    LunaticEye& eye = Eye(udongein);
    ASSERT_TRUE(PlayAttack(udongein, onlookers[0], eye)); // no roll: the eyes always meet
    // She starts the attack by turning to the target, and the line is then taken along that
    // facing.
    EXPECT_EQ(udongein.GetFacing(), kUdongeinTestEast);
    // The vectors are compared in order, so the table has to list the caught ones from near to
    // far.
    EXPECT_EQ(eye.extraTargets, caught);
    ASSERT_EQ(eye.Kept().size(), caught.size());
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(static_cast<CActor*>(onlookers[i])->conditions.IsActive(Confusion), cases[i].caught) << cases[i].who;
}

TEST_F(UdongeinTest, CloseOnlookersAreMaddenedWhenTheDistanceIsBelowTheRank)
{
    struct Case {
        std::int32_t rank;
        GridPoint offset; // along her row (east) or her diagonal (south-east)
        std::int32_t condition;
    };
    // The distance is compared as a straight line, not in steps. At rank 3, (2, 2) is about 2.83
    // away and below 3, so it gives Hypnotic. At rank 4, (3, 3) is about 4.24 and not below 4, so
    // the rank's own Berserk stays. An equal distance doesn't count as below: (2, 0) at rank 2
    // gives Confusion.
    const Case cases[] = {
        {1, {1, 0}, Confusion}, {2, {1, 0}, Hypnotic},    {2, {2, 0}, Confusion}, {2, {1, 1}, Hypnotic},
        {3, {2, 2}, Hypnotic},  {3, {3, 0}, Melancholic}, {4, {3, 0}, Hypnotic},  {4, {3, 3}, Berserk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank * 100 + c.offset.x * 10 + c.offset.y);
        CActor& udongein = Seer(c.rank);
        // East is 2 and south-east 3, so the onlooker has to face 6 or 7 to look back at her.
        const std::int32_t toward = c.offset.y == 0 ? kUdongeinTestEast : kUdongeinTestEast + 1;
        CActor& onlooker = Onlooker({1 + c.offset.x, 2 + c.offset.y}, (toward + 4) % 8);
        LunaticEye& eye = Eye(udongein);
        eye.Begin(&udongein, &onlooker, nullptr);
        // Execute settles who is caught and with which condition, and the kept request is read
        // before anything is presented.
        ASSERT_TRUE(eye.Execute());
        ASSERT_EQ(eye.Kept().size(), 1u);
        EXPECT_EQ(eye.Kept()[0].request.conditionKind, c.condition);
        map.RemoveObject(&udongein);
        map.RemoveObject(&onlooker);
    }
}

TEST_F(UdongeinTest, SeenTheConditionsTakeHoldWhenTheGlareEnds)
{
    // At rank byte 3 the onlooker one cell away is below the rank and takes Hypnotic, while the
    // one four cells away gets the rank's Melancholic.
    CActor& udongein = Seer(3);
    CActor& near = Onlooker({2, 2}, kUdongeinTestWest, kActorPlayer); // others take Hypnotic as Confusion
    CActor& far = Onlooker({5, 2}, kUdongeinTestWest);
    CAttackAction action(&udongein, &far, &Eye(udongein));
    // The view isn't turned away here, so Prepare returns true and the attack has to be played
    // through Begin, Update and End.
    ASSERT_TRUE(action.Prepare());
    action.Begin();
    action.Update(1.0f / 60);
    EXPECT_FALSE(near.conditions.IsActive(Hypnotic)) << "not before the glare";
    // Update returns true once the action is over, and the loop does its work in its condition.
    // The limit of 600 frames, ten seconds, ends the test even if the glare doesn't.
    for (std::int32_t frame = 0; frame < 600 && !action.Update(1.0f / 60); ++frame) {
    }
    action.End();
    EXPECT_TRUE(near.conditions.IsActive(Hypnotic));
    EXPECT_TRUE(far.conditions.IsActive(Melancholic));
    const std::vector<std::string> lines = LogTexts();
    // The first line announces the eyes, the other two name the conditions, nearest onlooker
    // first.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], std::string(near.GetName()) + "は、狂気にあてられた！");
}

TEST_F(UdongeinTest, SeveralConfusedOnlookersShareOneGroupLine)
{
    // Three onlookers bring out the group line, while a single one must do without it.
    for (const std::int32_t count : {3, 1}) {
        SCOPED_TRACE(count);
        log.lines.clear();
        CActor& udongein = Seer(0);
        std::vector<CActor*> onlookers;
        for (std::int32_t i = 0; i < count; ++i)
            onlookers.push_back(&Onlooker({3 + i, 2}, kUdongeinTestWest));
        // Out of sight, the conditions are applied within Prepare, so the log is complete when it
        // returns false.
        LookAway();
        CAttackAction action(&udongein, onlookers[0], &Eye(udongein));
        EXPECT_FALSE(action.Prepare());
        for (CActor* onlooker : onlookers)
            EXPECT_TRUE(onlooker->conditions.IsActive(Confusion));
        const std::string cast = std::string(udongein.GetName()) + "は、狂気の瞳を発動した！";
        // Three onlookers give five lines: the announcement, one for each of them and the group
        // line. One onlooker gives two. The size is asserted because the lines are indexed below.
        ASSERT_EQ(log.lines.size(), count == 1 ? 2u : 2u + static_cast<std::size_t>(count));
        EXPECT_EQ(log.lines[0].text, cast);
        for (std::int32_t i = 0; i < count; ++i) {
            EXPECT_EQ(log.lines[1 + i].text, std::string(onlookers[i]->GetName()) + "は、混乱した！");
            EXPECT_EQ(log.lines[1 + i].style, count > 1 ? 1 : 0) << "quiet only when a group line follows";
        }
        if (count > 1) {
            EXPECT_EQ(log.lines.back().text, "みんな、混乱した！");
        }
        map.RemoveObject(&udongein);
        for (CActor* onlooker : onlookers)
            map.RemoveObject(onlooker);
    }
}

} // namespace
