// Suwako's three partner cards and the rain they share with the boss Suwako: the cells the rain
// may strike, how many it picks, when its shots land, whom the rain, the curse and the winter
// sleep reach.

#include "game/actions/items/CardFloor.h"

#include "dungeon/map/CCell.h"
#include "game/commands/CCommandController.h"
#include "items/cards/AlwaysTorpor.h"
#include "items/cards/Mishaguchi.h"
#include "items/cards/RainStrike.h"
#include "items/cards/WillNotGiveInToRain.h"

#include <set>

namespace {

// The actor type that makes a partner count as Suwako for these cards.
constexpr std::int32_t kSuwako = 58;
constexpr std::int32_t kAlwaysTorpor = 27, kRain = 28, kMishaguchi = 29;
// The orb that strengthens a card is numbered from this base plus the card's kind, so the rain,
// kind 28, has orb 180. The spell booster is a separate orb, not tied to one card.
constexpr std::int32_t kSuwakoCardsCardOrbBase = 152, kSuwakoCardsSpellBooster = 123;
constexpr std::uint32_t kExtraBoss = 1u << 19;

// Fixture for the three cards. It turns a partner into Suwako, equips amulets with chosen orbs,
// and can play a card object outside the inventory so that its members can be read afterwards.
class SuwakoCardsTest : public CardFloor {
protected:
    /// The partner on the floor becomes Suwako.
    CActor& Suwako(std::size_t index = 0)
    {
        // The type is changed in place and nothing else, so attack, hit points and name stay those
        // of the partner until a test sets them.
        CActor& suwako = Actor('p', index);
        suwako.status.type = kSuwako;
        return suwako;
    }
    /// An amulet with the orbs, equipped by the actor.
    void Wear(CActor& actor, std::vector<std::int16_t> orbs)
    {
        IItemImpl* amulet = Make(Amulet, 0, std::move(orbs));
        // The amulet has to be carried before it is equipped, and the inventory must hand back
        // this very item, since that pointer is what gets equipped.
        ASSERT_EQ(actor.PutInInventory(amulet), amulet);
        actor.EquipAmulet(amulet);
    }
    /// The user uses the card (made here) and its list plays out; the lines it logged.
    std::vector<std::string> UseAndPlay(CCardImpl& card, std::int32_t kind, CActor& user)
    {
        // The card comes from the test and not from the registry, so it has to be given its kind
        // and category before it can be used.
        EXPECT_TRUE(card.Init(kind, Card));
        const std::size_t before = rig->log.lines.size();
        CCommandController commands(CCommandController::New);
        card.Use(&commands, &user, nullptr, 0.0f);
        // The command list and the floor's objects advance together, because effects live among
        // the objects. The limit of 1000 frames turns a list that never finishes into a failure
        // and not a hang.
        for (std::int32_t frame = 0; frame < 1000 && !commands.IsFinished(); ++frame) {
            commands.Update(TurnRig::kDt);
            rig->objects.UpdateAll(TurnRig::kDt);
        }
        EXPECT_TRUE(commands.IsFinished());
        std::vector<std::string> texts;
        for (std::size_t i = before; i < rig->log.lines.size(); ++i)
            texts.push_back(rig->log.lines[i].text);
        return texts;
    }
    static std::int16_t CardOrb(std::int32_t kind) { return static_cast<std::int16_t>(kSuwakoCardsCardOrbBase + kind); }
    static GridPoint At(const CCell* cell) { return {cell->X, cell->Y}; }
    /// The damage lines of the striker on each target name.
    static std::multiset<std::string> DamageTargets(const std::vector<std::string>& lines,
                                                    const std::string& striker)
    {
        // A damage line reads striker, は, target, に, amount. For the striker Suwako, a line that
        // begins SuwakoはOtherに yields Other. The multiset keeps repeats, so a target struck twice
        // shows up twice.
        std::multiset<std::string> targets;
        const std::string head = striker + "は";
        for (const std::string& line : lines) {
            const std::size_t to = line.find("に");
            if (line.rfind(head, 0) == 0 && to != std::string::npos && line.find("のダメージをあたえた。") != std::string::npos)
                targets.insert(line.substr(head.size(), to - head.size()));
        }
        return targets;
    }
};

TEST_F(SuwakoCardsTest, TheDiamondKeepsToTheGridRowByRowAndHoldsTheCentre)
{
    Build({"HHHHHHHHH", "H@......H", "H.......H", "H.......H", "H.......H", "H.......H", "HHHHHHHHH"});
    std::vector<CCell*> corner;
    // Seen from the corner, the diamond of radius 3 keeps only cells with x + y of at most 3,
    // which is 4 + 3 + 2 + 1 = 10. Cell (0,0) is wall, so walls are collected as well.
    Rain::CollectCellsInDiamond(corner, rig->map, {0, 0}, 3);
    const std::vector<GridPoint> expected{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1},
                                          {2, 1}, {0, 2}, {1, 2}, {0, 3}};
    ASSERT_EQ(corner.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(At(corner[i]), expected[i]) << i;

    std::vector<CCell*> middle;
    Rain::CollectCellsInDiamond(middle, rig->map, {4, 3}, 3);
    // In the middle nothing is cut off: the rows hold 1, 3, 5, 7, 5, 3 and 1 cells, 25 in all,
    // from the tip at the top to the tip at the bottom.
    EXPECT_EQ(middle.size(), 25u);
    EXPECT_EQ(At(middle.front()), (GridPoint{4, 0}));
    EXPECT_EQ(At(middle.back()), (GridPoint{4, 6}));
}

TEST_F(SuwakoCardsTest, AtMostTwentyDistinctCellsArePickedAndTheListIsAppendedTo)
{
    Build({"HHHHHHHHH", "H@......H", "H.......H", "H.......H", "H.......H", "H.......H", "HHHHHHHHH"});
    // The two centres lie on either side of the limit: the first offers 25 cells, of which 20 are
    // picked, and the corner offers 10, which are all picked.
    for (const GridPoint centre : {GridPoint{4, 3}, GridPoint{0, 0}}) {
        std::vector<CCell*> cells;
        Rain::CollectCellsInDiamond(cells, rig->map, centre, 3);
        const std::set<CCell*> diamond(cells.begin(), cells.end());
        // The entry already in the list lies outside both diamonds and has a time of its own, so
        // it can be told from the new ones and must stay in front.
        std::vector<RainStrike> picked{{rig->map.GetCell(8, 6), 5.0f}};
        Rain::PickRandomCells(picked, cells, rig->map);
        ASSERT_EQ(picked.size(), 1 + std::min<std::size_t>(diamond.size(), 20));
        EXPECT_EQ(picked[0].hitTime, 5.0f) << "the list is not cleared";
        std::set<CCell*> seen;
        for (std::size_t i = 1; i < picked.size(); ++i) {
            EXPECT_TRUE(diamond.count(picked[i].cell));
            EXPECT_TRUE(seen.insert(picked[i].cell).second);
            // Picked cells carry no landing time yet; that is filled in later, when the drops are
            // queued.
            EXPECT_EQ(picked[i].hitTime, 0.0f);
        }
    }
}

TEST_F(SuwakoCardsTest, TheRainEndsAfterItsLengthAndNotesLandingsOnlyWhereActorsStand)
{
    Build({"HHHHHHH", "H@.e..H", "H.....H", "HHHHHHH"});
    CActor& leader = Actor('@');
    // The second and third cells hold the enemy and the leader, the first and last are empty.
    // Mixing them shows that an empty cell still takes its place in the order.
    std::vector<RainStrike> strikes{{rig->map.GetCell(2, 1), 0}, {rig->map.GetCell(3, 1), 0},
                                    {rig->map.GetCell(1, 1), 0}, {rig->map.GetCell(4, 2), 0}};
    CCommandController commands(CCommandController::New);
    EXPECT_FLOAT_EQ(Rain::QueueRainDropEffects(commands, leader, leader.position, strikes, 1.5f), 1.5f + 2.0666667f);
    EXPECT_EQ(strikes[0].hitTime, 0.0f);
    // The landing time is the start, plus a thirtieth of a second for each earlier strike, plus
    // 1.4 for the fall. For index 1 that is 1.5 + 0.0333 + 1.4, about 2.933. The time is written
    // back into the strike.
    EXPECT_FLOAT_EQ(strikes[1].hitTime, 1.5f + 1.0f / 30 + 1.4f);
    EXPECT_FLOAT_EQ(strikes[2].hitTime, 1.5f + 2.0f / 30 + 1.4f);
    EXPECT_EQ(strikes[3].hitTime, 0.0f);
}

TEST_F(SuwakoCardsTest, TheRainHitsEveryoneOnAPickedCellOnceSuwakoTheLeaderAndTheOtherPartnerToo)
{
    // Three rows: the seventeen cells around Suwako are all picked.
    Build({"HHHHHHHHH", "H.@pep..H", "HHHHHHHHH"});
    CActor& leader = Actor('@');
    CActor& suwako = Suwako();
    // Names are how damage lines are matched to their targets, so the two partners need different
    // ones.
    suwako.status.SetName("Suwako");
    CActor& other = Actor('p', 1);
    other.status.SetName("Other");
    CActor& enemy = Actor('e');
    const std::vector<CActor*> everyone{&leader, &suwako, &other, &enemy};
    for (CActor* actor : everyone) {
        // The maximum is raised first so that 200 hit points fit under it. With that much everyone
        // survives, and the loss can be read as 200 minus what is left.
        actor->SetMaxHpBonus(200);
        actor->SetHp(200);
    }
    // The registry has to build this class for the rain's kind, since the test itself goes on with
    // an object of its own.
    ASSERT_NE(dynamic_cast<WillNotGiveInToRain*>(registry->CreateItem(Card, kRain)), nullptr);
    WillNotGiveInToRain rain;
    const std::vector<std::string> lines = UseAndPlay(rain, kRain, leader);
    EXPECT_EQ(rain.strikeCells.size(), 17u);
    EXPECT_EQ(rain.rainLevel, 1);
    std::multiset<std::string> names;
    std::int32_t lost = 0;
    for (CActor* actor : everyone) {
        names.insert(actor->GetName());
        EXPECT_LT(actor->status.hp, 200) << actor->GetName();
        lost += 200 - actor->status.hp;
    }
    EXPECT_EQ(DamageTargets(lines, suwako.GetName()), names) << "each of them once";
    // The logged average is the total loss divided by the four who were hit, with the fraction
    // dropped by the integer division.
    EXPECT_TRUE(Has(lines, "平均" + std::to_string(lost / 4) + "のダメージをあたえた。"));
}

TEST_F(SuwakoCardsTest, TheRainsPowerGrowsWithTheOrbAndTheSpellBooster)
{
    const struct {
        bool cardOrb, booster;
        std::int32_t power;
    } cases[] = {{false, false, 23}, {false, true, 35}, {true, false, 43}, {true, true, 65}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.power);
        TearDown();
        SetUp();
        Build({"HHHHHHHHH", "H@p.....H", "HHHHHHHHH"});
        CActor& leader = Actor('@');
        CActor& suwako = Suwako();
        suwako.status.baseAttack = 30;
        std::vector<std::int16_t> orbs;
        if (c.cardOrb)
            orbs.push_back(CardOrb(kRain));
        if (c.booster)
            orbs.push_back(kSuwakoCardsSpellBooster);
        // The amulet is worn even when the list of orbs is empty, so the cases differ in the orbs
        // alone.
        Wear(suwako, orbs);
        WillNotGiveInToRain rain;
        UseAndPlay(rain, kRain, leader);
        EXPECT_EQ(rain.rainLevel, c.cardOrb ? 2 : 1);
        EXPECT_EQ(rain.CalcPower(suwako, leader), c.power);
    }
}

