/*
 * Checks the parts that spell cards share: data read from the card table, conditions and damage
 * dealt to a list of targets, reflected curses, and the search for a card's partner. Some tests
 * call ApplyToTargets on a command controller of their own and step it by hand, so that lines and
 * deaths can be checked against time. Others declare the card through the real use action, or only
 * ask the card about itself. The fixture loads a fresh card table for each SetUp, so a test may
 * change or free it.
 */
#include "game/actions/items/CardFloor.h"

#include "game/actors/CounterCondition.h"
#include "items/cards/CFriendCardImpl.h"

#include <set>

namespace {

using CardModelTest = CardFloor;
using CardModelTestLine = RecordingMessageWindow::Line;

// Card kinds and character types share this list: the last two are types for a partner's status,
// the others are kinds to create cards with.
constexpr std::int32_t kCardModelTestBookOfLight = 0, kJeSouhaite = 4, kCardModelTestMadeInHeaven = 8, kParessoParticle = 9,
                       kCardModelGodOfGruel = 24, kCardModelTestKanako = 18, kOtherPartner = 58;
constexpr std::uint8_t kCardModelTestQuiet = 0x80;
constexpr std::int16_t kConvert = 53; // the shield orb that turns a condition into damage

// Null for an item that is not a card, which the test over all kinds relies on.
CCardImpl* AsCard(IItemImpl* item) { return dynamic_cast<CCardImpl*>(item); }

TEST_F(CardModelTest, ACardIsNamedPricedAndGivenAbilitiesByItsTables)
{
    // The table counts from 1, so Desc[2] is kind 1 and Desc[3] is kind 2. Kind 1 gets two
    // abilities and kind 2 loses its price row, while kind 0 keeps the plain values.
    ASSERT_TRUE(RunDescChunk(kCardChunk, std::string(kCardLua) + "Desc[2][3] = {5, 6}\nDesc[3][1] = 0\nDesc[3][4] = {}\n"));
    IItemImpl* book = registry->CreateItem(Card, kCardModelTestBookOfLight);
    EXPECT_STREQ(book->GetName(), "照符「ブック・オブ・ライト」");
    EXPECT_STREQ(book->GetReading(), "【ぶっく・おぶ・らいと】");
    EXPECT_EQ(book->GetBuyPrice(), 100);
    EXPECT_EQ(book->GetSellPrice(), 25);
    // The same item now hides its reading and description, so the checks above have to come first.
    book->SetStatus(kItemUnidentified);
    EXPECT_STREQ(book->GetReading(), "【？？？】");
    EXPECT_STREQ(book->GetDescription(), "鑑定されていないので\nなんだかよくわからない。");

    IItemImpl* wall = registry->CreateItem(Card, 1);
    EXPECT_EQ(wall->GetAbilities(), (std::vector<std::int16_t>{5, 6}));
    EXPECT_EQ(wall->GetCapacity(), 2);
    IItemImpl* unpriced = registry->CreateItem(Card, 2);
    EXPECT_EQ(unpriced->GetBuyPrice(), 0) << "no price row";
    EXPECT_EQ(unpriced->GetSellPrice(), 0);

    // From here on no card table is loaded; a card must still be created and answer with zero
    // prices and no abilities.
    FreeItemDescTables();
    IItemImpl* bare = registry->CreateItem(Card, 3);
    EXPECT_EQ(bare->GetCategory(), Card);
    EXPECT_EQ(bare->GetBuyPrice(), 0) << "no card table";
    EXPECT_EQ(bare->GetSellPrice(), 0);
    EXPECT_TRUE(bare->GetAbilities().empty());
}

TEST_F(CardModelTest, ConditionsOnTargetsGiveOneGroupLineOverQuietOnesAndNothingWithoutTargets)
{
    // The group line appears from two targets on. With one target its own line is enough, and with
    // none the card says that nothing happened.
    const struct {
        std::size_t targets;
        bool group;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.targets);
        TearDown();
        SetUp();
        Build({"HHHHHHH", "H@.e.eH", "HHHHHHH"});
        CActor& leader = Actor('@');
        CCardImpl* card = AsCard(Give(leader, Card, kCardModelTestMadeInHeaven));
        std::vector<IGameObj*> targets;
        for (std::size_t i = 0; i < c.targets; ++i)
            targets.push_back(&Actor('e', i));
        CCommandController commands(CCommandController::New);
        card->ApplyToTargets(commands, &leader, targets, Quick, 0.0f);
        // The limit of 200 frames, a little over 3 s, keeps a command that never finishes from
        // hanging the test.
        for (std::int32_t frame = 0; frame < 200 && !commands.IsFinished(); ++frame)
            commands.Update(TurnRig::kDt);
        std::vector<CardModelTestLine> expected;
        if (c.targets == 0)
            expected.push_back({"しかし、なにも起きなかった。", 0});
        if (c.group)
            expected.push_back({"みんな、倍速になった！", 0});
        // Each target's own line is logged in either case; under a group line it only changes to
        // the quiet style.
        for (IGameObj* target : targets)
            expected.push_back({std::string(target->GetName()) + "は、倍速になった！", c.group ? kCardModelTestQuiet : std::uint8_t{0}});
        // Has to stop the test on a mismatch, because the loop below reads the log by the expected
        // indices.
        ASSERT_EQ(rig->log.lines.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(rig->log.lines[i].text, expected[i].text);
            EXPECT_EQ(rig->log.lines[i].style, expected[i].style);
        }
        for (IGameObj* target : targets)
            EXPECT_TRUE(static_cast<CActor*>(target)->conditions.IsActive(Quick));
    }
}

