// The player's own cards: the omikuji, the rain of stars and the three that do nothing when
// declared.
#include "game/actions/items/CardFloor.h"

#include "game/objects/CEffect.h"
#include "items/IForgeable.h"
#include "support/ScriptedRandom.h"

#include <map>

namespace {

using PlayersOwnCardsTest = CardFloor;

constexpr std::int32_t kFortune = 36, kGuestStar = 37, kStarsRitual = 38, kYasakasKamikaze = 40;
constexpr std::int32_t kNaturalWater = 5;
constexpr std::uint8_t kPlayersOwnCardsTestQuiet = 0x80;
const char* const kPlayersOwnCardsTestNothing = "しかし、なにも起きなかった。";

class FortuneTest : public PlayersOwnCardsTest {
protected:
    /// Declares the omikuji with the tier roll and the draws inside the tier scripted; the
    /// lines from the declaration on.
    std::vector<std::string> DrawFortune(CActor& leader, std::int32_t roll,
                                         std::initializer_list<std::array<std::int32_t, 3>> inside)
    {
        CUseItemAction action(&leader, Give(leader, Card, kFortune), nullptr, nullptr);
        ScriptedRandom scripted;
        scripted.QueueRange(1, 100, roll);
        for (const auto& draw : inside)
            scripted.QueueRange(draw[0], draw[1], draw[2]);
        ActorRunContext& run = rig->objects.ActorKind().run;
        run.random = &scripted;
        run.purse = &purse;
        EXPECT_TRUE(Prepare(action));
        run.random = &rig->game.GetRandom();
        const std::size_t before = rig->log.lines.size();
        EXPECT_GT(PlayAction(action), 0);
        std::vector<std::string> lines;
        for (std::size_t i = before; i < rig->log.lines.size(); ++i)
            lines.push_back(rig->log.lines[i].text);
        return lines;
    }
    std::int32_t purse = 1000;
};

TEST_F(FortuneTest, TheRollPicksTheTier)
{
    const struct {
        std::int32_t roll;
        const char* tier;
        std::array<std::int32_t, 3> inside;
    } cases[] = {{5, "”凶”を引いた？！", {0, 6, 2}},       {6, "”小吉”を引いた！！", {0, 5, 1}},
                 {65, "”小吉”を引いた！！", {0, 5, 1}},     {66, "”中吉”を引いた！！", {0, 6, 1}},
                 {95, "”中吉”を引いた！！", {0, 6, 1}},     {96, "”大吉”を引いた！！", {3000, 5000, 3000}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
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
    EXPECT_TRUE(Has(lines, std::string(leader.GetName()) + "は満腹度が37さがった！"));
    EXPECT_EQ(leader.status.satiety, 0);
}

TEST_F(FortuneTest, GoodLuckMeltsTheSeenEnemiesIntoWaterWithoutDeathsAndSparesTheBoss)
{
    Build({"HHHHHHHH", "H@.e.e.H", "H.....eH", "HHHHHHHH"});
    RecordDeaths();
    CActor& leader = Actor('@');
    CActor& boss = Actor('e', 2);
    boss.status.raceBits |= RaceBit(RaceBoss);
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
    ASSERT_GE(lines.size(), 4u);
    for (std::size_t i = lines.size() - 4; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].style, kPlayersOwnCardsTestQuiet) << lines[i].text;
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