TEST_F(SuwakoCardsTest, MishaguchiCursesThreeOrWithTheOrbSixEnemiesAsTheListIsBuilt)
{
    for (const bool orb : {false, true}) {
        SCOPED_TRACE(orb);
        TearDown();
        SetUp();
        // Seven enemies are on the floor, one more than the orb allows, so the limit and not the
        // supply decides the number in both passes.
        Build({"HHHHHHHHHHH", "H@p.eeeeeeH", "H....eH...H", "HHHHHHHHHHH"});
        RecordDeaths();
        // The record belongs to the fixture object, which lives through the manual rebuild, so the
        // first pass would otherwise be counted in the second.
        deaths.deaths.clear();
        CActor& leader = Actor('@');
        CActor& suwako = Suwako();
        if (orb)
            Wear(suwako, {CardOrb(kMishaguchi)});
        IItemImpl* card = Give(leader, Card, kMishaguchi);
        auto& curse = dynamic_cast<Mishaguchi&>(*card);
        const std::size_t before = rig->log.lines.size();
        CUseItemAction action(&leader, card, nullptr, nullptr);
        ASSERT_TRUE(Prepare(action));
        const std::size_t cursed = orb ? 6 : 3;
        ASSERT_EQ(deaths.deaths.size(), cursed) << "the deaths are posted while the list is built";
        ASSERT_EQ(curse.nearEnemies.size(), cursed);
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < cursed; ++i) {
            const DeadInfo& death = deaths.deaths[i];
            EXPECT_EQ(death.victim, curse.nearEnemies[i].actor);
            EXPECT_EQ(death.victim->status.category, kActorEnemy);
            // The kill is credited to the leader who used the card, not to Suwako.
            EXPECT_EQ(death.killer, &leader);
            EXPECT_EQ(death.causeKind, 6);
            EXPECT_EQ(death.causeId, 238);
            expected.push_back(std::string(death.victim->GetName()) + "は、たたられた！");
        }
        ASSERT_GT(PlayAction(action), 0);
        const std::vector<std::string> lines(
            [&] {
                std::vector<std::string> texts;
                for (std::size_t i = before; i < rig->log.lines.size(); ++i)
                    texts.push_back(rig->log.lines[i].text);
                return texts;
            }());
        ASSERT_FALSE(lines.empty());
        // The first line is the declaration's own and is skipped. The rest must follow the order
        // in which the deaths were posted.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), expected)
            << "no damage line: only the curse of each";
    }
}

