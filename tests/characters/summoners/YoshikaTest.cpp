// Yoshika with real items: when she may eat, what she swallows and how she heals, the cake
// that kills her, GuardSteal, the stomach released on her death and written to a save.

#include "game/actions/items/ItemActionFloor.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "app/eActorType.h"
#include "characters/summoners/EatAnything.h"
#include "characters/summoners/Yoshika.h"
#include "game/actors/DeadInfo.h"
#include "game/attacks/CAttackAction.h"
#include "items/CInventory.h"
#include "support/FixedMapCamera.h"
#include "support/RecordReader.h"
#include "support/RecordingTurnHooks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Puts Yoshika beside the leader on a small walled floor and checks what eating, dying and saving
// do to her stomach, her inventory, the leader's items and her hit points. Some tests fill the
// stomach directly, others run the real attack action, once with the camera on the floor and once
// with it far away. Her death and her save record both rest on one rule: an item in the stomach is
// held by that list, not by her inventory.
constexpr std::int32_t kYoshikaTestYoshika = static_cast<std::int32_t>(eActorType::Yoshika);
constexpr std::int32_t kYoshikaTestGuardSteal = 51;

class YoshikaTest : public ItemActionFloor {
protected:
    void SetUp() override
    {
        ItemActionFloor::SetUp();
        rig->objects.ActorKind().run.turns = &deaths;
        rig->map.SetCameraView(&camera);
        camera.rect = {0, 0, 3000, 1000};
        Build({
            "HHHHHHH",
            "H@....H",
            "H.....H",
            "HHHHHHH",
        });
    }
    // The cast to a reference throws if the actor's behaviour is not a Yoshika, so a test stops
    // there instead of going on with a wrong type.
    Yoshika& Eater(CActor& yoshika) { return dynamic_cast<Yoshika&>(*yoshika.GetBehaviour()); }
    // The default cell (2, 1) is next to the leader at (1, 1). The name is set because the
    // expected log lines spell it out.
    CActor& MakeYoshika(std::int32_t rank, GridPoint at = {2, 1})
    {
        CActor& yoshika = rig->Place(kYoshikaTestYoshika, kActorEnemy, at, rank);
        yoshika.status.SetName("Yoshika");
        return yoshika;
    }
    /// She eats from the leader, played out.
    void Eat(CActor& yoshika)
    {
        CAttackAction action(&yoshika, &Actor('@'), yoshika.GetBehaviour()->GetAttack(1));
        if (Prepare(action)) // unseen, it is applied as it is prepared
            PlayAction(action);
    }
    // Fills the stomach without the attack, so nothing is healed and the leader loses nothing. She
    // must have a stomach, as the pointer is not checked.
    void Swallowed(CActor& yoshika, std::int32_t count)
    {
        for (std::int32_t n = 0; n < count; ++n)
            Eater(yoshika).Stomach()->Add(registry->CreateItem(Drug, 0));
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    RecordingTurnHooks deaths;
    FixedMapCamera camera;
};

TEST_F(YoshikaTest, ASwallowedItemDestroyedThroughTheRegistryLeavesHerStomach)
{
    CActor& yoshika = MakeYoshika(4);
    Swallowed(yoshika, 2);
    CInventory& stomach = *Eater(yoshika).Stomach();
    IItemImpl* first = stomach.Items()[0];
    EXPECT_EQ(first->GetOwner(), &yoshika) << "held for her, in the stomach";
    registry->DestroyItem(first, false);
    ASSERT_EQ(stomach.Count(), 1) << "its holder is the list it was in";
    // MayDie moves the stomach into her inventory. Two were swallowed and one destroyed, so
    // exactly one arrives there.
    EXPECT_TRUE(Eater(yoshika).MayDie(DeadInfo{}));
    EXPECT_EQ(InventoryOf(yoshika).Count(), 1);
}

TEST_F(YoshikaTest, SheEatsOnlyWhileHurtAndWithinHerRankIndex)
{
    struct Case {
        std::int32_t rank, swallowed;
        bool hurt, eats;
    };
    // She eats while hurt and while the number swallowed is below her rank: 3 of 4 leaves room, 4
    // of 4 does not, and at rank 0 even an empty stomach is full. The last row has room but no
    // wound.
    const Case cases[] = {
        {0, 0, true, false}, {1, 0, true, true},   {1, 1, true, false},
        {4, 3, true, true},  {4, 4, true, false},  {4, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank << " swallowed " << c.swallowed);
        CActor& yoshika = MakeYoshika(c.rank, {3, 2});
        Swallowed(yoshika, c.swallowed);
        // One point below the maximum already counts as hurt.
        if (c.hurt)
            yoshika.SetHp(yoshika.status.GetMaxHp() - 1);
        EXPECT_EQ(yoshika.GetBehaviour()->GetAttack(1)->CanChoose(&yoshika), c.eats);
        // Taken off the map so that the next case can use the same cell.
        rig->map.RemoveObject(&yoshika);
    }
}

TEST_F(YoshikaTest, OnlyTheLeadersUnequippedItemsAreFood)
{
    CActor& yoshika = MakeYoshika(4);
    CActor& leader = Actor('@');
    CAttackMethod& eat = *yoshika.GetBehaviour()->GetAttack(1);
    EXPECT_FALSE(eat.CanUseOn(&yoshika, &leader)) << "nothing carried";
    // The steps build on each other: the weapon stays worn while the drug is added, so the drug
    // alone turns the answer to true.
    leader.EquipWeapon(Give(leader, Weapon, 0));
    EXPECT_FALSE(eat.CanUseOn(&yoshika, &leader)) << "only what is worn";
    Give(leader, Drug, 0);
    EXPECT_TRUE(eat.CanUseOn(&yoshika, &leader));
}

// The parameter tells whether the camera shows the floor. Both ways must end in the same state,
// though the unseen one is applied in Prepare and plays nothing.
class YoshikaEats : public YoshikaTest, public ::testing::WithParamInterface<bool> {};

TEST_P(YoshikaEats, SheSwallowsAnItemWholeAndHeals)
{
    if (!GetParam())
        camera.rect = {100000, 100000, 101300, 100500};
    CActor& yoshika = MakeYoshika(4);
    CActor& leader = Actor('@');
    leader.EquipWeapon(Give(leader, Weapon, 0));
    IItemImpl* meal = Give(leader, Drug, 0);
    const std::string name = itemHost.DisplayName(meal);
    yoshika.SetHp(1);
    Eat(yoshika);
    ASSERT_EQ(Eater(yoshika).Stomach()->Count(), 1);
    EXPECT_EQ(Eater(yoshika).Stomach()->Items()[0], meal);
    // The worn weapon is what remains. It is not food, which leaves the drug as the one possible
    // meal and the result free of chance.
    EXPECT_EQ(leader.CountCarriedItems(), 1);
    EXPECT_EQ(yoshika.status.hp, yoshika.status.GetMaxHp());
    EXPECT_TRUE(Has(Lines(), "Yoshikaは" + name + "を丸のみしてしまった！"));
}

TEST_P(YoshikaEats, TheCakeIsTheEndOfHer)
{
    if (!GetParam())
        camera.rect = {100000, 100000, 101300, 100500};
    CActor& yoshika = MakeYoshika(4);
    CActor& leader = Actor('@');
    IItemImpl* cake = Give(leader, Food, EatAnything::kEchigoShortKind);
    yoshika.SetHp(1);
    Eat(yoshika);
    EXPECT_FALSE(Registered(cake));
    EXPECT_EQ(yoshika.status.hp, 1) << "not healed";
    ASSERT_EQ(deaths.deaths.size(), 1u);
    EXPECT_EQ(deaths.deaths[0].victim, &yoshika);
    // The leader whose cake she ate is recorded as the killer.
    EXPECT_EQ(deaths.deaths[0].killer, &leader);
    EXPECT_EQ(deaths.deaths[0].causeId, 165);
}

TEST_P(YoshikaEats, GuardStealKeepsTheItemsAndHerHunger)
{
    if (!GetParam())
        camera.rect = {100000, 100000, 101300, 100500};
    CActor& yoshika = MakeYoshika(4);
    CActor& leader = Actor('@');
    IItemImpl* shield = Make(Shield, 0, {kYoshikaTestGuardSteal}, 1);
    // A returned pointer equal to the shield means it was stored as its own inventory entry.
    ASSERT_EQ(leader.PutInInventory(shield), shield);
    leader.EquipShield(shield);
    Give(leader, Drug, 0);
    yoshika.SetHp(1);
    Eat(yoshika);
    EXPECT_EQ(Eater(yoshika).Stomach()->Count(), 0);
    EXPECT_EQ(leader.CountCarriedItems(), 2);
    EXPECT_EQ(yoshika.status.hp, 1);
    EXPECT_TRUE(Has(Lines(), "Yoshikaは、Heroからアイテムを奪い取ることが出来なかった。"));
}

INSTANTIATE_TEST_SUITE_P(SeenAndUnseen, YoshikaEats, ::testing::Bool());

TEST_F(YoshikaTest, HerDeathReturnsTheStomachAndDropsWhatDoesNotFit)
{
    CActor& yoshika = MakeYoshika(4);
    // Her inventory holds 20. With 18 already there, two of the three swallowed items fit and the
    // third has to go to the floor.
    for (int n = 0; n < 18; ++n)
        Give(yoshika, Drug, 1);
    Swallowed(yoshika, 3);
    yoshika.SetHp(0);
    DeadInfo death;
    death.victim = &yoshika;
    death.causeKind = 1;
    death.causeId = 0;
    EXPECT_TRUE(death.ConfirmDeath(yoshika));
    EXPECT_EQ(Eater(yoshika).Stomach(), nullptr);
    EXPECT_EQ(yoshika.CountCarriedItems(), 20);
    Play();
    std::int32_t lying = 0;
    // Counts over all ten open cells, because the test does not fix where the item lands.
    for (std::int32_t y = 1; y <= 2; ++y)
        for (std::int32_t x = 1; x <= 5; ++x)
            lying += ItemAt({x, y}) != nullptr;
    EXPECT_EQ(lying, 1) << "the one that did not fit lies on the floor, not lost";
}

TEST_F(YoshikaTest, TheStomachComesBackFromASaveWithIdenticalBytes)
{
    CActor& yoshika = MakeYoshika(4);
    Swallowed(yoshika, 2);
    // A copy, since the loop below empties the list it was taken from.
    const std::vector<IItemImpl*> eaten = Eater(yoshika).Stomach()->Items();
    // The registry numbers its items as it is saved, before the actors.
    for (std::size_t n = 0; n < eaten.size(); ++n)
        eaten[n]->SetSerial(static_cast<std::int32_t>(n) + 7);
    Serializer first;
    yoshika.GetBehaviour()->Save(first);
    // The registry keeps the items while the record is read back (a load finds them there).
    for (IItemImpl* item : eaten)
        Eater(yoshika).Stomach()->Remove(item);

    Deserializer in = test::RecordReader(first.Bytes);
    yoshika.GetBehaviour()->Load(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(Eater(yoshika).Stomach()->Items(), eaten);
    Serializer second;
    yoshika.GetBehaviour()->Save(second);
    EXPECT_EQ(second.Bytes, first.Bytes);

    Deserializer again = test::RecordReader(first.Bytes);
    yoshika.GetBehaviour()->Load(again);
    EXPECT_TRUE(again.Failed()) << "the items are held by the stomach already: a damaged save";
}

TEST_F(YoshikaTest, AnOlderSaveHasNoStomachAndANonEnemyNone)
{
    CActor& yoshika = MakeYoshika(4);
    Serializer out;
    yoshika.GetBehaviour()->Save(out);
    const std::size_t withStomach = out.Bytes.size();
    Deserializer in;
    in.Bytes = out.Bytes;
    in.Version = 0x10007;
    yoshika.GetBehaviour()->Load(in);
    // An empty stomach takes four bytes in the current format. Read as the older version, exactly
    // those four are left over.
    EXPECT_EQ(in.Remaining(), 4u) << "an older format keeps no stomach: nothing is read for it";
    yoshika.SetCategory(kActorFriend);
    Serializer partner;
    yoshika.GetBehaviour()->Save(partner);
    EXPECT_EQ(partner.Bytes.size() + 4, withStomach) << "only an enemy writes a stomach";
}

} // namespace
