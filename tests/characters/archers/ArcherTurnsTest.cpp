// The archers in real turns: their own enemy controllers decide, the turn loop runs the
// attack they queue, through the frame pump.

#include "support/TurnRig.h"

#include "app/eActorType.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Couples the gtest fixture with the turn rig, so a test only sets the scene and runs turns. The
// attacks are not called directly: they have to come out of the enemy's own decision, which is why
// results are read from hit points, cells and log lines.
class ArcherTurns : public ::testing::Test, public TurnRig {
protected:
    ArcherTurns() : TurnRig(true) {}

    /// A character of the kind at the rank byte, an enemy on the cell.
    CActor& Enemy(eActorType kind, std::int32_t rank, GridPoint at)
    {
        // The rank byte counts from zero, so Rank06 is passed as 5.
        CActor* actor = objects.CreateActor(1, rank, kActorEnemy, static_cast<std::int32_t>(kind), 0, false);
        map.PutObject(at.x, at.y, actor);
        return *actor;
    }
    bool Logged(const std::string& text) const
    {
        // The text must match a whole line, not a part of one.
        const std::vector<std::string> lines = Lines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

TEST_F(ArcherTurns, ARank06EirinShootsTheLeaderBehindAWallOnHerDiagonal)
{
    ASSERT_TRUE(BuildFloor({
        "HHHHHHHHHHHH",
        "H@.........H",
        "H..........H",
        "H..........H",
        "H...#......H",
        "H..........H",
        "H..........H",
        "H..........H",
        "H..........H",
        "H..........H",
        "H..........H",
        "HHHHHHHHHHHH",
    }));
    // With misses off, the loss of hit points checked below doesn't hang on a hit roll.
    description.Floor.EnableMiss = false;
    map.SetDescription(&description);
    CActor& hero = Actor('@');
    Control(hero).input = [](CActor&) { return true; }; // waits, posting nothing
    // The leader stands at (1, 1) and the wall at (4, 4), so from (8, 8) all three share one
    // diagonal, with the wall between shooter and target.
    CActor& eirin = Enemy(eActorType::Eirin, 5, {8, 8});
    const std::int32_t before = hero.status.hp;
    ASSERT_TRUE(RunToTurn(2));
    EXPECT_LT(hero.status.hp, before);
    EXPECT_EQ(eirin.cell, (GridPoint{8, 8})) << "she shot instead of walking";
    EXPECT_TRUE(Logged(std::string(eirin.GetName()) + "は矢をはなった。"));
}

TEST_F(ArcherTurns, UnhingedInTheLeadersRoomUtsuhoMeltsDownOnTopOfHerTurn)
{
    ASSERT_TRUE(BuildFloor({
        "HHHHHHHHHH",
        "H@.......H",
        "H........H",
        "H........H",
        "H........H",
        "HHHHHHHHHH",
    }));
    CActor& hero = Actor('@');
    Control(hero).input = [](CActor&) { return true; };
    CActor& utsuho = Enemy(eActorType::Utsuho, 0, {7, 4});
    utsuho.conditions.SetActive(Unhinged, true);
    // A known start for the table below, where 7 is the attack before any meltdown.
    utsuho.status.baseAttack = 7;
    ASSERT_TRUE(RunToTurn(1));
    ASSERT_GE(PlayQueue(), 0); // what she queued is played to its end
    const std::vector<std::string> lines = Lines();
    const auto meltdowns =
        std::count(lines.begin(), lines.end(), std::string(utsuho.GetName()) + "の周囲の放射線量が増大した！");
    ASSERT_GE(meltdowns, 1) << "every turn of hers melts down";
    // Indexed by the number of meltdowns logged: one gives 8, two give 9, five give 14. The number
    // isn't fixed by the test, so the bound of 6 must be asserted before the lookup to stay inside
    // the table.
    const std::uint16_t attacks[] = {7, 8, 9, 10, 12, 14};
    ASSERT_LT(meltdowns, 6);
    EXPECT_EQ(utsuho.status.baseAttack, attacks[meltdowns]) << "each meltdown raises her attack once";
}

} // namespace