TEST_F(SuwakoCardsTest, MishaguchiKeepsTheListedEnemyOnATieAndIsNotAlwaysTheNearestSet)
{
    Build({"HHHHHHH", "H@peeeH", "H.eee.H", "HHHHHHH"});
    std::vector<CActor*> enemies;
    // Only the identity of these enemies matters. The distances are passed in by hand below and
    // have nothing to do with where they stand.
    for (std::size_t i = 0; i < 4; ++i)
        enemies.push_back(&Actor('e', i));
    Mishaguchi tie;
    tie.maxTargets = 2;
    // Two places are open and three enemies come at distance 4. The third finds no record greater
    // than its own and is dropped.
    for (std::size_t i = 0; i < 3; ++i)
        tie.InsertNearEnemy(enemies[i], 4);
    ASSERT_EQ(tie.nearEnemies.size(), 2u);
    EXPECT_EQ(tie.nearEnemies[0].actor, enemies[0]) << "an equal distance replaces nothing";
    EXPECT_EQ(tie.nearEnemies[1].actor, enemies[1]);

    // 3 replaces the first greater record (4), so the far one (9) stays: {3, 9}, not {3, 4}.
    Mishaguchi far;
    far.maxTargets = 2;
    far.InsertNearEnemy(enemies[0], 4);
    far.InsertNearEnemy(enemies[1], 9);
    // The nearer enemy arrives last, when both places are taken, so it has to push out a record.
    far.InsertNearEnemy(enemies[3], 3);
    ASSERT_EQ(far.nearEnemies.size(), 2u);
    EXPECT_EQ(far.nearEnemies[0].actor, enemies[3]);
    EXPECT_EQ(far.nearEnemies[1].actor, enemies[1]);
}

