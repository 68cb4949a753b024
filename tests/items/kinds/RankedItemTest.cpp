/*
 * Checks the rules that weapons and shields share through CRankedItemImpl: level, growth,
 * correction, rank, price, combination and the saved record. The fixture loads the equipment
 * tables and creates items by category and kind, and the expected numbers depend on those table
 * rows. Level drives growth and the correction limit, rank selects the name, texts, fixed
 * abilities and starting growth, and prices and records are then built from that state. The last
 * test feeds the same state from a single packed value of an old record.
 */
#include "items/ItemTestTables.h"

#include "items/kinds/CShieldImpl.h"
#include "items/kinds/CWeaponImpl.h"
#include "items/ItemActorHost.h"
#include "items/LegacyItemRecords.h"

#include <array>
#include <string>

namespace {

class RankedItem : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        LoadEquipmentTables();
    }
    // Inside the fixture this function hides the category constant of the same name, so the
    // constant has to be written ::Weapon, here and in the tests.
    CRankedItemImpl* Weapon(std::int32_t kind = 0) { return static_cast<CRankedItemImpl*>(registry->CreateItem(::Weapon, kind)); }
    CRankedItemImpl* Shield(std::int32_t kind = 0) { return static_cast<CRankedItemImpl*>(registry->CreateItem(::Shield, kind)); }
};

TEST_F(RankedItem, TheCorrectionStaysWithinBasePlusStepPerLevel)
{
    CRankedItemImpl* sword = Weapon();
    sword->AddLevel(5);
    EXPECT_EQ(sword->GetLevel(), 5);
    // The limit is 3 at level 0 and rises by 1 per level, so five levels give 3 + 5 = 8, with the
    // floor mirrored at -8. SetCorrection clamps first and then reports whether the stored value
    // changed, which is why repeating 12 returns false.
    EXPECT_EQ(sword->GetCorrectionLimit(), 8);
    EXPECT_EQ(sword->GetCorrectionFloor(), -8);
    EXPECT_TRUE(sword->SetCorrection(12));
    EXPECT_EQ(sword->GetCorrection(), 8);
    EXPECT_FALSE(sword->SetCorrection(12)) << "clamped to where it already is";
    EXPECT_TRUE(sword->SetCorrection(-40));
    EXPECT_EQ(sword->GetCorrection(), -8);
    EXPECT_STREQ(sword->GetDisplayName(), "陰陽ボール-8");

    ItemActorHost host;
    host.SetCorrection(sword, 3);
    EXPECT_EQ(host.Correction(sword), 3);
    EXPECT_EQ(host.Growth(sword), 10) << "five levels at 2 each";
}

TEST_F(RankedItem, GrowthEndsLevellingAndLevel99GrowsFully)
{
    CRankedItemImpl* nearlyGrown = Weapon(3); // starts at growth 98
    // Growth is capped at 99 whatever the step would add to 98. Being fully grown also opens the
    // correction range to the full -99..99, though the item has gained only one level.
    nearlyGrown->AddLevel(1);
    EXPECT_EQ(nearlyGrown->GetGrowth(), 99);
    nearlyGrown->AddLevel(1);
    EXPECT_EQ(nearlyGrown->GetLevel(), 1) << "a fully grown item gains no level";
    EXPECT_EQ(nearlyGrown->GetCorrectionLimit(), 99);
    EXPECT_TRUE(nearlyGrown->SetCorrection(-99));

    CRankedItemImpl* still = Weapon(1); // growth switched off
    still->AddLevel(10);
    EXPECT_EQ(still->GetGrowth(), 0);
    // Level 10 plus 256 is held at 99, and reaching that level sets growth to 99 even for a kind
    // whose growth is off.
    still->AddLevel(256); // counted wide, not as one byte (which would be 0)
    EXPECT_EQ(still->GetLevel(), 99);
    EXPECT_EQ(still->GetGrowth(), 99);
    EXPECT_EQ(still->GetCapacity(), 20) << "99 levels + 2 slots, held at 20";

    CRankedItemImpl* steps = Weapon();
    steps->AddLevel(20); // 15 levels at 2 reach 30, then 3 each: 30 + 2 + 4 x 3
    // The step depends on the growth before the level: at exactly 30 the sixteenth level still
    // adds 2, and from 32 on each adds 3.
    EXPECT_EQ(steps->GetGrowth(), 44);
}

