/*
 * Checks attack cards from the strike down to lost HP, log lines and reported deaths. Small card
 * classes fix the power and the range, so that differences in the results come from the number of
 * targets, the amulet or the partner. A strike fills a command controller, and the fixture then
 * steps that controller together with the floor's objects until it finishes. Tests that compare
 * several setups rebuild the whole floor for each one, so HP, conditions and log lines don't carry
 * over.
 */
#include "game/actions/items/CardFloor.h"

#include "items/cards/CAttackCardImpl.h"
#include "items/cards/CFriendCardImpl.h"

namespace {

using AttackCardTestLine = RecordingMessageWindow::Line;

constexpr std::int32_t kAttackCardTestKanako = 18, kFriendKanako = 1, kAttackCardTestMadeInHeaven = 8;
constexpr std::int16_t kBagua = 41;
// Style of the damage lines when a strike hits several targets. The average that follows them has
// style 0, as does the line of a lone hit.
constexpr std::uint8_t kAttackCardTestQuiet = 0x80;
const char* const kAttackCardTestNothing = "しかし、なにも起きなかった。";

// A card that strikes every enemy of the floor with a fixed power.
class FixedStrike : public CAttackCardImpl {
public:
    std::int32_t GetRangeType() const override { return kRangeFloor; }
    std::int32_t CalcPower(CActor&, CActor&) override { return power; }
    std::int32_t power = 3;
};

// A partner card built on the partner frame: Kanako strikes everyone in her room directly.
class PartnerStrike final : public FixedStrike, public CFriendCardImpl {
public:
    // Ties the card to a partner through the friend identifier, which is a different number from
    // the actor type (1 here, 18 for the actor).
    PartnerStrike() : CFriendCardImpl(kFriendKanako) {}
    std::int32_t GetRangeType() const override { return kRangeRoom; }
    void Use(CCommandController* commands, CActor* user, IItemImpl*, float t0) override
    {
        // A null partner ends the use here. The message that nothing happened then comes from
        // BeginPartnerUse, as this method adds no line of its own. Otherwise the partner, not the
        // user, is passed on as the striker.
        if (CActor* partner = BeginPartnerUse(*commands, *user, t0))
            DirectStrike(*commands, *partner, t0, 1.5f, "しかし、だれもいなかった。");
    }
};

class AttackCardTest : public CardFloor {
protected:
    // Runs the commands to their end, updating the objects in the same frame so that both advance
    // by the same time. The limit of 1000 frames turns a controller that never finishes into a
    // failed assertion instead of an endless loop.
    void Play(CCommandController& commands)
    {
        for (std::int32_t frame = 0; frame < 1000 && !commands.IsFinished(); ++frame) {
            commands.Update(TurnRig::kDt);
            rig->objects.UpdateAll(TurnRig::kDt);
        }
        ASSERT_TRUE(commands.IsFinished());
    }
    // Returns the card under its own type, so a caller can go on to set a member such as power in
    // the same expression.
    template <class Kind>
    Kind& Init(Kind& card)
    {
        EXPECT_TRUE(card.Init(kAttackCardTestMadeInHeaven, Card));
        return card;
    }
};

TEST_F(AttackCardTest, SeveralHitsLogQuietLinesAndTheirAverage_OneHitANormalLine)
{
    for (const std::size_t enemies : {1u, 2u}) {
        SCOPED_TRACE(enemies);
        // The fixture gives one fresh floor per test, so a loop over setups has to tear it down
        // and set it up again by hand. References to actors must be fetched after Build.
        TearDown();
        SetUp();
        Build(enemies == 1 ? std::vector<std::string>{"HHHHHH", "H@..eH", "HHHHHH"}
                           : std::vector<std::string>{"HHHHHHH", "H@.e.eH", "HHHHHHH"});
        CActor& leader = Actor('@');
        FixedStrike card;
        Init(card);
        for (std::size_t i = 0; i < enemies; ++i) {
            // The bonus raises the maximum first, leaving room for 50 HP. That is enough to
            // survive the hit and read the damage as 50 minus what is left.
            Actor('e', i).SetMaxHpBonus(100);
            Actor('e', i).SetHp(50);
        }
        CCommandController commands(CCommandController::New);
        card.Strike(commands, leader, 0.0f);
        Play(commands);
        std::int32_t total = 0;
        std::vector<AttackCardTestLine> expected;
        for (std::size_t i = 0; i < enemies; ++i) {
            // The damage isn't assumed to equal the card's power of 3. It is taken from the HP,
            // and the expected text is built from it.
            const std::int32_t lost = 50 - Actor('e', i).status.hp;
            EXPECT_GT(lost, 0);
            total += lost;
            expected.push_back({std::string(leader.GetName()) + "は" + Actor('e', i).GetName() + "に" +
                                    std::to_string(lost) + "のダメージをあたえた。",
                                enemies > 1 ? kAttackCardTestQuiet : std::uint8_t{0}});
        }
        // Integer division drops the remainder: losses of 3 and 4 would be logged as an average of
        // 3.
        if (enemies > 1)
            expected.push_back({"平均" + std::to_string(total / 2) + "のダメージをあたえた。", 0});
        ASSERT_EQ(rig->log.lines.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(rig->log.lines[i].text, expected[i].text);
            EXPECT_EQ(rig->log.lines[i].style, expected[i].style);
        }
    }
}

TEST_F(AttackCardTest, BaguaOnTheAmuletDoublesThePowerButNotUnderYukkuri)
{
    // The three rows must cost the enemy the same HP: plain 6, 3 doubled to 6, and 6 that stays 6.
    // If the ability still counted in the last row, the power would be 12 and the loss would
    // differ.
    const struct {
        bool bagua, yukkuri;
        std::int32_t power;
    } cases[] = {{false, false, 6}, {true, false, 3}, {true, true, 6}};
    std::int32_t lost[3] = {};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(i);
        TearDown();
        SetUp();
        Build({"HHHHHH", "H@..eH", "HHHHHH"});
        CActor& leader = Actor('@');
        CActor& enemy = Actor('e');
        enemy.SetMaxHpBonus(100);
        enemy.SetHp(80);
        if (c.bagua) {
            IItemImpl* amulet = Make(Amulet, 0, {kBagua});
            // The amulet goes into the inventory before it is equipped. The assertion also makes
            // sure that the same object came back, not another one in its place.
            ASSERT_EQ(leader.PutInInventory(amulet), amulet);
            leader.EquipAmulet(amulet);
        }
        if (c.yukkuri)
            leader.conditions.SetCondition(Yukkuri, -1);
        FixedStrike card;
        Init(card).power = c.power;
        CCommandController commands(CCommandController::New);
        card.Strike(commands, leader, 0.0f);
        Play(commands);
        lost[i] = 80 - enemy.status.hp;
    }
    EXPECT_GT(lost[0], 0);
    EXPECT_EQ(lost[1], lost[0]) << "3 doubled is 6";
    EXPECT_EQ(lost[2], lost[0]) << "Yukkuri keeps the amulet's orbs from counting";
}

