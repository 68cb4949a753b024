// The guard robot boss on a real arena: its armoured beam rhythm, the purge that replaces its
// death, the robots it tops up, the magnetic fields of boss and robots, its three cannons, the
// icy wave, the dash to the goal, its save record (damaged ones too) and the bank entries its
// markers and auras hold.

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "app/eActorType.h"
#include "bosses/BossGuard.h"
#include "bosses/BossGuardPM.h"
#include "bosses/ChillyWave.h"
#include "bosses/DropBomb.h"
#include "bosses/Hiboost.h"
#include "bosses/LaserBeam.h"
#include "bosses/MachineGunFire.h"
#include "bosses/RocketPunch.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CRoom.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/attacks/CAttackAction.h"
#include "game/objects/CEffect.h"
#include "support/BossRoomFloor.h"
#include "support/RecordReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace {

// Tests that run a boss and its robots in a walled arena. They drive the boss by running whole
// turns, by pushing a single move on the action queue and playing it out, or by calling its
// behaviour directly. Several tests write phase, step, field mode or target cells straight into
// the behaviour to start in mid-fight instead of playing up to that point. The marked target cells
// link the steps: marking fills them and the fired move reads them, so a test marks or assigns
// cells before it fires. Outcomes are read from HP, conditions, cells, log lines and saved bytes.
constexpr std::int32_t kGuardRobotGuard = static_cast<std::int32_t>(eActorType::BossGuard);
constexpr std::int32_t kRobot = static_cast<std::int32_t>(eActorType::BossGuardPM);
// CountLines compares whole lines, so this has to match the logged text character for character.
const std::string kBeamLine = "Impはビーム照射を行った！";

// The arena: the boss room, with the goal (8, 12) inside and rows below 16.
class GuardArena : public BossRoomFloor {
protected:
    /// The arena with the leader at the cell (and more letters where given).
    void BuildArena(GridPoint leaderAt, std::vector<std::string> rows = BossRoom())
    {
        BuildWithLeader(leaderAt, std::move(rows));
        // Returning true without pushing an action lets the turn go by. A test that needs the
        // leader to act installs its own handler after calling BuildArena.
        Control(Leader()).input = [](CActor&) { return true; }; // the leader waits
    }
    CActor& Spawn(std::int32_t kind, std::int32_t rank, GridPoint at)
    {
        IGameObj* made = map.SpawnActor(kind, kActorEnemy, rank, 1, at, 0);
        EXPECT_NE(made, nullptr);
        return *static_cast<CActor*>(made);
    }
    CActor& Boss(GridPoint at) { return Spawn(kGuardRobotGuard, 0, at); }
    /// A robot as the boss calls them: rank 6.
    CActor& Robot(GridPoint at) { return Spawn(kRobot, 6, at); }
    // The cast is unchecked, so the actor has to be one spawned with kGuardRobotGuard; the same
    // goes for Unit and kRobot.
    static BossGuard& Guard(CActor& boss) { return static_cast<BossGuard&>(*boss.GetBehaviour()); }
    static BossGuardPM& Unit(CActor& robot) { return static_cast<BossGuardPM&>(*robot.GetBehaviour()); }
    /// The boss fires one of its moves with no target, played to the end.
    void Fire(CActor& boss, CAttackMethod* move)
    {
        actions.PushAction(new CAttackAction(&boss, nullptr, move));
        EXPECT_GE(PlayQueue(), 0);
    }
    // Retired actors stay in the object list until DestroyRetired runs, so they are skipped here.
    // An actor at 0 HP that has not been retired still counts.
    std::int32_t Count(std::int32_t kind) const
    {
        std::int32_t count = 0;
        for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
            const auto* actor = static_cast<const CActor*>(object);
            count += actor->status.type == kind && !actor->IsRetired();
        }
        return count;
    }
    std::int32_t CountLines(const std::string& text) const
    {
        const std::vector<std::string> lines = Lines();
        return static_cast<std::int32_t>(std::count(lines.begin(), lines.end(), text));
    }
    bool Logged(const std::string& text) const { return CountLines(text) > 0; }
};

