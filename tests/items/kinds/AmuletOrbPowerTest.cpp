/*
 * Tests three kinds of item through the way they change something else: amulets and orbs hand
 * abilities over, and power items raise or lower the four barrage values of an actor. Combine and
 * ApplyPower act at once, while Use only queues commands, and the change comes when Play runs
 * them. The tests therefore look at the target both before and after playing.
 */
#include "items/ItemTestTables.h"

#include "items/kinds/CAmuletImpl.h"
#include "items/kinds/COrbImpl.h"
#include "items/kinds/CPowerImpl.h"
#include "items/kinds/CRankedItemImpl.h"

#include <array>

namespace {

class AmuletOrbPower : public ItemActorTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the equipment tables are added to what it
        // prepared.
        ItemActorTest::SetUp();
        LoadEquipmentTables();
    }
};

TEST_F(AmuletOrbPower, AmuletsTakeOnlyTheirSideOfTheAbilities)
{
    IItemImpl* amulet = registry->CreateItem(Amulet, 0);
    IItemImpl* partner = registry->CreateItem(Amulet, 29);
    EXPECT_EQ(amulet->GetCapacity(), 2);
    EXPECT_EQ(partner->GetCapacity(), 20) << "four groups of 10, held at 20";
    struct Case {
        IItemImpl* item;
        std::int16_t id;
        bool fits;
    };
    // Ability 40 fits only the ordinary amulet and 120 only the partner one. The numbers 5 and -1
    // are refused where they are tried.
    for (const Case& c : {Case{amulet, 40, true}, Case{amulet, 5, false}, Case{amulet, 120, false},
                          Case{partner, 120, true}, Case{partner, 40, false}, Case{partner, -1, false}})
        EXPECT_EQ(c.item->CanAddAbility(c.id), c.fits) << c.item->GetKind() << "/" << c.id;

    // Ability 120 itself would fit, as the cases above show, so the refusal comes from the item
    // and not from the ability.
    EXPECT_FALSE(partner->CanCombine(registry->CreateItem(Orb, 120))) << "a partner amulet never combines";
    // Ability 40 is one the ordinary amulet accepts, which leaves the partner amulet itself as the
    // reason for the refusal.
    partner->SetAbilityList({40});
    EXPECT_FALSE(amulet->CanCombine(partner)) << "nor serves as material";
}

TEST_F(AmuletOrbPower, AConflictingAmuletPassesOnlyItsCurse)
{
    IItemImpl* amulet = Make(Amulet, 0, {68}, 2);
    IItemImpl* material = Make(Amulet, 2, {67}, 2); // Sadist excludes Masochist
    EXPECT_FALSE(amulet->Combine(material));
    // The curse alone turns the refusal into a success: there is now something to pass on,
    // although ability 67 still stays behind.
    material->SetStatus(kItemCursed);
    ASSERT_TRUE(amulet->Combine(material));
    EXPECT_EQ(amulet->GetAbilities(), std::vector<std::int16_t>{68});
    EXPECT_TRUE(amulet->HasStatus(kItemCursed));

    IItemImpl* crowded = Make(Amulet, 0, {40, 41, 42}, 3);
    // Amulet 0 has room for two, so recounting its capacity cuts the list from the end and 42 is
    // lost.
    crowded->UpdateAbilityCapacity();
    EXPECT_EQ(crowded->GetAbilities(), (std::vector<std::int16_t>{40, 41}));

    EXPECT_EQ(registry->CreateItem(Amulet, 1)->CountFixedAbility(40), 2);
}

TEST_F(AmuletOrbPower, AmuletAndOrbPrices)
{
    IItemImpl* amulet = Make(Amulet, 0, {40}, 2); // 1000 + 400
    EXPECT_EQ(amulet->GetBuyPrice(), 1400);
    amulet->SetStatus(kItemCursed | kItemBlessed);
    // The two statuses together add 300 to the 1400.
    EXPECT_EQ(amulet->GetBuyPrice(), 1700);
    // Selling halves only the 250 + 200 and then adds 1000, which makes 1225.
    EXPECT_EQ(amulet->GetSellPrice(), (250 + 200) / 2 + 1000);

    IItemImpl* orb = registry->CreateItem(Orb, 40);
    orb->SetStatus(kItemCursed);
    EXPECT_EQ(orb->GetSellPrice(), 200) << "a cursed orb sells at its full price";
    EXPECT_TRUE(orb->Validate());
    IItemImpl* banned = registry->CreateItem(Orb, 7);
    EXPECT_FALSE(banned->Validate());
}