TEST_F(AttackCardTest, APartnerCardWithoutItsPartnerOnlySaysNothingHappened_WithItThePartnerStrikesAndKills)
{
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present);
        TearDown();
        SetUp();
        Build({"HHHHHHH", "H@p.e.H", "HHHHHHH"});
        RecordDeaths();
        CActor& leader = Actor('@');
        CActor& kanako = Actor('p');
        // Absence is simulated by changing the type: 'p' still stands in the room, but as type 19
        // it isn't the partner the card looks for.
        kanako.status.type = present ? kAttackCardTestKanako : kAttackCardTestKanako + 1;
        CActor& enemy = Actor('e');
        // With 1 HP left the strike is certain to kill once it does damage, which brings the death
        // report into the test.
        enemy.status.hp = 1;
        PartnerStrike card;
        Init(card);
        CCommandController commands(CCommandController::New);
        card.Use(&commands, &leader, nullptr, 0.0f);
        Play(commands);
        if (!present) {
            ASSERT_EQ(rig->log.lines.size(), 1u);
            EXPECT_EQ(rig->log.lines[0].text, kAttackCardTestNothing);
            EXPECT_EQ(enemy.status.hp, 1);
            continue;
        }
        ASSERT_EQ(rig->log.lines.size(), 1u);
        // Compares the start of the line, up to the damage figure, so the amount is left open.
        // rfind with position 0 can match nowhere but at the beginning.
        EXPECT_EQ(rig->log.lines[0].text.rfind(std::string(kanako.GetName()) + "は" + enemy.GetName() + "に", 0), 0u);
        ASSERT_EQ(deaths.deaths.size(), 1u);
        // The kill is credited to the partner although the leader used the card. The cause still
        // names the card: 209 + 8 = 217, with kind 6.
        EXPECT_EQ(deaths.deaths[0].killer, &kanako);
        EXPECT_EQ(deaths.deaths[0].causeId, 209 + kAttackCardTestMadeInHeaven);
        EXPECT_EQ(deaths.deaths[0].causeKind, 6);
    }
}

} // namespace