TEST_F(SuwakoCardsTest, MishaguchiNeverCursesABossAndWithoutOrdinaryEnemiesFindsNobody)
{
    Build({"HHHHHHH", "H@p.e.H", "HHHHHHH"});
    RecordDeaths();
    CActor& leader = Actor('@');
    Suwako();
    CActor& boss = Actor('e');
    // The only enemy on the floor is made a boss, so the search ends with no target at all, and
    // the card says so instead of cursing.
    boss.status.raceBits |= kExtraBoss;
    const std::vector<std::string> lines = DeclareTexts(leader, Give(leader, Card, kMishaguchi));
    EXPECT_TRUE(deaths.deaths.empty());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "しかし、だれもいなかった。");
    EXPECT_EQ(boss.status.hp, boss.status.GetMaxHp());
}

TEST_F(SuwakoCardsTest, AlwaysTorporPutsSuwakoAloneToSleepAndWithTheOrbTheLeaderNearHerToo)
{
    for (const bool orb : {false, true}) {
        SCOPED_TRACE(orb);
        TearDown();
        SetUp();
        // The leader stands right beside Suwako and so within reach of the stronger form. The
        // enemy is on the same row and must stay awake in both passes.
        Build({"HHHHHHH", "H@p..eH", "HHHHHHH"});
        CActor& leader = Actor('@');
        CActor& suwako = Suwako();
        CActor& enemy = Actor('e');
        if (orb)
            Wear(suwako, {CardOrb(kAlwaysTorpor)});
        IItemImpl* card = Give(leader, Card, kAlwaysTorpor);
        ASSERT_NE(dynamic_cast<AlwaysTorpor*>(card), nullptr);
        DeclareTexts(leader, card);
        EXPECT_TRUE(suwako.conditions.IsActive(Torpor));
        // The orb is the only difference between the passes, so the leader's sleep has to equal
        // the flag itself.
        EXPECT_EQ(leader.conditions.IsActive(Torpor), orb);
        EXPECT_FALSE(enemy.conditions.IsActive(Torpor));
    }
}

} // namespace
