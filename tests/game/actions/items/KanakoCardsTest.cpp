// Kanako's partner cards declared through the real use action: the pot of gruel that heals
// those in her sight (everyone with its orb), the onbashira rain on the enemies she sees and the
// meteors on random enemies of the floor, whose hits add up on one enemy while the floor's
// screen effect flashes red.
#include "game/actions/items/CardFloor.h"

#include "dungeon/run/CDungeonEffect.h"
#include "support/RecordingSpriteDrawer.h"
#include "support/ScriptedRandom.h"

#include <array>

namespace {

// Actor types, written into a partner's status to turn it into that character.
constexpr std::int32_t kKanako = 18, kKanakoCardsRiduzi = 30;
constexpr std::int32_t kKanakoCardsGodOfGruel = 24, kExpandedOnbashira = 25, kMeteoricOnbashira = 26;
// A card's orb is this base plus the card's kind, so the gruel, kind 24, has orb 176. The booster
// is a single orb outside that row.
constexpr std::int16_t kKanakoCardsCardOrbBase = 152, kKanakoCardsSpellBooster = 123;

class KanakoCardsTest : public CardFloor {
protected:
    /// The first partner becomes Kanako.
    CActor& Kanako()
    {
        // The picture must hold a partner letter, and the call has to be repeated after each Build
        // because the floor's actors are new.
        CActor& kanako = Actor('p');
        kanako.status.type = kKanako;
        return kanako;
    }
    /// The actor wears an amulet with the orbs.
    void Wear(CActor& actor, std::vector<std::int16_t> orbs)
    {
        IItemImpl* amulet = Make(Amulet, 0, std::move(orbs));
        // The amulet goes into the inventory before it is worn, so the actor wears something it
        // carries.
        ASSERT_EQ(actor.PutInInventory(amulet), amulet);
        actor.EquipAmulet(amulet);
    }
    static void Wound(CActor& actor, std::int32_t hp)
    {
        // The maximum is raised first, so the small values the tests set are real wounds and a
        // full heal can be told from no heal.
        actor.SetMaxHpBonus(100);
        actor.SetHp(hp);
    }
};

TEST_F(KanakoCardsTest, GruelHealsThoseInKanakosSight_WithItsOrbTheLeaderAndEveryLivingPartner)
{
    // Without the orb, sight decides and the leader in the other room is left out. With it the
    // leader is healed as well, but a partner at zero hit points still is not.
    const struct {
        bool orb;
        std::int32_t otherHp;
        bool leaderHealed, otherHealed;
    } cases[] = {{false, 10, false, true}, {true, 10, true, true}, {true, 0, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "orb " << c.orb << ", other partner at " << c.otherHp);
        TearDown();
        SetUp();
        // Kanako and the other partner share the left room; the leader stands in the right one.
        Build({"HHHHHHHHHHH", "H.p.pHH...H", "H.....H.@.H", "HHHHHHHHHHH"});
        CActor& leader = Actor('@');
        CActor& kanako = Kanako();
        CActor& other = Actor('p', 1);
        other.status.type = kKanakoCardsRiduzi;
        // All three start at different low values, so nobody looks healed before the card is
        // declared.
        Wound(leader, 5);
        Wound(kanako, 20);
        Wound(other, c.otherHp);
        if (c.orb)
            Wear(kanako, {static_cast<std::int16_t>(kKanakoCardsCardOrbBase + kKanakoCardsGodOfGruel)});
        const std::vector<std::string> lines = DeclareTexts(leader, Give(leader, Card, kKanakoCardsGodOfGruel));
        EXPECT_EQ(kanako.status.hp, kanako.status.GetMaxHp()) << "she always heals herself";
        EXPECT_EQ(leader.status.hp == leader.status.GetMaxHp(), c.leaderHealed);
        EXPECT_EQ(other.status.hp == other.status.GetMaxHp(), c.otherHealed);
        if (c.otherHp == 0) {
            EXPECT_EQ(other.status.hp, 0) << "a fallen partner is never healed";
        }
        const std::string full = "は、体力が全回復した！";
        std::size_t told = 0;
        // Compares the end of each line with the healing text. The length is tested first, since
        // the subtraction would wrap round on a shorter line.
        for (const std::string& line : lines)
            told += line.size() > full.size() && line.compare(line.size() - full.size(), full.size(), full) == 0;
        // Kanako always counts as one, and each flag adds one more: 2 lines in the first case, 3
        // in the second and 2 in the third.
        EXPECT_EQ(told, 1u + c.leaderHealed + c.otherHealed);
        EXPECT_TRUE(Has(lines, kanako.GetName() + full));
        EXPECT_EQ(Has(lines, leader.GetName() + full), c.leaderHealed);
    }
}

TEST_F(KanakoCardsTest, TheOrbAndTheBoosterRaiseTheOnbashiraPower)
{
    // Rolls come out lowest: 40 for the rain, 60 for the meteors; base attack 40.
    const struct {
        std::int32_t kind;
        std::vector<std::int16_t> orbs;
        // The bonuses add up on the plain damage and do not multiply: the booster gives half, 50
        // to 75 and 80 to 120, and the card's orb gives the whole again, 50 to 100. Both together
        // give 125, not 150.
        std::int32_t damage;
    } cases[] = {
        {kExpandedOnbashira, {}, 50},
        {kExpandedOnbashira, {kKanakoCardsSpellBooster}, 75},
        {kExpandedOnbashira, {kKanakoCardsCardOrbBase + kExpandedOnbashira}, 100},
        {kExpandedOnbashira, {kKanakoCardsCardOrbBase + kExpandedOnbashira, kKanakoCardsSpellBooster}, 125},
        {kMeteoricOnbashira, {}, 80},
        {kMeteoricOnbashira, {kKanakoCardsSpellBooster}, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", orbs " << c.orbs.size());
        TearDown();
        SetUp();
        Build({"HHHHHHH", "H@p.e.H", "HHHHHHH"});
        ScriptedRandom lowest;
        // Every draw is answered with the low end of its range, which makes the damage exact.
        lowest.AnswerWhenEmpty(0);
        rig->objects.ActorKind().run.random = &lowest;
        CActor& leader = Actor('@');
        CActor& kanako = Kanako();
        // Fixed by hand so that the expected damage does not depend on the attack the type would
        // bring.
        kanako.SetBaseAttack(40);
        if (!c.orbs.empty())
            Wear(kanako, c.orbs);
        CActor& enemy = Actor('e');
        // The largest total is three hits of 120, so the enemy survives every case and the lost
        // hit points show the full damage.
        enemy.SetMaxHpBonus(900);
        enemy.SetHp(900);
        DeclareTexts(leader, Give(leader, Card, c.kind));
        // No meteor case here wears that card's own orb, so three hits on a lone enemy hold
        // throughout.
        const std::int32_t hits = c.kind == kMeteoricOnbashira ? 3 : 1;
        EXPECT_EQ(900 - enemy.status.hp, hits * c.damage);
        // The scripted source is a local of this pass, so the context must let go of it before the
        // pass ends.
        rig->objects.ActorKind().run.random = &rig->game.GetRandom();
    }
}

TEST_F(KanakoCardsTest, MeteorsHitALoneEnemyThreeTimes_SixWithTheOrb_AndLogEveryHitAfterTheKill)
{
    for (const bool orb : {false, true}) {
        SCOPED_TRACE(orb);
        TearDown();
        SetUp();
        Build({"HHHHHHHHH", "H@p.HH.eH", "HHHHHHHHH"});
        RecordDeaths();
        // The record belongs to the fixture object and outlives TearDown and SetUp, so the deaths
        // of the first pass are cleared here.
        deaths.deaths.clear();
        CActor& leader = Actor('@');
        CActor& kanako = Kanako();
        if (orb)
            Wear(kanako, {static_cast<std::int16_t>(kKanakoCardsCardOrbBase + kMeteoricOnbashira)});
        CActor& enemy = Actor('e');
        // One hit point makes the first meteor fatal; the later hits then have to be logged
        // against an enemy already at zero.
        enemy.SetHp(1);
        const std::vector<RecordingMessageWindow::Line> lines = Declare(leader, Give(leader, Card, kMeteoricOnbashira));
        const std::string hit = std::string(kanako.GetName()) + "は" + enemy.GetName() + "に";
        std::size_t hits = 0;
        // Searching backwards from position 0 matches only at the start of the line, so a line
        // that merely mentions both names further on is not counted.
        for (const auto& line : lines)
            hits += line.text.rfind(hit, 0) == 0 ? 1 : 0;
        EXPECT_EQ(hits, orb ? 6u : 3u) << "the enemy is far from Kanako and still struck every time";
        EXPECT_EQ(enemy.status.hp, 0);
        ASSERT_FALSE(deaths.deaths.empty());
        EXPECT_EQ(deaths.deaths[0].victim, &enemy);
        EXPECT_EQ(deaths.deaths[0].killer, &kanako);
        // The cause is 209 plus the card's kind, 235 for this card.
        EXPECT_EQ(deaths.deaths[0].causeId, 209 + kMeteoricOnbashira);
    }
}

TEST_F(KanakoCardsTest, MeteorsFlashTheFloorRedThroughItsScreenEffect_CoveringItFromTheFirstLandingToTheLast)
{
    Build({"HHHHHHH", "H@p.e.H", "HHHHHHH"});
    CDungeonEffect screen(nullptr);
    // Attached before the action is prepared, so the card finds a screen effect to flash.
    rig->objects.ActorKind().run.screenEffect = &screen;
    CActor& leader = Actor('@');
    Kanako();
    Kavra::Testing::RecordingSpriteDrawer drawer;
    // Frames (1/64 s) on which the floor is drawn under red at all, and under red alone.
    std::int32_t firstRed = -1, lastRed = -1, coveredFrames = 0;
    bool wholeScreen = true;
    CUseItemAction action(&leader, Give(leader, Card, kMeteoricOnbashira), nullptr, nullptr);
    ASSERT_TRUE(Prepare(action));
    ASSERT_GT(PlayAction(action,
                         [&](std::int32_t frame) {
                             // PlayAction updates the rig's objects but knows nothing of this
                             // local effect, so it is advanced here by the same step to keep both
                             // in time.
                             screen.Update(TurnRig::kDt);
                             // Cleared on every frame, so an empty fill list means that this frame
                             // had no red.
                             drawer.ClearRecords();
                             screen.Draw(drawer);
                             if (drawer.fills.empty())
                                 return;
                             // The last fill is the one drawn on top.
                             const Kavra::Testing::RecordedFill& fill = drawer.fills.back();
                             EXPECT_EQ((std::array{fill.color[0], fill.color[1], fill.color[2]}), (std::array{1.0f, 0.0f, 0.0f}));
                             wholeScreen = wholeScreen && fill.rect.right - fill.rect.left == 1280 &&
                                           fill.rect.bottom - fill.rect.top == 720;
                             firstRed = firstRed < 0 ? frame : firstRed;
                             lastRed = frame;
                             // Full opacity counts as covered; frames of the rise and of the
                             // clearing move lastRed but not this count.
                             coveredFrames += fill.color[3] >= 1.0f ? 1 : 0;
                         }),
              0);
    ASSERT_GE(firstRed, 0) << "the screen never flashed";
    EXPECT_TRUE(wholeScreen);
    // Red rises for 0.1 s from the first landing, covers until 0.9333 s and clears over 0.366 s.
    EXPECT_NEAR(lastRed - firstRed, (0.9333333f + 0.366f - 0.4f) * 64, 2);
    // The first landing is at 0.4 s and red is full 0.1 s later, so it covers from 0.5 s to 0.9333
    // s, about 28 frames. The whole flash above lasts about 58, and both allow two frames for
    // rounding.
    EXPECT_NEAR(coveredFrames, (0.9333333f - 0.5f) * 64, 2);
    EXPECT_EQ(screen.Flash().state, Kavra::ScreenFade::Idle) << "the floor is clear again when the meteors are over";
}

TEST_F(KanakoCardsTest, OnbashiraWithNobodyInSightSaysSo_WithoutKanakoNothingHappens)
{
    // Walls part Kanako's room from the enemy's, so she is present but sees no one to strike.
    Build({"HHHHHHHHHH", "H@p.HH..eH", "HHHHHHHHHH"});
    CActor& leader = Actor('@');
    CActor& kanako = Kanako();
    CActor& enemy = Actor('e');
    const std::int32_t hp = enemy.status.hp;
    EXPECT_TRUE(Has(DeclareTexts(leader, Give(leader, Card, kExpandedOnbashira)), "しかし、だれもいなかった。"));
    EXPECT_EQ(enemy.status.hp, hp) << "the enemy is in another room";
    // With no hit points left she counts as absent, and the card reports nothing instead of
    // healing her back up.
    kanako.SetHp(0);
    EXPECT_TRUE(Has(DeclareTexts(leader, Give(leader, Card, kKanakoCardsGodOfGruel)), "しかし、なにも起きなかった。"));
    EXPECT_EQ(kanako.status.hp, 0);
}

} // namespace