TEST_F(CardModelTest, ConvertedConditionsGiveTheAverageAndAKillIsReportedOnceAfterThreeTenths)
{
    Build({"HHHHHHH", "H@.e.eH", "HHHHHHH"});
    RecordDeaths();
    CActor& leader = Actor('@');
    for (std::size_t i = 0; i < 2; ++i) {
        CActor& enemy = Actor('e', i);
        // The ability works through equipped gear, so each enemy must hold the shield and then
        // wear it for Sleep to become damage.
        IItemImpl* shield = Make(Shield, 0, {kConvert});
        ASSERT_EQ(enemy.PutInInventory(shield), shield);
        enemy.EquipShield(shield);
    }
    // Only the second enemy can be killed by the converted damage, so exactly one death is
    // expected.
    Actor('e', 1).status.hp = 1;
    CCardImpl* card = AsCard(Give(leader, Card, kParessoParticle));
    CCommandController commands(CCommandController::New);
    card->ApplyToTargets(commands, &leader, {&Actor('e', 0), &Actor('e', 1)}, Sleep, 0.0f);
    std::int32_t frames = 0;
    for (; frames < 200 && !commands.IsFinished(); ++frames) {
        commands.Update(TurnRig::kDt);
        // frames + 1 updates have run by now. The check covers the first 18 of them, up to 0.281
        // s, and stops just short of 0.3 s so that rounding cannot upset it.
        if (static_cast<float>(frames + 1) * TurnRig::kDt < 0.29f) {
            EXPECT_TRUE(deaths.deaths.empty()) << "reported only after the hit has shown";
        }
    }
    ASSERT_GE(rig->log.lines.size(), 3u);
    // The average comes first in the normal flow of the log, and the two single hits follow it as
    // quiet lines.
    EXPECT_EQ(rig->log.lines[0].text.rfind("平均", 0), 0u) << rig->log.lines[0].text;
    EXPECT_EQ(rig->log.lines[1].style, kCardModelTestQuiet);
    EXPECT_EQ(rig->log.lines[2].style, kCardModelTestQuiet);
    ASSERT_EQ(deaths.deaths.size(), 1u);
    const DeadInfo& death = deaths.deaths.front();
    EXPECT_EQ(death.victim, &Actor('e', 1));
    EXPECT_EQ(death.killer, &leader);
    EXPECT_EQ(death.causeKind, 6);
    // The cause id is the card's kind added to 209, here 209 + 9 = 218.
    EXPECT_EQ(death.causeId, 209 + kParessoParticle);
    EXPECT_FLOAT_EQ(death.time, 0.3f);
}