TEST_F(RankedItem, RankingUpPastTheLastRankWrapsToRankZero)
{
    CRankedItemImpl* sword = Weapon();
    sword->RankUp();
    EXPECT_STREQ(sword->GetName(), "陰陽玉");
    EXPECT_EQ(sword->GetGrowth(), 10);
    EXPECT_EQ(ItemActorHost().Rank(sword), 1) << "the actors draw the rank's own row";
    EXPECT_TRUE(sword->HasFixedAbility(3));
    sword->RankUp();
    EXPECT_EQ(sword->GetFixedAbilityCount(), 2);
    // Ranks run 0, 1, 2 and then 0 again, so the third step wraps. The wrap also takes back the
    // growth the higher ranks started with.
    sword->RankUp();
    EXPECT_EQ(sword->GetRank(), 0);
    EXPECT_STREQ(sword->GetDisplayName(), "陰陽ボール");
    EXPECT_EQ(sword->GetFixedAbilityCount(), 0);
    EXPECT_EQ(sword->GetGrowth(), 0) << "moved back by the difference of the starts";

    CRankedItemImpl* fiveRanks = Weapon(2); // its table claims five ranks; only three have names
    // Three steps go 0, 1, 2, 0: the wrap follows the ranks that have names, not the count in the
    // table.
    for (int i = 0; i < 3; ++i)
        fiveRanks->RankUp();
    EXPECT_EQ(fiveRanks->GetRank(), 0);

    CRankedItemImpl* falling = Shield(3); // 98, then a start of -100
    // The growth moves by the difference of the two starts, -100 - 98 = -198, which would give
    // -100. It is held at -99, and Validate accepts that lowest value.
    falling->RankUp();
    EXPECT_EQ(falling->GetGrowth(), -99);
    EXPECT_TRUE(falling->Validate());
}

TEST_F(RankedItem, ReadingsAndDescriptionsFollowTheRank)
{
    struct Case {
        std::int32_t rank;
        const char* weaponReading;
        const char* shieldReading;
    };
    const Case cases[] = {
        {0, "【いんようぼーる】", "【つけものいし】"},
        {1, "【いんようだま】", "【かなめいし】"},
        {2, "【いんようきしんぎょく】", "【てんくうのれいせき】"},
    };
    CRankedItemImpl* sword = Weapon(0);
    CRankedItemImpl* stone = Shield(8);
    sword->SetUnidentified(); // shown even so
    // Kept as string copies so that the comparison below looks at the characters; two plain
    // pointers would be compared by address.
    std::string swordBefore, stoneBefore;
    for (const Case& c : cases) {
        ASSERT_EQ(sword->GetRank(), c.rank);
        EXPECT_STREQ(sword->GetReading(), c.weaponReading) << c.rank;
        EXPECT_STREQ(sword->GetDescription(), RankedItemDescription(::Weapon, 0, c.rank)) << c.rank;
        EXPECT_NE(sword->GetDescription(), swordBefore) << "the text changes with the rank";
        EXPECT_STREQ(stone->GetReading(), c.shieldReading) << c.rank;
        EXPECT_STREQ(stone->GetDescription(), RankedItemDescription(::Shield, 8, c.rank)) << c.rank;
        EXPECT_NE(stone->GetDescription(), stoneBefore) << "the text changes with the rank";
        swordBefore = sword->GetDescription();
        stoneBefore = stone->GetDescription();
        // Ranking up comes last in the pass, so each row is checked at its own rank before both
        // items move on to the next.
        sword->RankUp();
        stone->RankUp();
    }
}

