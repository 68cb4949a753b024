#include "ItemTestTables.h"

#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/actors/ConditionFixture.h"
#include "items/CInventory.h"
#include "items/ItemActorHost.h"

namespace {

class ItemEquip : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        archive = std::make_unique<TestDataArchive>(std::vector<TestDataArchive::Entry>{
            {"actor.spk", TestDataArchive::ScriptPack({kScript})},
        });
        ASSERT_TRUE(manager.LoadResources(0, nullptr));
        actor = manager.CreateActor(5, 0, kActorFriend, 0, 0, false);
        actor->run = &run;
    }
    void TearDown() override
    {
        manager.ClearAll(false);
        ItemTest::TearDown();
    }

    IItemImpl* Carried(std::int32_t category, std::vector<std::int16_t> abilities)
    {
        IItemImpl* item = Make(category, 0, std::move(abilities));
        EXPECT_EQ(InventoryOf(*actor).Add(item), item);
        return item;
    }

    Kavra::Testing::SynchronousWorkerPool pool;
    std::unique_ptr<TestDataArchive> archive;
    std::uint32_t counter = 0;
    CGameObjManager manager{counter};
    ItemActorHost host;
    ScriptedRandom random;
    ActorRunContext run{&random, &host};
    CActor* actor = nullptr;
};

TEST_F(ItemEquip, AbilityEffectsApplyOnceFromEitherEntryAndLeaveOnUnequip)
{
    const std::int32_t before = actor->status.maxHpBonus;
    IItemImpl* sword = Carried(Weapon, {86});
    actor->EquipWeapon(sword); // the actor's entry
    EXPECT_TRUE(sword->HasStatus(kItemEquipped));
    EXPECT_EQ(actor->GetWeapon(), sword);
    EXPECT_EQ(actor->status.maxHpBonus, before + 20);
    sword->Equip(); // equipping again changes nothing
    EXPECT_EQ(actor->status.maxHpBonus, before + 20);

    IItemImpl* shield = Carried(Shield, {86});
    shield->Equip(); // the item's entry
    EXPECT_EQ(actor->GetShield(), shield);
    EXPECT_EQ(actor->status.maxHpBonus, before + 40);

    sword->Unequip();
    EXPECT_EQ(actor->GetWeapon(), nullptr);
    EXPECT_FALSE(sword->HasStatus(kItemEquipped));
    EXPECT_EQ(actor->status.maxHpBonus, before + 20);
    actor->UnequipShield();
    EXPECT_EQ(actor->status.maxHpBonus, before);

    // Removing the ability from an unequipped item touches nobody; from an equipped one it does.
    sword->RemoveAbility(86);
    EXPECT_EQ(actor->status.maxHpBonus, before);
    shield->Equip();
    shield->RemoveAbility(86);
    EXPECT_EQ(actor->status.maxHpBonus, before);
}

TEST_F(ItemEquip, SwitchingWeaponsMovesTheEffectsAndPermanentConditions)
{
    IItemImpl* plain = Carried(Weapon, {});
    IItemImpl* strong = Carried(Weapon, {108, 86});
    const std::int32_t strength = actor->status.strengthBonus;
    strong->Equip();
    EXPECT_EQ(actor->status.strengthBonus, strength + 2);
    actor->EquipWeapon(plain);
    EXPECT_FALSE(strong->HasStatus(kItemEquipped));
    EXPECT_EQ(actor->status.strengthBonus, strength);

    IItemImpl* quick = Carried(Amulet, {78});
    quick->Equip();
    EXPECT_TRUE(actor->conditions.IsActive(Speedrun));
    EXPECT_TRUE(actor->conditions.slots[Speedrun].flags & kConditionPermanent);
    InventoryOf(*actor).Remove(quick);
    EXPECT_FALSE(actor->conditions.IsActive(Speedrun));
    EXPECT_EQ(quick->GetHolderKind(), eItemHolder::None);
}

TEST_F(ItemEquip, DetachingAndExchangingKeepTheListsAndHolders)
{
    CInventory& bag = InventoryOf(*actor);
    IItemImpl* first = Carried(Drug, {});
    IItemImpl* second = Carried(Weapon, {86});
    second->Equip();
    IItemImpl* loose = Make(Food, 0);
    loose->ExchangeHolder(second);
    EXPECT_EQ(bag.IndexOf(loose), 1);
    EXPECT_EQ(loose->GetOwner(), actor);
    EXPECT_EQ(second->GetHolderKind(), eItemHolder::None);
    EXPECT_FALSE(second->HasStatus(kItemEquipped));
    EXPECT_EQ(actor->GetWeapon(), nullptr);
    first->DetachFromHolder();
    EXPECT_EQ(bag.Items(), std::vector<IItemImpl*>{loose});
}

} // namespace