TEST_F(CardModelTest, ThePlayersSilenceGoesToTheCurseHolder)
{
    Build({"HHHHHH", "H@..eH", "HHHHHH"});
    CActor& leader = Actor('@');
    CActor& holder = Actor('e');
    holder.conditions.SetCondition(CounterCurse, -1);
    // Setting the condition also registers its holder as the one reflected curses go to; the rest
    // of the test depends on that.
    ASSERT_EQ(CurseReflectionTarget, &holder);
    const std::vector<std::string> lines = DeclareTexts(leader, Give(leader, Card, kJeSouhaite));
    EXPECT_TRUE(Has(lines, "呪詛返しが発動した！"));
    EXPECT_TRUE(Has(lines, std::string(holder.GetName()) + "は、無能におとしめられた！"));
    EXPECT_TRUE(holder.conditions.IsActive(Silence));
    EXPECT_FALSE(leader.conditions.IsActive(Silence));
}

TEST_F(CardModelTest, APartnerCardFindsItsPartnerInEitherSlotButNeverAFallenOne)
{
    // A first type of -1 stands for an empty first slot: the actor is still built, but its entry
    // in the map's partner list is cleared. The last case has the right partner with no hp left,
    // who must not be found.
    const struct {
        std::int32_t first, second, secondHp;
        bool found;
    } cases[] = {{kCardModelTestKanako, kOtherPartner, 10, true},
                 {kOtherPartner, kCardModelTestKanako, 10, true},
                 {-1, kCardModelTestKanako, 10, true},
                 {kOtherPartner, kCardModelTestKanako, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        TearDown();
        SetUp();
        Build({"HHHHHH", "H@pp.H", "HHHHHH"});
        CActor& first = Actor('p', 0);
        CActor& second = Actor('p', 1);
        first.status.type = c.first < 0 ? kOtherPartner : c.first;
        second.status.type = c.second;
        second.status.hp = c.secondHp;
        if (c.first < 0)
            rig->map.Partners[0] = nullptr;
        auto* card = dynamic_cast<CFriendCardImpl*>(registry->CreateItem(Card, kCardModelGodOfGruel));
        ASSERT_NE(card, nullptr);
        CActor* expected = !c.found ? nullptr : (c.first == kCardModelTestKanako ? &first : &second);
        // The search comes before GetPartner, which is expected to give the same partner, or null
        // when the search failed.
        EXPECT_EQ(card->FindPartner(), expected);
        EXPECT_EQ(card->GetPartner(), expected);
    }
}

TEST_F(CardModelTest, APartnerCarriesTheCardsOrbOrTheBoosterOnItsEquipment)
{
    Build({"HHHHH", "H@p.H", "HHHHH"});
    CActor& kanako = Actor('p');
    kanako.status.type = kCardModelTestKanako;
    auto* card = dynamic_cast<CFriendCardImpl*>(registry->CreateItem(Card, kCardModelGodOfGruel));
    // The partner has to be found first, since the questions below are about that partner's
    // equipment.
    ASSERT_EQ(card->FindPartner(), &kanako);
    EXPECT_FALSE(card->PartnerHasCardOrb());
    // The first ability is the card's own orb, its kind plus 152, so 24 + 152 = 176; the second,
    // 123, is the booster for spell cards.
    IItemImpl* amulet = Make(Amulet, 0, {static_cast<std::int16_t>(kCardModelGodOfGruel + 152), 123});
    ASSERT_EQ(kanako.PutInInventory(amulet), amulet);
    kanako.EquipAmulet(amulet);
    EXPECT_TRUE(card->PartnerHasCardOrb());
    EXPECT_TRUE(card->PartnerHasSpellBooster());
}

TEST_F(CardModelTest, EveryKindIsACardAndAKindStillWithoutItsEffectSaysNothingHappened)
{
    Build({"HHHH", "H@.H", "HHHH"});
    std::set<std::string> names;
    for (std::int32_t kind = 0; kind < 41; ++kind) {
        IItemImpl* card = registry->CreateItem(Card, kind);
        ASSERT_NE(AsCard(card), nullptr) << kind;
        names.insert(card->GetName());
    }
    // A set drops duplicates, so 41 entries mean that no two kinds share a name.
    EXPECT_EQ(names.size(), 41u);
    CActor& leader = Actor('@');
    // The leader is alone on this map, so a card that needs its partner has no one to call on and
    // ends with the "nothing happened" line.
    const std::vector<std::string> lines = DeclareTexts(leader, Give(leader, Card, kCardModelGodOfGruel));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "しかし、なにも起きなかった。");
}

} // namespace