TEST_F(AmuletOrbPower, HoldingUpAnOrbCombinesOrTellsTheRefusal)
{
    IItemImpl* orb = registry->CreateItem(Orb, 41);
    IItemImpl* amulet = registry->CreateItem(Amulet, 0);
    CCommandController commands;
    orb->Use(&commands, actor, amulet, 0.2f);
    EXPECT_TRUE(amulet->GetAbilities().empty()) << "nothing changes before the presentation";
    // The names are read while the amulet is still unchanged, because the expected lines quote
    // them as they were when the orb was held up.
    const std::string orbName = orb->GetDisplayName();
    const std::string target = amulet->GetDisplayName();
    const std::string user = actor->GetName();
    EXPECT_EQ(Play(commands), (std::vector<std::string>{user + "は" + orbName + "を、" + target + "にかざした！",
                                                        orbName + "は" + target + "に、合成された！"}));
    EXPECT_EQ(amulet->GetAbilities(), std::vector<std::int16_t>{41});

    IItemImpl* weapon = registry->CreateItem(Weapon, 0);
    orb->Use(&commands, actor, weapon, 0);
    const std::vector<std::string> lines = Play(commands);
    // A refusal still shows the orb being held up, so the failure is told in the second line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], orbName + "は" + weapon->GetDisplayName() + "に、合成できなかった。");
    EXPECT_TRUE(weapon->GetAbilities().empty());
}

TEST_F(AmuletOrbPower, PowerMeetsEachCapAndNeverLowersAValueAboveIt)
{
    struct Case {
        std::int32_t amount;
        std::array<std::uint16_t, 4> before, after;
    };
    // The caps are 5, 15, 25 and 50. Adding 3 stops at each of them, while values of 200 stay as
    // they are. Taking 3 away stops at 0, and the second value shows that the cap still counts on
    // the way down: 20 - 3 = 17 is held at 15, but 17 fits under 25 and 50.
    const Case cases[] = {{3, {4, 14, 24, 49}, {5, 15, 25, 50}},
                          {2, {0, 0, 0, 0}, {2, 2, 2, 2}},
                          {2, {200, 200, 200, 200}, {200, 200, 200, 200}},
                          {-3, {2, 20, 20, 20}, {0, 15, 17, 17}}};
    for (const Case& c : cases) {
        auto* power = static_cast<CPowerImpl*>(registry->CreateItem(Power, 0));
        power->SetAmount(c.amount);
        std::copy(c.before.begin(), c.before.end(), actor->status.barragePower);
        host.ApplyPower(power, *actor);
        EXPECT_EQ(std::vector<std::uint16_t>(actor->status.barragePower, actor->status.barragePower + 4),
                  std::vector<std::uint16_t>(c.after.begin(), c.after.end()))
            << c.amount;
    }

    auto* power = static_cast<CPowerImpl*>(registry->CreateItem(Power, 1));
    power->SetDropValue(1);
    std::fill(actor->status.barragePower, actor->status.barragePower + 4, 1);
    CCommandController commands;
    // With no target the power goes to its user, and the value stays at 1 until the queue is
    // played.
    power->Use(&commands, actor, nullptr, 0.1f);
    EXPECT_EQ(actor->status.barragePower[0], 1);
    Play(commands);
    EXPECT_EQ(actor->status.barragePower[0], 2);

    std::uint8_t bytes[4];
    // A negative amount checks that the sign survives the four bytes. SameAs compares the amount
    // too, so the fresh copy differs until it has read the record.
    power->SetAmount(-7);
    power->WriteExtraRecord(bytes, 4);
    auto* copy = static_cast<CPowerImpl*>(registry->CreateItem(Power, 1));
    EXPECT_FALSE(copy->SameAs(power));
    ASSERT_TRUE(copy->ReadExtraRecord(bytes, 4));
    EXPECT_EQ(copy->GetAmount(), -7);
    EXPECT_TRUE(copy->SameAs(power));
    EXPECT_FALSE(power->IsSellable());
}

} // namespace
