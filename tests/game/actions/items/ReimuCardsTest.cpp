// Reimu's partner cards: the double barrier, the light orbs and the dragon slayer.

#include "game/actions/items/CardFloor.h"

#include "app/eActorType.h"

#include "items/cards/FantasticSealing.h"

#include <functional>

namespace {

constexpr std::int32_t kReimu = 45;
constexpr std::int32_t kDoubleSanctuary = 30, kFantasticSealing = 31, kDragonKiller = 32;
constexpr std::int16_t kReimuCardsSpellBooster = 123;

class ReimuCardsTest : public CardFloor {
protected:
    /// Partner `index` becomes Reimu with the base attack; every actor gets HP to spare.
    CActor& MakeReimu(std::size_t index = 0, std::uint16_t baseAttack = 40)
    {
        CActor& reimu = Actor('p', index);
        reimu.status.type = kReimu;
        reimu.status.baseAttack = baseAttack;
        // The loop reaches the actors that stand on the floor now, so a test places its extra
        // characters before calling this. Lost counts from the 500 HP set here and means nothing
        // without it.
        for (IGameObj* object = rig->objects.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
            auto* actor = static_cast<CActor*>(object);
            actor->SetMaxHpBonus(1000);
            actor->SetHp(500);
        }
        return reimu;
    }
    static std::int32_t Lost(const CActor& actor) { return 500 - actor.status.hp; }
    /// Plays the card's own list from t0 = 0 frame by frame; `each` sees the time after each frame.
    template <class Kind>
    void UseAndPlay(Kind& card, std::int32_t kind, CActor& user, const std::function<void(float)>& each = {})
    {
        EXPECT_TRUE(card.Init(kind, Card));
        CCommandController commands(CCommandController::New);
        card.Use(&commands, &user, nullptr, 0.0f);
        float time = 0;
        // The cap of 1000 frames makes a list that doesn't finish fail the check below instead of
        // hanging the run. The commands go before the objects in each frame, and the observer sees
        // the result of both.
        for (std::int32_t frame = 0; frame < 1000 && !commands.IsFinished(); ++frame) {
            commands.Update(TurnRig::kDt);
            rig->objects.UpdateAll(TurnRig::kDt);
            time += TurnRig::kDt;
            if (each)
                each(time);
        }
        ASSERT_TRUE(commands.IsFinished());
    }
};

TEST_F(ReimuCardsTest, DragonKillerHalvesWithEachStepAndSparesNoOne)
{
    for (const bool booster : {false, true}) {
        SCOPED_TRACE(booster);
        TearDown();
        SetUp();
        Build({
            "HHHHHHHHHHH",
            "H...@.....H",
            "H.........H",
            "H...pe.e..H",
            "H.........H",
            "H..pe.....H",
            "HHHHHHHHHHH",
        });
        CActor& reimu = MakeReimu();
        if (booster) {
            IItemImpl* amulet = Make(Amulet, 0, {kReimuCardsSpellBooster});
            ASSERT_EQ(reimu.PutInInventory(amulet), amulet);
            reimu.EquipAmulet(amulet);
        }
        const std::vector<std::string> lines = DeclareTexts(Actor('@'), Give(Actor('@'), Card, kDragonKiller));
        if (!booster) {
            // Steps add up over columns and rows: the other partner, one column and two rows away,
            // counts as three and loses 42. Each step after the first halves the hit, 170, 85, 42,
            // with the fraction dropped.
            EXPECT_EQ(Lost(Actor('e', 0)), 170) << "one step: 40 / 2 + 150";
            EXPECT_EQ(Lost(Actor('e', 2)), 85) << "two steps: halved once";
            EXPECT_EQ(Lost(Actor('@')), 85) << "the leader is hit too";
            EXPECT_EQ(Lost(Actor('e', 1)), 42) << "three steps: halved twice, truncated";
            EXPECT_EQ(Lost(Actor('p', 1)), 42) << "and the other partner";
            // Reimu herself isn't counted among the hit: 424 over five targets is told as 84, the
            // fraction dropped.
            EXPECT_TRUE(Has(lines, "平均" + std::to_string((170 + 85 + 85 + 42 + 42) / 5) + "のダメージをあたえた。"));
        } else {
            // The same enemy lost 42 without the amulet, and 42 times 1.5 is 63.
            EXPECT_EQ(Lost(Actor('e', 1)), 63) << "the booster's 1.5 comes after the halving";
        }
        EXPECT_EQ(Lost(reimu), 0);
    }
}

TEST_F(ReimuCardsTest, DragonKillerWithNobodyInReachSaysNothingHappened)
{
    Build({"HHHHHHHHHHHH", "H@.........H", "H.......p..H", "HHHHHHHHHHHH"});
    MakeReimu();
    CActor& leader = Actor('@');
    const std::vector<std::string> lines = DeclareTexts(leader, Give(leader, Card, kDragonKiller));
    EXPECT_TRUE(Has(lines, "しかし、なにも起きなかった。"));
    // Halving alone wouldn't bring this to zero: 170 halved seven times with truncation still
    // leaves 1. The zero shows that the reach ends before eight steps.
    EXPECT_EQ(Lost(leader), 0) << "eight steps away";
}

TEST_F(ReimuCardsTest, DoubleSanctuaryStrikesAdjacentEnemiesOnlyEvenAcrossAWallCorner)
{
    Build({
        "HHHHHHHH",
        "H@.....H",
        "H#p.e..H",
        "He#....H",
        "HHHHHHHH",
    });
    CActor& reimu = MakeReimu();
    const std::vector<std::string> lines = DeclareTexts(Actor('@'), Give(Actor('@'), Card, kDoubleSanctuary));
    EXPECT_EQ(Lost(Actor('e', 0)), 0) << "two cells away";
    // This enemy is diagonal to Reimu, and both cells that touch the two of them are wall, so the
    // corner doesn't shield it. The roll isn't scripted, so the loss is checked as a range, 70 to
    // 100.
    const std::int32_t lost = Lost(Actor('e', 1));
    EXPECT_GE(lost, 50 + 20) << "50-80 plus half of 40";
    EXPECT_LE(lost, 80 + 20);
    EXPECT_TRUE(Has(lines, std::string(reimu.GetName()) + "は" + Actor('e', 1).GetName() + "に" + std::to_string(lost) +
                               "のダメージをあたえた。"));

    // With the diagonal enemy gone nobody stands next to her.
    Actor('e', 1).SetHp(0);
    // The enemy is taken off the map as well as emptied of HP. The other one still stands two
    // cells away, so the line about nobody being there speaks of neighbours, not of the floor.
    rig->map.RemoveObject(&Actor('e', 1));
    EXPECT_TRUE(Has(DeclareTexts(Actor('@'), Give(Actor('@'), Card, kDoubleSanctuary)), "しかし、だれもいなかった。"));
}

TEST_F(ReimuCardsTest, FantasticSealingHitsEnemiesAndNeutralsInHerRoomWhenTheOrbsLand)
{
    Build({
        "HHHHHHHH",
        "H@.p...H",
        "H....e.H",
        "HHHHHHHH",
    });
    // A neutral character of a plain kind (the rig's own kind has no neutral status).
    CActor& npc = rig->Place(static_cast<std::int32_t>(eActorType::Keine), kActorNonPlayer, {5, 1});
    CActor& reimu = MakeReimu();
    CActor& enemy = Actor('e');
    // -1 means not hit yet. The callback keeps the first frame with lost HP, and a target that is
    // missed stays at -1 and fails the time check.
    float npcHit = -1, enemyHit = -1;
    FantasticSealing card;
    UseAndPlay(card, kFantasticSealing, Actor('@'), [&](float time) {
        if (npcHit < 0 && npc.status.hp < 500)
            npcHit = time;
        if (enemyHit < 0 && enemy.status.hp < 500)
            enemyHit = time;
    });
    // The list's first frame starts it: the hits land within two frames of 2.13 s.
    EXPECT_NEAR(npcHit, FantasticSealing::kSealingLength, 2 * TurnRig::kDt);
    EXPECT_NEAR(enemyHit, FantasticSealing::kSealingLength, 2 * TurnRig::kDt);
    EXPECT_EQ(Lost(Actor('@')), 0) << "the party is spared";
    EXPECT_EQ(Lost(reimu), 0);
    // The card is played directly and not declared, so no declaration line is in the count.
    EXPECT_TRUE(rig->log.lines.size() == 3u) << "two quiet lines and the average";
}

} // namespace