TEST_F(RankedItem, AnUnidentifiedItemHidesItsCorrection)
{
    CRankedItemImpl* sword = Weapon();
    sword->AddLevel(2);
    sword->SetCorrection(5);
    EXPECT_STREQ(sword->GetDisplayName(), "陰陽ボール+5");
    sword->SetUnidentified();
    // The correction is only hidden: once the item is identified and its name rebuilt, +5 shows
    // again.
    EXPECT_STREQ(sword->GetDisplayName(), "陰陽ボール");
    sword->Identify();
    sword->UpdateDisplayName();
    EXPECT_STREQ(sword->GetDisplayName(), "陰陽ボール+5");
    sword->SetStatus(kItemEquipped);
    sword->SetForgotten();
    EXPECT_FALSE(sword->HasStatus(kItemForgotten)) << "not while equipped";
}

TEST_F(RankedItem, PricesCountCorrectionLevelRowAndAbilities)
{
    CRankedItemImpl* sword = Weapon();
    sword->SetAbilityList({5, 15}); // 50 + 150 on a row of 101
    // The row and abilities make 101 + 200 = 301. The curse halves that to 150 and the blessing
    // adds 1,000 afterwards, giving 1,150; halving last would give 650.
    sword->SetStatus(kItemCursed | kItemBlessed);
    EXPECT_EQ(sword->GetBuyPrice(), 1150);

    CRankedItemImpl* worn = Weapon();
    worn->SetCorrection(-3);
    EXPECT_EQ(worn->GetSellPrice(), 50 - 7) << "half of -15 rounds toward zero";

    CRankedItemImpl* ruined = Weapon(3);
    // This one level completes the growth, without which the correction could not go down to -99.
    // The worth is then 5 x -99 + 10 + 101 = -384, so both prices are 0. Blessed, it becomes -384
    // + 1,000 = 616, where clamping first would give 1,000.
    ruined->AddLevel(1);
    ruined->SetCorrection(-99);
    EXPECT_EQ(ruined->GetBuyPrice(), 0);
    EXPECT_EQ(ruined->GetSellPrice(), 0);
    const std::int32_t worth = 5 * ruined->GetCorrection() + 10 + 101; // below 0: owed, not paid
    ASSERT_LT(worth, 0);
    ruined->SetStatus(kItemBlessed);
    EXPECT_EQ(ruined->GetBuyPrice(), std::max(0, worth + 1000)) << "the blessing counts before the clamp";
}

TEST_F(RankedItem, CombiningTakesLevelsCorrectionsFittingAbilitiesAndBits)
{
    CRankedItemImpl* sword = Weapon();
    CRankedItemImpl* material = Weapon();
    material->AddLevel(2);
    material->SetCorrection(1);
    ASSERT_TRUE(sword->Combine(material));
    EXPECT_EQ(sword->GetLevel(), 2);
    EXPECT_EQ(sword->GetCorrection(), 1);
    EXPECT_STREQ(sword->GetDisplayName(), "陰陽ボール+1");

    CRankedItemImpl* shield = Shield();
    shield->SetAbilityList({20});
    EXPECT_FALSE(sword->CanCombine(shield)) << "a shield ability does not fit a weapon";
    shield->SetStatus(kItemCursed);
    EXPECT_FALSE(sword->Combine(shield)) << "another category's bits alone are not taken";
    // Only 86 fits a weapon. One fitting ability is enough for the combination to succeed, and 20
    // is dropped.
    shield->SetAbilityList({86, 20});
    ASSERT_TRUE(sword->Combine(shield));
    EXPECT_EQ(sword->GetAbilities(), std::vector<std::int16_t>{86});
    EXPECT_TRUE(sword->HasStatus(kItemCursed)) << "but they come along with a fitting ability";
    EXPECT_EQ(sword->GetLevel(), 2) << "a shield gives no levels to a weapon";

    CRankedItemImpl* frozen = Weapon();
    frozen->SetStatus(kItemFrozen);
    ASSERT_TRUE(sword->Combine(frozen)) << "a weapon's bits alone are taken";
    EXPECT_TRUE(sword->HasStatus(kItemFrozen));

    // An orb's kind is the number of the ability it gives, so orb 7 adds ability 7, and the same
    // fitting rule turns orb 40 away.
    IItemImpl* orb = registry->CreateItem(Orb, 7);
    EXPECT_TRUE(sword->Combine(orb));
    EXPECT_EQ(sword->CountAbility(7), 1);
    IItemImpl* amuletOrb = registry->CreateItem(Orb, 40);
    EXPECT_FALSE(sword->CanCombine(amuletOrb));
}