TEST_F(GuardArena, TheArmouredBossFiresAtItsFirstActionAndEveryFifthAfter)
{
    BuildArena({4, 9});
    CActor& boss = Boss({4, 3});
    BossGuard& guard = Guard(boss);
    EXPECT_EQ(boss.status.raceBits & RaceBit(RaceExtraBoss), RaceBit(RaceExtraBoss));
    ASSERT_EQ(guard.attacks.size(), 3u);
    EXPECT_EQ(typeid(*guard.attacks[0]), typeid(RocketPunch));
    EXPECT_EQ(typeid(*guard.attacks[1]), typeid(ChillyWave));
    EXPECT_EQ(typeid(*guard.attacks[2]), typeid(Hiboost));
    EXPECT_EQ(boss.motions[ChillyWave::kWaveRow].frameCount, 33);
    EXPECT_EQ(boss.motions[ChillyWave::kWaveRow].cells[18], 14);
    // Starting at step 5 is what makes the very first action a shot rather than a charging step.
    EXPECT_EQ(guard.step, 5);
    ASSERT_NE(guard.ArmorAura(), nullptr);
    // The first band: every row south of the boss, five cells wide.
    EXPECT_EQ(guard.targetCells.size(), 18u * 5u);

    // The counts are cumulative because the log is not cleared between turns. The first 1 is the
    // shot of turn 1, it stays 1 through turn 5, and the 2 at the end is the second shot on turn
    // 6, five actions after the first.
    std::vector<std::int32_t> beams;
    const std::int32_t start = turns.GetTurnNumber();
    for (std::int32_t turn = 1; turn <= 6; ++turn) {
        ASSERT_TRUE(RunToTurn(start + turn));
        beams.push_back(CountLines(kBeamLine));
    }
    EXPECT_EQ(beams, (std::vector<std::int32_t>{1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(Leader().status.hp, 1) << "the beam leaves 1 HP and never kills";
    EXPECT_TRUE(Logged("Impはエネルギーを充填している！"));
}

TEST_F(GuardArena, AtZeroHpTheArmouredBossPurgesItsArmourAndHeadsForTheGoal)
{
    BuildArena({4, 5});
    CActor& boss = Boss({4, 4});
    BossGuard& guard = Guard(boss);
    boss.SetHp(1);
    CActor& leader = Leader();
    bool struck = false;
    // The handler replaces the waiting leader. She refills her HP each time she is asked, so
    // nothing the boss does ends the test early, and the flag makes her strike just once, because
    // a second blow would disturb the full HP checked below.
    Control(leader).input = [&](CActor& self) {
        self.SetHp(999);
        if (!struck) {
            struck = true;
            actions.PushAction(new CAttackAction(&self, &boss, self.GetBehaviour()->GetAttack(0)));
        }
        return true;
    };
    const std::int32_t start = turns.GetTurnNumber();
    ASSERT_TRUE(RunToTurn(start + 1));

    // The blow took the last HP, yet the boss is neither dead nor retired: reaching zero while
    // armoured refills it and moves it to phase 1.
    EXPECT_EQ(boss.status.hp, boss.status.GetMaxHp());
    EXPECT_FALSE(boss.IsRetired());
    EXPECT_EQ(guard.phase, 1);
    EXPECT_TRUE(boss.conditions.IsActive(Float));
    // The flag matters as well as the condition, since the icy wave strips conditions that lack
    // it.
    EXPECT_TRUE(boss.conditions.slots[Float].flags & kConditionPermanent);
    EXPECT_EQ(guard.ArmorAura(), nullptr);
    EXPECT_TRUE(Logged("Impは、装甲をパージした！！"));
    EXPECT_TRUE(Logged("Impは、全身からいてつくはどうをはなった！"));
    EXPECT_EQ(Count(kRobot), 15);
    EXPECT_NE(guard.FieldAura(), nullptr);

    // Distance counted in king's moves, the larger of the two axis gaps. From (4, 4) it is max(4,
    // 8) = 8; a step south or diagonally south gives 7, while a step sideways leaves it at 8 and
    // would fail the check.
    auto distance = [&] { return std::max(std::abs(boss.cell.x - 8), std::abs(boss.cell.y - 12)); };
    const std::int32_t before = distance();
    ASSERT_TRUE(RunToTurn(start + 2));
    EXPECT_LT(distance(), before) << "its next action takes it toward (8, 12)";
}

TEST_F(GuardArena, RobotsAreToppedUpToFifteenOnlyWhenFiveOrFewerRemain)
{
    BuildArena({2, 2});
    CActor& boss = Boss({10, 3});
    // The two values sit on either side of the limit: with 5 robots the boss calls 10 more to
    // reach 15, with 6 it calls none and returns false.
    for (std::int32_t alive : {5, 6}) {
        SCOPED_TRACE(alive);
        // Count grows with each spawn, so the robots line up on separate cells from (3, 18)
        // eastward: (3, 18), (4, 18), (5, 18) and so on.
        while (Count(kRobot) < alive)
            Robot({3 + Count(kRobot), 18});
        const bool summoned = Guard(boss).SummonUnits();
        EXPECT_EQ(summoned, alive == 5);
        EXPECT_EQ(Count(kRobot), alive == 5 ? 15 : 6);
        for (IGameObj* object = objects.First(kGameObjActor); object;) {
            // The successor is fetched before the object is retired, so the walk does not depend
            // on the links of an object that has just been taken off the map.
            IGameObj* next = CGameObjManager::Next(object);
            if (static_cast<CActor*>(object)->status.type == kRobot)
                map.RetireObject(object);
            object = next;
        }
        // Clears out the retired robots so the second round starts from an empty arena.
        objects.DestroyRetired(nullptr);
    }
    CActor& robot = Robot({5, 18});
    EXPECT_EQ(robot.status.raceBits & (RaceBit(RaceGuard) | RaceBit(RaceBoss) | RaceBit(RaceExtraBoss)),
              RaceBit(RaceGuard) | RaceBit(RaceBoss))
        << "rank 6, yet no ExtraBoss";
    EXPECT_TRUE(robot.conditions.slots[Quick].flags & kConditionPermanent);
}

TEST_F(GuardArena, TheFieldDecidesWhichHitsAreHarmlessAndTheRestReachTheBossAtATenth)
{
    std::vector<std::string> rows = BossRoom();
    // Rows are indexed by y first and then x, so the partner stands at (6, 5), the reverse of the
    // order GridPoint uses.
    rows[5][6] = 'p';
    BuildArena({4, 5}, rows);
    CActor& boss = Boss({5, 6});
    BossGuard& guard = Guard(boss);
    CActor& partner = Actor('p');
    CActor& robot = Robot({10, 10});
    // High HP keeps the losses in the table far from zero, where the armoured boss would purge and
    // change phase.
    for (CActor* hit : {&boss, &robot}) {
        hit->status.maxHpBase = 999;
        hit->SetHp(999);
    }
    enum Source { Player, Partner, Enemy };
    struct Case {
        // One hit and its expected result. Phase 0 is the armoured boss, and a mode of -1 means
        // that no field is up. The taken value is what remains of lost after the field and the
        // reduction to a tenth.
        std::int32_t phase;
        std::int32_t mode;
        Source source;
        std::int32_t hitKind;
        std::int32_t lost;
        std::int32_t taken;
    };
    // A hit the field stops gives 0; one that passes is cut to a tenth, rounded to the nearest
    // with halves going up: 40 gives 4, 5 gives 1, 4 gives 0. So a 0 for a loss of 4 comes from
    // rounding, not from the field. In the last case the armour is still on and the 40 arrives
    // whole, with neither field nor tenth applied.
    const Case cases[] = {
        {1, 1, Player, 0, 40, 0},  {1, 1, Partner, 0, 40, 0}, {1, 1, Enemy, 0, 40, 4},  {1, 1, Player, 2, 40, 4},
        {1, 1, Player, 2, 4, 0},   {1, 0, Player, 0, 40, 4},  {1, 0, Partner, 0, 40, 0}, {1, 0, Player, 2, 40, 0},
        {1, 0, Player, 5, 40, 0},  {1, 0, Enemy, 7, 40, 0},   {1, 2, Player, 0, 40, 0},  {1, 2, Partner, 0, 40, 4},
        {1, 2, Player, 7, 40, 0},  {2, -1, Player, 0, 40, 4}, {2, -1, Player, 0, 5, 1},  {2, -1, Player, 0, 4, 0},
        {0, 1, Player, 0, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " mode " << c.mode << " source " << c.source
                                        << " kind " << c.hitKind << " lost " << c.lost);
        // Both are set again for each case because the previous hit has already dropped the field
        // to -1.
        guard.phase = static_cast<std::uint8_t>(c.phase);
        guard.fieldMode = static_cast<std::int8_t>(c.mode);
        DamageRequest request;
        request.source = c.source == Player ? &Leader() : c.source == Partner ? &partner : &robot;
        request.target = &boss;
        request.hitKind = c.hitKind;
        request.damageKind = 0;
        request.stat = 1;
        request.lost = c.lost;
        DamageResult result;
        result.hit = 1;
        boss.ReceiveHit(result, request);
        EXPECT_EQ(result.lost, c.taken);
        // Plays out whatever the hit queued, so that nothing is left over for the next case.
        EXPECT_GE(PlayQueue(), 0);
        EXPECT_EQ(guard.fieldMode, c.phase == 0 ? c.mode : -1) << "the first hit collapses the field";
    }

    // A charged robot filters by its own field (no tenth); the hit drops it for two actions.
    BossGuardPM& unit = Unit(robot);
    // For a robot, the field works at charge 2. A hit sets the charge to 0 and each Move builds it
    // up again.
    unit.fieldMode = 1;
    unit.charge = 2;
    auto strike = [&](std::int32_t lost) {
        DamageRequest request;
        request.source = &Leader();
        request.target = &robot;
        request.hitKind = 0;
        request.damageKind = 0;
        request.stat = 1;
        request.lost = lost;
        DamageResult result;
        result.hit = 1;
        robot.ReceiveHit(result, request);
        EXPECT_GE(PlayQueue(), 0);
        return result.lost;
    };
    EXPECT_EQ(strike(40), 0);
    EXPECT_EQ(unit.charge, 0);
    EXPECT_EQ(strike(40), 40) << "the field is down";
    unit.Move();
    EXPECT_EQ(strike(40), 40) << "one action is not enough";
    unit.Move();
    // The charge is back at 2 although a strike landed between the two moves, so hits on a robot
    // whose field is down do not restart the count.
    EXPECT_EQ(unit.charge, 2);
    EXPECT_EQ(strike(40), 0);
}

TEST_F(GuardArena, TheBeamLeavesOneHpWhateverGuardsTheTargetAndPassesOverTheFallen)
{
    BuildArena({4, 9});
    CActor& boss = Boss({4, 3});
    CActor& leader = Leader();
    leader.SetHp(50);
    // The robots, the leader and the second boss stand in columns 3 to 6, inside the five-wide
    // band under a boss at column 4. Whoever is spared is therefore spared by a rule and not by
    // standing outside the beam.
    CActor& still = Robot({5, 11});
    still.conditions.SetCondition(Invincible, -1);
    ASSERT_TRUE(still.conditions.IsActive(Invincible));
    still.SetHp(30);
    CActor& fallen = Robot({3, 12});
    fallen.SetHp(0);
    CActor& other = Boss({6, 14});
    const std::int32_t otherHp = other.status.hp;
    BossGuard& guard = Guard(boss);
    // Direction 4 is south. The cells are marked explicitly because Fire passes no target and the
    // move strikes what stands on the marked cells.
    guard.Laser()->MarkCells(guard.targetCells, boss, 4, 2);
    // Drops lines logged during setup, so the checks below see just this shot.
    log.lines.clear();

    Fire(boss, guard.Laser());
    EXPECT_EQ(leader.status.hp, 1);
    EXPECT_EQ(still.status.hp, 1);
    EXPECT_EQ(fallen.status.hp, 0);
    EXPECT_EQ(other.status.hp, otherHp) << "a guard boss is never its own target";
    EXPECT_TRUE(Logged("Heroは49のダメージをうけた"));
    // The damage is the HP above 1: 50 gives 49. For the fallen robot the same sum would be 0 - 1
    // = -1, so this line would show up if actors at 0 HP were not skipped.
    EXPECT_EQ(CountLines("Impは-1のダメージをうけた"), 0);

    // On 1 HP the beam takes nothing and says so.
    Fire(boss, guard.Laser());
    EXPECT_EQ(leader.status.hp, 1);
    EXPECT_TRUE(Logged("Heroは0のダメージをうけた"));
}

TEST_F(GuardArena, TheMachineGunTakesHalfTheHpRoundedUpButNothingFromTheInvincible)
{
    BuildArena({4, 9});
    CActor& boss = Boss({4, 3});
    BossGuard& guard = Guard(boss);
    ASSERT_TRUE(guard.Gun()->MarkCells(guard.targetCells, boss, 0, 0));
    // A checkerboard: half of each 18-cell row of the room.
    EXPECT_EQ(guard.targetCells.size(), 20u * 9u);
    // One coin flip picks the board: a false flip starts the even rows one cell in.
    const CRoom& room = *map.GetRoom(0);
    // The generator is seeded twice with the same value: once to read the coin flip in advance,
    // then again so MarkCells draws that same flip. This holds as long as the flip is the first
    // number MarkCells draws.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        game.GetRandom().Seed(seed);
        const bool flippedFalse = !game.GetRandom().NextBool();
        game.GetRandom().Seed(seed);
        ASSERT_TRUE(guard.Gun()->MarkCells(guard.targetCells, boss, 0, 0));
        const CCell* first = guard.targetCells.front();
        const bool evenFirstRow = (room.Y0 & 1) == 0;
        EXPECT_EQ(first->Y, room.Y0);
        // With an even first row, a false flip starts at X0 + 1 and a true flip at X0; with an odd
        // first row it is the other way round. It also relies on the cells being listed row by row
        // from the top left.
        EXPECT_EQ(first->X, room.X0 + (evenFirstRow == flippedFalse ? 1 : 0)) << "seed " << seed;
    }

    CActor& leader = Leader();
    leader.SetHp(7);
    CActor& still = Robot({6, 9});
    still.conditions.SetCondition(Invincible, -1);
    const std::int32_t stillHp = still.status.hp;
    // The order matters: the damage is worked out afresh for each target, so fixedDamage
    // afterwards belongs to the last one, the invincible robot. It is computed even though that
    // robot then loses nothing.
    guard.targetCells = {map.GetCell(4, 9), map.GetCell(6, 9)};
    Fire(boss, guard.Gun());
    EXPECT_EQ(guard.Gun()->fixedDamage, (stillHp + 1) / 2);
    // Half of 7 rounded up is (7 + 1) / 2 = 4, which leaves 3.
    EXPECT_EQ(leader.status.hp, 3);
    EXPECT_EQ(still.status.hp, stillHp);
}

TEST_F(GuardArena, BombsFallInBlocksDestroyTheirItemsButStairsAndKillRobotsNeverTheBoss)
{
    std::vector<std::string> rows = BossRoom();
    // Row index first, then column: the items lie at (11, 9) and (3, 3), and the stairs at (9,
    // 11).
    rows[9][11] = 'i';
    rows[11][9] = 's';
    rows[3][3] = 'i';
    BuildArena({2, 20}, rows);
    CActor& boss = Boss({11, 11});
    BossGuard& guard = Guard(boss);
    // The number of blocks is rolled on each marking, so the limits are checked on several rolls.
    // Nine cells make a block: a centre and its eight neighbours.
    for (std::int32_t roll = 0; roll < 5; ++roll) {
        ASSERT_TRUE(guard.Bomb()->MarkCells(guard.targetCells, boss, 0, 0));
        ASSERT_EQ(guard.targetCells.size() % 9, 0u);
        const std::size_t blocks = guard.targetCells.size() / 9;
        EXPECT_GE(blocks, 10u);
        EXPECT_LE(blocks, 50u);
    }

    CActor& robot = Robot({10, 10});
    const std::int32_t bossHp = boss.status.hp;
    // Two overlapping blocks, centred on (10, 10) and (11, 10).
    guard.targetCells.clear();
    // The centre has to come first in each group of nine, because the bomb takes its centres from
    // the list by position. Together the blocks cover columns 9 to 12 and rows 9 to 11: the robot,
    // the boss, the stairs and one item lie within them, the item at (3, 3) outside.
    for (GridPoint centre : {GridPoint{10, 10}, GridPoint{11, 10}}) {
        CCell* cell = map.GetCell(centre.x, centre.y);
        guard.targetCells.push_back(cell);
        for (CCell* around : cell->Neighbours)
            guard.targetCells.push_back(around);
    }
    Fire(boss, guard.Bomb());
    // The shared cells are listed twice, but overlapping blocks still count as two separate bombs.
    EXPECT_EQ(guard.Bomb()->centres, (std::vector<GridPoint>{{10, 10}, {11, 10}}));
    EXPECT_EQ(robot.status.hp, 0);
    EXPECT_EQ(boss.status.hp, bossHp);
    EXPECT_EQ(map.GetCell(11, 9)->Occupant(kGameObjItem), nullptr) << "an item on a block is destroyed";
    EXPECT_NE(map.GetCell(9, 11)->Occupant(kGameObjItem), nullptr) << "stairs stay";
    EXPECT_NE(map.GetCell(3, 3)->Occupant(kGameObjItem), nullptr) << "items elsewhere stay";
}

TEST_F(GuardArena, TheWaveStripsPassingConditionsButKeepsFloatAndWhatIsHeldForGood)
{
    BuildArena({4, 9});
    CActor& boss = Boss({4, 3});
    CActor& leader = Leader();
    leader.conditions.SetCondition(Sleep, 5);
    leader.conditions.SetCondition(Confusion, 5);
    // Float gets no permanent flag, so it can survive only by being exempt as a kind, while Strong
    // below survives through its flag.
    leader.conditions.SetCondition(Float, 5);
    leader.conditions.SetCondition(Strong, 5);
    leader.conditions.slots[Strong].flags |= kConditionPermanent;
    CActor& robot = Robot({8, 8});
    robot.conditions.SetCondition(Sleep, 5);
    ASSERT_TRUE(robot.conditions.IsActive(Sleep));
    CActor& fallen = Robot({9, 8});
    fallen.conditions.SetCondition(Sleep, 5);
    // The robot falls asleep first and is then set to 0 HP; keeping its Sleep shows that the wave
    // passes over the fallen.
    fallen.SetHp(0);
    CActor& other = Boss({12, 8});
    other.conditions.SetCondition(Strong, 5);
    ASSERT_TRUE(other.conditions.IsActive(Strong));
    // Without this check a condition that failed to take hold would make the expectations after
    // the wave pass for the wrong reason.
    ASSERT_TRUE(leader.conditions.IsActive(Sleep) && leader.conditions.IsActive(Float));

    Fire(boss, Guard(boss).GetAttack(1));
    EXPECT_FALSE(leader.conditions.IsActive(Sleep));
    EXPECT_FALSE(leader.conditions.IsActive(Confusion));
    EXPECT_TRUE(leader.conditions.IsActive(Float));
    EXPECT_TRUE(leader.conditions.IsActive(Strong));
    EXPECT_FALSE(robot.conditions.IsActive(Sleep));
    EXPECT_TRUE(robot.conditions.IsActive(Quick)) << "the robots' Quick is held for good";
    EXPECT_TRUE(fallen.conditions.IsActive(Sleep));
    EXPECT_TRUE(other.conditions.IsActive(Strong)) << "a guard boss is left alone";
}

// The parameter says whether the camera covers the scene. The fist has to strike and log alike in
// both cases.
class GuardPunch : public GuardArena, public ::testing::WithParamInterface<bool> {};

TEST_P(GuardPunch, TheFistFliesDownTheLineAndStrikesLikeAMeleeHit)
{
    BuildArena({4, 9});
    if (!GetParam())
        camera.rect = {9000, 9000, 9100, 9100};
    CActor& boss = Boss({4, 3});
    CActor& leader = Leader();
    Guard(boss).phase = 1;
    ASSERT_TRUE(CAttackMethod::IsInRange(&boss, &leader, *Guard(boss).GetAttack(0)));
    actions.PushAction(new CAttackAction(&boss, &leader, Guard(boss).GetAttack(0)));
    EXPECT_GE(PlayQueue(), 0);
    EXPECT_EQ(boss.GetFacing(), 4);
    EXPECT_LT(leader.status.hp, 999);
    EXPECT_TRUE(Logged("Impは、ロケットパンチを放った！"));
    // The damage is not fixed by the test, so the expected line is built from the HP the leader
    // lost out of her 999: if she is left with 950, it has to say 49.
    EXPECT_TRUE(Logged("ImpはHeroに" + std::to_string(999 - leader.status.hp) + "のダメージをあたえた。"));
}

INSTANTIATE_TEST_SUITE_P(SeenAndUnseen, GuardPunch, ::testing::Bool());

class GuardDash : public GuardArena, public ::testing::WithParamInterface<bool> {};

// The parameter says whether the leader stands on the goal. If she does, the boss takes her cell
// and she is moved; otherwise the goal is free.
TEST_P(GuardDash, TheDashJumpsWallsAndTakesTheGoalMovingItsHolderToTheNearestFreeCell)
{
    const bool held = GetParam();
    std::vector<std::string> rows = BossRoom();
    // Walls at (8, 9) to (8, 11) fill the straight line between the boss at (8, 8) and the goal at
    // (8, 12), so walking cannot bring it there.
    for (std::int32_t y = 9; y <= 11; ++y)
        rows[static_cast<std::size_t>(y)][8] = '#';
    rows[12][7] = rows[12][9] = '#'; // the leader on the goal cannot be blown aside
    BuildArena(held ? GridPoint{8, 12} : GridPoint{2, 20}, rows);
    CActor& boss = Boss({8, 8});
    // Six robots are one more than the top-up limit, so the boss has no reason to spend its action
    // on calling more.
    while (Count(kRobot) < 6)
        Robot({2 + Count(kRobot), 2});
    BossGuard& guard = Guard(boss);
    guard.phase = 1;
    guard.step = 10;
    const std::int32_t hp = Leader().status.hp;
    EXPECT_EQ(guard.CanAttackNow(), 1) << "the way south is walled";
    EXPECT_TRUE(guard.Attack());
    EXPECT_GE(PlayQueue(), 0);
    EXPECT_TRUE(Logged("Impのハイブースト移動！！"));
    EXPECT_EQ(guard.phase, 2);
    EXPECT_TRUE(boss.conditions.IsActive(Invincible));
    EXPECT_TRUE(boss.conditions.slots[Invincible].flags & kConditionByFloors);
    EXPECT_EQ(boss.GetFacing(), 3);
    EXPECT_EQ(boss.cell, (GridPoint{8, 12}));
    EXPECT_EQ(map.GetCell(8, 12)->Occupant(kGameObjActor), &boss);
    // The old cell has to be released as well as the new one taken, or the boss would occupy two
    // cells at once.
    EXPECT_EQ(map.GetCell(8, 8)->Occupant(kGameObjActor), nullptr);
    if (held) {
        // The nearest free cell: straight below the goal, the cells above being walls.
        EXPECT_EQ(Leader().cell, (GridPoint{8, 13}));
        EXPECT_EQ(map.GetCell(8, 13)->Occupant(kGameObjActor), &Leader());
        // The cell and the drawn position are stored separately, so moving her has to update both.
        EXPECT_EQ(Leader().position, Leader().CellToPosition({8, 13})) << "drawn where she stands";
        EXPECT_EQ(Leader().status.hp, hp) << "moved aside, not blown into the walls";
    }
}

INSTANTIATE_TEST_SUITE_P(FreeAndHeld, GuardDash, ::testing::Bool());

// The goal itself lies in a wall row; below it the floor goes on, or walls reach the edge.
struct GoalInWall {
    // Row 12, which holds the goal, and the rows down to this one are filled with wall.
    std::int32_t lastWallRow;
    // From (9, 11) the line to the goal runs diagonally down and left. With wall in row 12 alone,
    // the boss passes over (8, 12) and lands on the next cell, (7, 13). With wall down to row 20
    // there is no floor on that line and it stays at (9, 11).
    GridPoint landing;
};

class GuardDashInWall : public GuardArena, public ::testing::WithParamInterface<GoalInWall> {};

TEST_P(GuardDashInWall, TheDashNeverLandsInAWallOnTheGoalLine)
{
    std::vector<std::string> rows = BossRoom();
    // Keeps the outer H columns and the full width of 20, so just the inside of the row changes.
    for (std::int32_t y = 12; y <= GetParam().lastWallRow; ++y)
        rows[static_cast<std::size_t>(y)] = "H" + std::string(18, '#') + "H";
    BuildArena({2, 2}, rows);
    CActor& boss = Boss({9, 11});
    BossGuard& guard = Guard(boss);
    guard.phase = 1;
    guard.step = 10;
    EXPECT_TRUE(guard.Attack());
    EXPECT_GE(PlayQueue(), 0);
    EXPECT_EQ(boss.cell, GetParam().landing);
    EXPECT_TRUE(boss.CanStandOn(static_cast<std::int32_t>(map.GetCell(boss.cell.x, boss.cell.y)->GetTerrainClass())));
    EXPECT_EQ(guard.phase, 1) << "the goal was never reached";
}

INSTANTIATE_TEST_SUITE_P(FloorBeyondAndWallsToTheEdge, GuardDashInWall,
                         ::testing::Values(GoalInWall{12, {7, 13}}, GoalInWall{20, {9, 11}}));

class GuardGoalBeam : public GuardArena, public ::testing::WithParamInterface<std::int32_t> {};

// The rows 16 and 17 lie on both sides of the limit. At 16 the beam points east (2) and starts at
// (9, 12); at 17 it points south-east (3) and starts at (9, 13).
TEST_P(GuardGoalBeam, AtTheGoalTheBeamPointsSouthEastOnlyWhenTheLeaderStandsBelowRow16)
{
    const std::int32_t row = GetParam();
    BuildArena({3, row});
    CActor& boss = Boss({8, 12});
    while (Count(kRobot) < 6)
        Robot({2 + Count(kRobot), 2});
    BossGuard& guard = Guard(boss);
    guard.phase = 2;
    guard.step = 0;
    EXPECT_FALSE(guard.Attack()) << "a charging step queues nothing";
    EXPECT_EQ(guard.beamDirection, row > 16 ? 3 : 2);
    ASSERT_FALSE(guard.targetCells.empty());
    EXPECT_EQ(guard.targetCells.front(), row > 16 ? map.GetCell(9, 13) : map.GetCell(9, 12));
    // The beam is fired on the fourth step; a warp ends the cycle on the tenth.
    for (std::int32_t step = 2; step <= 10; ++step)
        guard.Attack();
    EXPECT_EQ(guard.phase, 1);
    EXPECT_EQ(guard.step, 0);
    EXPECT_FALSE(boss.conditions.IsActive(Invincible));
}

INSTANTIATE_TEST_SUITE_P(Rows, GuardGoalBeam, ::testing::Values(16, 17));

TEST_F(GuardArena, AGoalPhaseSaveRestoresPhaseStepBeamAndMarksWithoutTheArmour)
{
    BuildArena({2, 20});
    CActor& boss = Boss({8, 12});
    BossGuard& guard = Guard(boss);
    guard.phase = 2;
    guard.step = 5;
    guard.beamDirection = 3;
    guard.fieldMode = 1;
    guard.ShowFieldAura();
    ASSERT_TRUE(guard.Bomb()->MarkCells(guard.targetCells, boss, 0, 0));
    // The marks, and below them the robot's rolled field mode, are copied out before the reload,
    // since the loaded boss and robot are looked up afresh and compared with these values.
    const std::vector<GridPoint> marks = Points(guard.targetCells);
    CActor& robot = Robot({3, 3});
    Unit(robot).charge = 1;
    const std::int32_t robotMode = Unit(robot).fieldMode;

    bool read = false;
    const std::vector<std::uint8_t> first = SaveAndReload(read);
    ASSERT_TRUE(read);
    CActor* loaded = Find(kGuardRobotGuard);
    ASSERT_NE(loaded, nullptr);
    BossGuard& back = Guard(*loaded);
    EXPECT_EQ(back.phase, 2);
    EXPECT_EQ(back.step, 5);
    EXPECT_EQ(back.beamDirection, 3);
    EXPECT_EQ(back.fieldMode, 1);
    EXPECT_EQ(Points(back.targetCells), marks);
    EXPECT_EQ(back.ArmorAura(), nullptr);
    ASSERT_NE(back.FieldAura(), nullptr);
    // The aura's effect id is 333 plus the field mode, so mode 1 shows 334.
    EXPECT_EQ(back.FieldAura()->GetEffectId(), 334);
    CActor* loadedRobot = Find(kRobot);
    ASSERT_NE(loadedRobot, nullptr);
    EXPECT_EQ(Unit(*loadedRobot).charge, 1);
    EXPECT_EQ(Unit(*loadedRobot).fieldMode, robotMode);

    Serializer again;
    objects.Save(again);
    // Saving the reloaded objects has to give the same bytes, which also catches saved values that
    // the checks above do not name.
    EXPECT_EQ(again.Bytes, first);
}

TEST_F(GuardArena, DamagedRecordsLoadHarmlessly)
{
    BuildArena({2, 20});
    CActor& boss = Boss({4, 3});
    BossGuard& guard = Guard(boss);
    // With no marked cells the record ends in a count of zero, so the tail has a known length:
    // four single bytes and a four-byte count make the 8 cut off below.
    guard.targetCells.clear();
    Serializer base;
    guard.Save(base);
    std::vector<std::uint8_t> head = base.Bytes;
    head.resize(head.size() - 8); // phase, step, mode, beam and an empty count

    // Builds a record from the intact head and a chosen tail, then loads it into the same boss.
    // The fields go in the order phase, step, mode, beam, count and cell indices; the result tells
    // whether the reader ran into a failure.
    auto load = [&](std::uint8_t mode, std::uint8_t beam, std::uint32_t count, std::vector<std::int32_t> indices) {
        Serializer tail;
        tail.Bytes = head;
        tail.WriteByte(1);
        tail.WriteByte(3);
        tail.WriteByte(mode);
        tail.WriteByte(beam);
        tail.WriteDword(count);
        for (std::int32_t index : indices)
            tail.WriteDword(static_cast<std::uint32_t>(index));
        Deserializer in = test::RecordReader(tail.Bytes);
        guard.Load(in);
        return !in.Failed();
    };
    const std::int32_t width = map.GetWidth();
    // A cell index is y * width + x, so 12 * width + 8 is (8, 12), while -5 lies off the map and
    // is dropped. Mode 7 is replaced by a value from 0 to 2 and beam 9 by 4, and the load still
    // succeeds.
    EXPECT_TRUE(load(7, 9, 2, {-5, 12 * width + 8}));
    EXPECT_GE(guard.fieldMode, 0);
    EXPECT_LE(guard.fieldMode, 2);
    EXPECT_EQ(guard.beamDirection, 4);
    EXPECT_EQ(Points(guard.targetCells), (std::vector<GridPoint>{{8, 12}}));

    // Read as a signed number this count is negative and is treated as no cells, without failing
    // the load. A positive count larger than the map's number of cells fails it, and so even one
    // more than width * height is refused below.
    EXPECT_TRUE(load(1, 2, 0x80000000u, {}));
    EXPECT_TRUE(guard.targetCells.empty());
    EXPECT_FALSE(load(1, 2, 0x7FFFFFFFu, {0, 1}));
    EXPECT_TRUE(guard.targetCells.empty());
    EXPECT_FALSE(load(1, 2, static_cast<std::uint32_t>(width * map.GetHeight() + 1), {}));

    // A robot's field mode beyond the three is rolled again.
    CActor& robot = Robot({3, 3});
    Serializer robotBase;
    Unit(robot).Save(robotBase);
    std::vector<std::uint8_t> bytes = robotBase.Bytes;
    // A robot's record ends with the field mode and then the charge. The 7 leads to a new roll and
    // the 9 comes back as 2.
    bytes[bytes.size() - 2] = 7;
    bytes[bytes.size() - 1] = 9;
    Deserializer in = test::RecordReader(bytes);
    Unit(robot).Load(in);
    EXPECT_GE(Unit(robot).fieldMode, 0);
    EXPECT_LE(Unit(robot).fieldMode, 2);
    EXPECT_EQ(Unit(robot).charge, 2);
    ASSERT_NE(Unit(robot).FieldAura(), nullptr);
    EXPECT_EQ(Unit(robot).FieldAura()->GetEffectId(), 333 + Unit(robot).fieldMode);
}

TEST_F(GuardArena, MarkersAndAurasHoldTheirBankEntriesOnlyWhileTheBossAndRobotsLive)
{
    BuildArena({4, 9});
    Kavra::CTexCacheContainer* bank = objects.GetBank(CGameObjManager::kEffectBank);
    ASSERT_NE(bank, nullptr);
    // Taken before the boss and robot are spawned, so that the final comparison shows whether they
    // gave back every entry they took.
    const std::int32_t before = bank->GetCount();
    CActor& boss = Boss({4, 3});
    CActor& robot = Robot({10, 10});
    EXPECT_GE(bank->GetCount(), before + 3) << "markers, armour, the robot's field";

    // The markers go on the marked cells in view, one per distinct cell.
    BossGuard& guard = Guard(boss);
    camera.rect = {0, 0, 1000, 700};
    guard.Update(1.0f / 60);
    EXPECT_EQ(guard.MarkersShown(), 5 * 3) << "rows 4-6 of the band are in view";

    map.RetireObject(&boss);
    map.RetireObject(&robot);
    // The entries are released once the retired actors are destroyed, so the count is compared
    // after this call.
    objects.DestroyRetired(nullptr);
    EXPECT_EQ(bank->GetCount(), before);
}

} // namespace
