// The player's own cards: the omikuji, the rain of stars and the three that do nothing when
// declared.
#include "game/actions/items/CardFloor.h"

#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/MapPassage.h"
#include "game/actors/ExperienceTable.h"
#include "game/objects/CEffect.h"
#include "items/IForgeable.h"
#include "support/ScriptedRandom.h"

#include <functional>
#include <map>

namespace {

using PlayersOwnCardsTest = CardFloor;

// TheCardsThatWaitForTheMiasma loops from kStarsRitual through kYasakasKamikaze, so kind 39 is
// tested as well though it has no constant here. The two names must stay the ends of that range.
constexpr std::int32_t kFortune = 36, kGuestStar = 37, kStarsRitual = 38, kYasakasKamikaze = 40;
constexpr std::int32_t kNaturalWater = 5;
constexpr std::uint8_t kPlayersOwnCardsTestQuiet = 0x80;
const char* const kPlayersOwnCardsTestNothing = "しかし、なにも起きなかった。";

// Fixture for the omikuji: it holds the purse the card pays into or empties, and one helper that
// forces a tier and its outcome, plays the card to the end and hands back what was told.
class FortuneTest : public PlayersOwnCardsTest {
protected:
    /// Declares the omikuji with the tier roll and the draws inside the tier scripted; the
    /// lines from the declaration on.
    std::vector<std::string> DrawFortune(CActor& leader, std::int32_t roll,
                                         const std::vector<std::array<std::int32_t, 3>>& inside)
    {
        CUseItemAction action(&leader, Give(leader, Card, kFortune), nullptr, nullptr);
        ScriptedRandom scripted;
        // Each triple is the low end, the high end and the answer of one draw. The tier roll is
        // queued ahead of the draws inside the tier, so 80, then {0, 6, 3}, then {1000, 3000,
        // 1500} means tier, outcome and amount.
        scripted.QueueRange(1, 100, roll);
        for (const auto& draw : inside)
            scripted.QueueRange(draw[0], draw[1], draw[2]);
        ActorRunContext& run = rig->objects.ActorKind().run;
        run.random = &scripted;
        run.purse = &purse;
        run.actionQueue = &rig->actions; // the level changes queue their own action
        EXPECT_TRUE(Prepare(action));
        // Checked before the action plays: the draws must have been made in Prepare, which settles
        // the outcome, and none of the scripted ones may be left over.
        scripted.ExpectAllDrawn();
        // The scripted source is a local, so the run must point back at the game's own random
        // before this method returns. Doing it here also means that a draw made while the action
        // plays needs no entry in the script.
        run.random = &rig->game.GetRandom();
        const std::size_t before = rig->log.lines.size();
        EXPECT_GT(PlayAction(action), 0);
        // A gained or lost level is a separate action in the queue, so the queue is played before
        // the lines are read. Zero is accepted here because an outcome may queue nothing.
        EXPECT_GE(rig->PlayQueue(), 0);
        std::vector<std::string> lines;
        for (std::size_t i = before; i < rig->log.lines.size(); ++i)
            lines.push_back(rig->log.lines[i].text);
        return lines;
    }
    std::int32_t purse = 1000;
};

TEST_F(FortuneTest, TheRollPicksTheTier)
{
    // The rolls sit on both sides of each border: 5 is the last bad one, 6 to 65 give the small
    // tier, 66 to 95 the good one and 96 starts the excellent one. The inner draw differs by tier:
    // 0 to 6 or 0 to 5 picks an outcome, while the excellent tier draws a sum of money.
    const struct {
        std::int32_t roll;
        const char* tier;
        std::array<std::int32_t, 3> inside;
    } cases[] = {{5, "”凶”を引いた？！", {0, 6, 2}},       {6, "”小吉”を引いた！！", {0, 5, 1}},
                 {65, "”小吉”を引いた！！", {0, 5, 1}},     {66, "”中吉”を引いた！！", {0, 6, 1}},
                 {95, "”中吉”を引いた！！", {0, 6, 1}},     {96, "”大吉”を引いた！！", {3000, 5000, 3000}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        // Each case needs a fresh rig, so the one left by the previous case, or by the framework
        // for the first, is torn down by hand. References to actors die with it and have to be
        // fetched again after Build.
        TearDown();
        SetUp();
        Build({"HHHHH", "H@..H", "HHHHH"});
        CActor& leader = Actor('@');
        const std::vector<std::string> lines = DrawFortune(leader, c.roll, {c.inside});
        const std::string name = leader.GetName();
        EXPECT_TRUE(Has(lines, name + "は、乱れおみくじ連続引きをした！！"));
        EXPECT_TRUE(Has(lines, name + "は" + c.tier));
    }
}

TEST_F(FortuneTest, EachSlipFliesUpSpinningPastItsLineAndDropsOntoIt_TheTierPictureGrows)
{
    Build({"HHHHH", "H@..H", "HHHHH"});
    CActor& leader = Actor('@');
    // What is remembered of one slip across frames. Y grows downwards, so the highest point is the
    // smallest y and starts from a huge value that the first sample replaces.
    struct Slip {
        float highest = 1e9f, lastY = 0, lastRotation = 0, startY = 0;
        bool heldAtFirst = false, opened = false;
    };
    std::map<std::int32_t, Slip> slips;
    float pictureScale = 0;
    CUseItemAction action(&leader, Give(leader, Card, kFortune), nullptr, nullptr);
    ScriptedRandom scripted;
    scripted.QueueRange(1, 100, 30); // a lesser blessing
    scripted.QueueRange(0, 5, 0);
    scripted.AnswerWhenEmpty(0);
    ActorRunContext& run = rig->objects.ActorKind().run;
    run.random = &scripted;
    run.purse = &purse;
    ASSERT_TRUE(Prepare(action));
    run.random = &rig->game.GetRandom();
    // The callback runs while the action plays and samples the live effects, because the motion
    // can't be read from the end state. The slips are kept by object id, since the twenty of them
    // share effect id 279.
    ASSERT_GT(PlayAction(action, [&](std::int32_t) {
                  for (IGameObj* object = rig->objects.First(kGameObjEffect); object; object = CGameObjManager::Next(object)) {
                      auto* effect = dynamic_cast<CEffect*>(object);
                      if (!effect || !effect->visible)
                          continue;
                      if (effect->GetEffectId() == 237)
                          pictureScale = effect->scale.x;
                      if (effect->GetEffectId() != 279)
                          continue;
                      const bool first = slips.find(effect->GetId()) == slips.end();
                      Slip& slip = slips[effect->GetId()];
                      // The folded state is judged on the first sample alone: paused, with the
                      // animation still at its start. Once the slip opens, that can't be seen any
                      // more.
                      if (first) {
                          slip.startY = effect->position.y;
                          slip.heldAtFirst = effect->paused && effect->animTime == 0;
                      }
                      slip.opened = slip.opened || (!effect->paused && effect->animTime > 0);
                      slip.highest = std::min(slip.highest, effect->position.y);
                      slip.lastY = effect->position.y;
                      slip.lastRotation = effect->rotation;
                  }
              }),
              0);
    ASSERT_EQ(slips.size(), 20u);
    for (const auto& [id, slip] : slips) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(slip.heldAtFirst) << "folded while it flies";
        EXPECT_TRUE(slip.opened) << "and opens";
        EXPECT_NEAR(slip.lastRotation, 7.0685835f, 0.01f);
        // The distance fallen back from the peak: a slip that turned at y 100 and came to rest at
        // 261 gives 161. The peak is read from samples and may fall between two of them, hence the
        // tolerance of 2.
        EXPECT_NEAR(slip.lastY - slip.highest, 161, 2) << "past its line by the overshoot and back";
    }
    EXPECT_FLOAT_EQ(pictureScale, 3.0f) << "the tier picture grows from 2 to 3";
}

TEST_F(FortuneTest, ExcellentLuckAtLevel97DoesEverythingButTheLevel)
{
    Build({"HHHHHHHH", "H@p.e.eH", "HHHHHHHH"});
    RecordDeaths();
    CActor& leader = Actor('@');
    CActor& partner = Actor('p');
    CActor& enemy = Actor('e', 0);
    CActor& boss = Actor('e', 1);
    boss.status.raceBits |= RaceBit(RaceBoss);
    leader.ApplyLevel(97);
    leader.status.hp = 1;
    partner.status.hp = 1;
    IItemImpl* weapon = Give(leader, Weapon, 0);
    leader.EquipWeapon(weapon);
    auto* forgeable = dynamic_cast<IForgeable*>(weapon);
    ASSERT_NE(forgeable, nullptr);
    // Worked out before the draw, since the correction changes with it. The gain is 3 but stops at
    // the limit: a weapon one below its limit would gain 1.
    const std::int32_t strengthened = std::min(forgeable->GetCorrection() + 3, forgeable->GetCorrectionLimit());
    const std::vector<std::string> lines = DrawFortune(leader, 100, {{3000, 5000, 4321}});
    const std::string name = leader.GetName();
    EXPECT_TRUE(Has(lines, name + "たちの体力が全回復した！"));
    EXPECT_TRUE(Has(lines, name + "は4321円ひろった！"));
    EXPECT_EQ(leader.status.hp, leader.status.GetMaxHp());
    EXPECT_EQ(partner.status.hp, partner.status.GetMaxHp());
    EXPECT_EQ(purse, 1000 + 4321);
    EXPECT_TRUE(TurnRig::Control(leader).gained.empty()) << "no level at 97";
    EXPECT_EQ(forgeable->GetCorrection(), strengthened);
    ASSERT_EQ(deaths.deaths.size(), 1u) << "the boss is spared";
    EXPECT_EQ(deaths.deaths[0].victim, &enemy);
    EXPECT_EQ(deaths.deaths[0].killer, &leader);
    EXPECT_EQ(deaths.deaths[0].causeId, 245) << "the card's own name, not an unrelated ability's";
    EXPECT_TRUE(enemy.conditions.IsActive(Freeze)) << "every enemy of the floor is frozen";
}

TEST_F(FortuneTest, BadLuckTakesTheSatietyItTells)
{
    Build({"HHHHH", "H@..H", "HHHHH"});
    CActor& leader = Actor('@');
    leader.SetSatiety(37);
    const std::vector<std::string> lines = DrawFortune(leader, 3, {{0, 6, 4}});
    // The told number is what the leader really had, 37, and all of it is gone.
    EXPECT_TRUE(Has(lines, std::string(leader.GetName()) + "は満腹度が37さがった！"));
    EXPECT_EQ(leader.status.satiety, 0);
}

TEST_F(FortuneTest, BadLuckMeltsALoneItemOnceThoughEveryDrawPicksIt)
{
    // Three draws over one loose item all pick it: the first melts it, the others pass over
    // what is gone rather than read it again.
    Build({"HHHHH", "H@..H", "HHHHH"});
    CActor& leader = Actor('@');
    Give(leader, Food, 0);
    DrawFortune(leader, 3, {{0, 6, 5}});
    std::vector<IItemImpl*> carried;
    leader.CollectItemsByCategory(carried, 1023);
    ASSERT_EQ(carried.size(), 1u);
    EXPECT_EQ(carried[0]->GetCategory(), Drug);
    EXPECT_EQ(carried[0]->GetKind(), kNaturalWater);
}

TEST_F(FortuneTest, GoodLuckMeltsTheSeenEnemiesIntoWaterWithoutDeathsAndSparesTheBoss)
{
    Build({"HHHHHHHH", "H@.e.e.H", "H.....eH", "HHHHHHHH"});
    RecordDeaths();
    CActor& leader = Actor('@');
    CActor& boss = Actor('e', 2);
    boss.status.raceBits |= RaceBit(RaceBoss);
    // The cells are noted before the draw, because the two enemies are gone afterwards and the
    // water has to lie exactly where they stood.
    const GridPoint cells[] = {Actor('e', 0).cell, Actor('e', 1).cell};
    const std::vector<std::string> lines = DrawFortune(leader, 80, {{0, 6, 2}});
    EXPECT_TRUE(Has(lines, "部屋ぜんぶの敵は全てとけてしまった！"));
    for (const GridPoint& cell : cells) {
        IItemImpl* water = ItemAt(cell);
        ASSERT_NE(water, nullptr);
        EXPECT_EQ(water->GetCategory(), Drug);
        EXPECT_EQ(water->GetKind(), kNaturalWater);
    }
    EXPECT_FALSE(boss.IsRetired());
    EXPECT_TRUE(deaths.deaths.empty());
}

TEST_F(FortuneTest, EachOutcomeOfTheLesserTiersDoesWhatItTells)
{
    // The leader at level 5 and the partner at 10 HP of 100, a worn weapon, 1000 yen; the
    // user's name stands first in a line that starts with "%s".
    struct Floor {
        CActor& leader;
        CActor& partner;
        CActor& enemy;
        IForgeable& weapon;
        std::int32_t correction; // the weapon's before the draw
    };
    struct Case {
        const char* name;
        std::int32_t roll;
        std::vector<std::array<std::int32_t, 3>> inside;
        const char* line; // none when null
        std::function<void(const Floor&, std::int32_t purse)> check;
    };
    auto healed = [](const Floor& f, std::int32_t) {
        EXPECT_GT(f.leader.status.hp, 10);
        EXPECT_GT(f.partner.status.hp, 10);
    };
    // The sign turns one check into two: a gain of 1 times 1 and a loss of -1 times -1 both come
    // out above zero. Exactly one change must have been recorded.
    auto levels = [this](std::int32_t sign) {
        return [sign](const Floor& f, std::int32_t) {
            const auto& gained = TurnRig::Control(f.leader).gained;
            ASSERT_EQ(gained.size(), 1u);
            EXPECT_GT(gained[0] * sign, 0);
        };
    };
    auto strengthened = [](std::int32_t by) {
        return [by](const Floor& f, std::int32_t) {
            EXPECT_EQ(f.weapon.GetCorrection(), std::min(f.correction + by, f.weapon.GetCorrectionLimit()));
        };
    };
    auto paid = [](std::int32_t expected) {
        return [expected](const Floor&, std::int32_t purse) { EXPECT_EQ(purse, expected); };
    };
    auto given = [](eConditionType condition) {
        return [condition](const Floor& f, std::int32_t) { EXPECT_TRUE(f.enemy.conditions.IsActive(condition)); };
    };
    auto nothingToCheck = [](const Floor&, std::int32_t) {};
    // The rolls 80, 30 and 3 select the good, small and bad tier, and the first inner draw is the
    // number in the case's name. Outcomes good 2, bad 4 and bad 5 have tests of their own above.
    const Case cases[] = {
        {"good 0", 80, {{0, 6, 0}}, "%sたちの体力が少し回復した！", healed},
        {"good 1", 80, {{0, 6, 1}}, "フロア内の敵がみんな寝てしまった！", given(Sleep)},
        {"good 3", 80, {{0, 6, 3}, {1000, 3000, 1500}}, "%sは1500円ひろった！", paid(2500)},
        {"good 4", 80, {{0, 6, 4}}, nullptr, levels(1)},
        {"good 5", 80, {{0, 6, 5}}, "そうび品が少し強くなった気がした！", strengthened(2)},
        {"good 6", 80, {{0, 6, 6}}, "このフロアの罠がなくなった！", nothingToCheck},
        {"small 0", 30, {{0, 5, 0}}, "%sたちの体力がちょっと回復した！", healed},
        {"small 1", 30, {{0, 5, 1}}, "フロア内の敵がみんな混乱してしまった！", given(Confusion)},
        {"small 2", 30, {{0, 5, 2}, {100, 1000, 500}}, "%sは500円ひろった！", paid(1500)},
        {"small 3", 30, {{0, 5, 3}}, nullptr, levels(1)},
        {"small 4", 30, {{0, 5, 4}}, "そうび品がちょっと強くなった気がした！", strengthened(1)},
        {"small 5", 30, {{0, 5, 5}}, "このフロアの地形がなくなった！", nothingToCheck},
        {"bad 0", 3, {{0, 6, 0}}, "走馬灯が見えてきた…。",
         [](const Floor& f, std::int32_t) {
             EXPECT_EQ(f.leader.status.hp, 1);
             EXPECT_EQ(f.partner.status.hp, 1);
         }},
        {"bad 2", 3, {{0, 6, 2}}, "財布が軽くなった・・・。", paid(0)},
        {"bad 3", 3, {{0, 6, 3}}, "強烈な厄に見舞われた！",
         [](const Floor& f, std::int32_t) {
             EXPECT_TRUE(f.leader.GetWeapon()->HasStatus(kItemCursed));
         }},
        {"bad 6", 3, {{0, 6, 6}}, "%sのレベルがさがってしまった。", levels(-1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Build({"HHHHHHHH", "H@p.e..H", "HHHHHHHH"});
        CActor& leader = Actor('@');
        CActor& partner = Actor('p');
        leader.ApplyLevel(5);
        // Experience is set to match the level given by hand, so that gaining or losing a level
        // starts from a consistent pair.
        leader.status.experience = static_cast<std::uint32_t>(ExperienceTable::ExperienceForLevel(5));
        for (CActor* member : {&leader, &partner}) {
            member->status.SetMaxHpBase(100);
            member->SetHp(10);
        }
        IItemImpl* weapon = Give(leader, Weapon, 0);
        leader.EquipWeapon(weapon);
        auto* forgeable = dynamic_cast<IForgeable*>(weapon);
        ASSERT_NE(forgeable, nullptr);
        const Floor floor{leader, partner, Actor('e'), *forgeable, forgeable->GetCorrection()};
        // The purse belongs to the fixture object and not to the rig, so SetUp doesn't restore it;
        // without this line the 2500 yen of good 3 would carry over into the next case.
        purse = 1000;
        const std::vector<std::string> lines = DrawFortune(leader, c.roll, c.inside);
        if (c.line) {
            std::string line = c.line;
            // rfind from position 0 matches at the very start or not at all. The two characters of
            // the marker are then replaced by the leader's name.
            if (line.rfind("%s", 0) == 0)
                line = leader.GetName() + line.substr(2);
            EXPECT_TRUE(Has(lines, line)) << line;
        }
        c.check(floor, purse);
    }
}

TEST_F(FortuneTest, ClearingTheLandformsTakesABarrierDownForGood)
{
    // A barrier across a corridor, then each tier's clearing of the floor's landforms: the
    // leader may step where it stood, and an item may lie there.
    const struct {
        const char* name;
        std::int32_t roll;
        std::vector<std::array<std::int32_t, 3>> inside;
    } cases[] = {{"small 5", 30, {{0, 5, 5}}}, {"excellent", 100, {{3000, 5000, 3000}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Build({"HHHHHH", "H@...H", "HHHHHH"});
        rig->host.UseRealLandforms();
        CActor& leader = Actor('@');
        const GridPoint barrierAt{2, 1};
        IGameObj* barrier = rig->map.PlaceLandform(LandformKind::SanctuaryTag, barrierAt, 0);
        ASSERT_NE(barrier, nullptr);
        rig->host.ActivateSanctuary(barrier, nullptr, false);
        // Both cells are fetched while the barrier stands and used again after the draw, so the
        // checks before and after look at the same pair.
        const CCell* from = rig->map.GetCell(leader.cell.x, leader.cell.y);
        const CCell* cell = rig->map.GetCell(barrierAt.x, barrierAt.y);
        // Without this the later checks would pass on a barrier that had never blocked anything.
        ASSERT_FALSE(CanStepDiagonal(&leader, rig->map, cell, from, false)) << "the barrier is up";

        DrawFortune(leader, c.roll, c.inside);
        // An empty cell alone is not enough: the barrier also blocks steps and items, so those two
        // are tried for real below.
        EXPECT_EQ(cell->Occupant(kGameObjLandform), nullptr);
        EXPECT_TRUE(CanStepDiagonal(&leader, rig->map, cell, from, false)) << "an unseen barrier still stands";
        IItemImpl* dropped = registry->CreateItem(Food, 0);
        EXPECT_NE(Lay(dropped, barrierAt), nullptr) << "an unseen barrier still keeps items off";
    }
}

TEST_F(PlayersOwnCardsTest, TheStarsHitEveryEnemyInTheRoomWithItsOwnRoll)
{
    Build({"HHHHHHHH", "H@.e.e.H", "H.....eH", "HHHHHHHH"});
    CActor& leader = Actor('@');
    for (std::size_t i = 0; i < 3; ++i) {
        Actor('e', i).SetMaxHpBonus(300);
        Actor('e', i).SetHp(200);
    }
    const std::vector<RecordingMessageWindow::Line> lines = Declare(leader, Give(leader, Card, kGuestStar));
    std::int32_t total = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::int32_t lost = 200 - Actor('e', i).status.hp;
        EXPECT_GE(lost, 30);
        EXPECT_LE(lost, 50);
        total += lost;
    }
    // Three quiet lines and the average close the log. The size is checked first because the
    // subtraction below is unsigned and would wrap on a shorter log.
    ASSERT_GE(lines.size(), 4u);
    for (std::size_t i = lines.size() - 4; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].style, kPlayersOwnCardsTestQuiet) << lines[i].text;
    // Whole-number division drops the fraction: losses of 30, 41 and 50 sum to 121 and are told as
    // 40.
    EXPECT_EQ(lines.back().text, "平均" + std::to_string(total / 3) + "のダメージをあたえた。");
}

TEST_F(PlayersOwnCardsTest, TheCardsThatWaitForTheMiasmaDoNothingAndAreUsedUp)
{
    for (std::int32_t kind = kStarsRitual; kind <= kYasakasKamikaze; ++kind) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        Build({"HHHHH", "H@..H", "HHHHH"});
        CActor& leader = Actor('@');
        IItemImpl* card = Give(leader, Card, kind);
        const std::vector<std::string> lines = DeclareTexts(leader, card);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], kPlayersOwnCardsTestNothing);
        EXPECT_FALSE(Registered(card));
    }
}

} // namespace