TEST_F(RankedItem, TheExtraRecordCarriesRankLevelCorrectionGrowthAndExtras)
{
    CRankedItemImpl* sword = Weapon();
    sword->RankUp();
    sword->AddLevel(3);
    sword->SetCorrection(-2);
    sword->SetExtraAbilities({1, 2});
    EXPECT_EQ(sword->CountFixedAbility(2), 1) << "extras count as fixed";
    std::vector<std::uint8_t> bytes(sword->GetExtraRecordSize());
    ASSERT_EQ(bytes.size(), 12u);
    sword->WriteExtraRecord(bytes.data(), static_cast<std::uint16_t>(bytes.size()));
    // Rank 1 and level 3 come first, then correction -2 as the signed byte 0xfe, then growth 16,
    // from a start of 10 at rank 1 plus three levels at 2. The extras 1 and 2 close the record as
    // 16-bit values, low byte first.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 3, 0xfe, 16, 8, 0, 2, 0, 1, 0, 2, 0}));

    CRankedItemImpl* copy = Weapon();
    ASSERT_TRUE(copy->ReadExtraRecord(bytes.data(), static_cast<std::uint16_t>(bytes.size())));
    EXPECT_STREQ(copy->GetDisplayName(), "陰陽玉-2");
    EXPECT_TRUE(copy->HasFixedAbility(3));
    EXPECT_EQ(copy->GetExtraAbilities(), (std::vector<std::int16_t>{1, 2}));
    // The capacity is not restored by the record, so it is copied by hand before the two items are
    // compared.
    copy->SetCapacityValue(sword->GetCapacity());
    EXPECT_TRUE(copy->SameAs(sword));

    const std::uint8_t shortRecord[2] = {2, 7};
    ASSERT_TRUE(copy->ReadExtraRecord(shortRecord, 2));
    EXPECT_EQ(copy->GetRank(), 2);
    EXPECT_EQ(copy->GetCorrection(), 0) << "the missing bytes read as zero";

    const std::uint8_t nameless[4] = {3, 0, 0, 0}; // rank 3: the kinds name ranks 0-2 only
    // Reading accepts a rank without a name, and only Validate rejects it, so a loader needs both
    // steps. The short record is read again afterwards to return to a valid state, which leaves
    // the shield ability as the sole cause of the next failure.
    ASSERT_TRUE(copy->ReadExtraRecord(nameless, 4));
    EXPECT_FALSE(copy->Validate());
    ASSERT_TRUE(copy->ReadExtraRecord(shortRecord, 2));
    EXPECT_TRUE(copy->Validate());

    copy->SetExtraAbilities({20}); // a shield ability
    EXPECT_FALSE(copy->Validate());
    EXPECT_EQ(Shield()->GetExtraRecordSize(), 4);
}

TEST_F(RankedItem, AnOldRecordsKindValueRanksLevelsAndCorrects)
{
    CRankedItemImpl* sword = Weapon();
    // The value is unpacked from the low byte up: 0x01 is the rank, 0x02 the level and 0xFE the
    // correction, read as signed -2. A category without such a rule yields a null pointer, which
    // must be checked before calling.
    LegacyKindValueRuleOf(::Weapon)(sword, 0x00FE0201);
    EXPECT_EQ(sword->GetRank(), 1);
    EXPECT_EQ(sword->GetLevel(), 2);
    EXPECT_EQ(sword->GetCorrection(), -2);
    EXPECT_EQ(LegacyKindValueRuleOf(Drug), nullptr);
}

} // namespace
