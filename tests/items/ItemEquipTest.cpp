/*
 * Checks what happens when items meet an actor: carrying, saving, equipping, exchanging, throwing
 * and dropping. Equipping ties together the item's equipped bit, the actor's slot and the bonuses
 * or conditions its abilities give, and these must change together whichever side starts it and
 * however the item leaves. The tests share the fixture's actor, host, registry, manager and
 * scripted random source, so bonuses are compared with a value read beforehand and a local map is
 * unhooked before it goes.
 */
#include "ItemTestTables.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/actors/ConditionFixture.h"
#include "items/CInventory.h"
#include "items/CTrapImpl.h"
#include "game/actors/DamageResult.h"
#include "items/ItemActorHost.h"
#include "items/ItemDrops.h"
#include "dungeon/FloorDesc.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "support/RecordingMapHost.h"
#include "game/commands/CCommandController.h"
#include "support/RecordingMessageWindow.h"

namespace {

using ItemEquip = ItemActorTest;

TEST_F(ItemEquip, InventoryBlockNamesCarriedSerialsAndBindsOnlyUnheldItems)
{
    IItemImpl* sword = Carried(Weapon, {});
    IItemImpl* shield = Carried(Shield, {});
    sword->SetSerial(3);
    shield->SetSerial(4);
    Serializer out;
    host.SaveInventory(*actor, out);
    // The block is a count followed by the serials in bag order, each a four-byte little-endian
    // integer.
    EXPECT_EQ(out.Bytes, (std::vector<std::uint8_t>{2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}));

    // Read back: the carried items are let go first, an unknown or negative serial is
    // skipped, and a serial named twice binds its item once.
    InventoryOf(*actor).Remove(sword);
    InventoryOf(*actor).Remove(shield);
    Deserializer in;
    // Five serials follow the count: 4, 9, -1, 3 and 4 again. 9 matches no item, and by the second
    // 4 the shield is already held. The bag takes the block's order, so the shield comes first.
    in.Bytes = {5, 0, 0, 0, 4, 0, 0, 0, 9, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 4, 0, 0, 0};
    host.LoadInventory(*actor, in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(InventoryOf(*actor).Items(), (std::vector<IItemImpl*>{shield, sword}));

    // A count the block cannot hold fails the reader.
    Deserializer bad;
    // The count promises nine serials, but only four bytes follow.
    bad.Bytes = {9, 0, 0, 0, 3, 0, 0, 0};
    host.LoadInventory(*actor, bad);
    EXPECT_TRUE(bad.Failed());
}

TEST_F(ItemEquip, AbilityEffectsApplyOnceFromEitherEntryAndLeaveOnUnequip)
{
    const std::int32_t before = actor->status.maxHpBonus;
    IItemImpl* sword = Carried(Weapon, {86});
    // The entries are crossed on purpose: the sword goes on through the actor and comes off
    // through the item, the shield the other way round, so both paths must do the same work.
    actor->EquipWeapon(sword); // the actor's entry
    EXPECT_TRUE(sword->HasStatus(kItemEquipped));
    EXPECT_EQ(actor->GetWeapon(), sword);
    EXPECT_EQ(actor->status.maxHpBonus, before + 20);
    sword->Equip(); // equipping again changes nothing
    EXPECT_EQ(actor->status.maxHpBonus, before + 20);

    IItemImpl* shield = Carried(Shield, {86});
    shield->Equip(); // the item's entry
    EXPECT_EQ(actor->GetShield(), shield);
    // Ability 86 gives 20 for each item that carries it, so two items stack to 40.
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
    // The 20 returns with the shield, and removing the ability while it is worn must take it back
    // at once; otherwise the bonus would outlive its source.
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
    // Nothing is unequipped by hand here: equipping the second weapon has to release the first, or
    // its strength bonus would remain.
    actor->EquipWeapon(plain);
    EXPECT_FALSE(strong->HasStatus(kItemEquipped));
    EXPECT_EQ(actor->status.strengthBonus, strength);

    IItemImpl* quick = Carried(Amulet, {78});
    quick->Equip();
    EXPECT_TRUE(actor->conditions.IsActive(Speedrun));
    EXPECT_TRUE(actor->conditions.slots[Speedrun].flags & kConditionPermanent);
    // Leaving the bag also has to unequip; otherwise the permanent condition would stay with an
    // actor who no longer has the amulet.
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
    // The loose item takes the other's exact place, index 1, and its owner. The one pushed out was
    // in use, so it must also leave the weapon slot.
    loose->ExchangeHolder(second);
    EXPECT_EQ(bag.IndexOf(loose), 1);
    EXPECT_EQ(loose->GetOwner(), actor);
    EXPECT_EQ(second->GetHolderKind(), eItemHolder::None);
    EXPECT_FALSE(second->HasStatus(kItemEquipped));
    EXPECT_EQ(actor->GetWeapon(), nullptr);
    first->DetachFromHolder();
    EXPECT_EQ(bag.Items(), std::vector<IItemImpl*>{loose});
}

TEST_F(ItemEquip, AGenuineItemVanishesWhenItsDisguiseIsRevealed)
{
    IItemImpl* drug = Make(Drug, 0);
    CCommandController commands;
    // Revealing queues commands instead of acting at once, so the message appears when Play runs
    // them. The drug has no disguise yet.
    drug->RevealDisguise(&commands, actor);
    EXPECT_EQ(Play(commands), std::vector<std::string>{"item4-0は、消え去った。"});
    drug->SetDisguise(1, 3); // a disguise with no floor to come out on vanishes too
    drug->RevealDisguise(&commands, actor);
    // The message still names the drug itself, not the disguise it was given.
    EXPECT_EQ(Play(commands), std::vector<std::string>{"item4-0は、消え去った。"});

    EXPECT_EQ(RollFloorItem(100, *actor), nullptr) << "no floor, no item";
}

TEST_F(ItemEquip, DrugsAndTagsLeaveTheirThrownDamageToTheirOwnEffect)
{
    for (std::int32_t category : {Drug, Tag, Food, Weapon}) {
        DamageResult hit;
        DamageRequest request;
        request.source = actor; // thrown at nobody: a miss for no damage, drawing nothing
        request.hitKind = 3;
        request.damageKind = 3;
        // -7 is a marker: a category that works out thrown damage overwrites it with 0, while one
        // that leaves this to its own effect does not touch it. hit.hit is 0 either way and cannot
        // tell them apart.
        request.lost = -7;
        const bool damages = Make(category, 0)->CheckThrowHit(hit, request);
        EXPECT_EQ(damages, category != Drug && category != Tag) << category;
        EXPECT_EQ(hit.hit, 0);
        EXPECT_EQ(request.lost, damages ? 0 : -7) << category;
    }
}

TEST_F(ItemEquip, AFloorOfferingOnlyTheKnockAwayTagGivesNoItemInsteadOfRollingForEver)
{
    RecordingMapHost mapHost;
    CDungeonMap map(mapHost, random);
    DungeonDescription description;
    description.FloorNumber = 1;
    DropRow knockAway;
    knockAway.Category = Tag;
    knockAway.Kind = 18;
    knockAway.Weight = 4;
    // The description stores the address of a local row, so the row has to live as long as the map
    // is used.
    description.FloorDrops[DungeonDescription::Items] = {&knockAway};
    map.SetDescription(&description);
    manager.SetMap(&map);
    const std::size_t registered = registry->Items().size();
    for (int roll = 0; roll < 32; ++roll) {
        // Every queued try feeds one chance draw and one weighted draw from 1 to 4, the weight of
        // the only row, so each try lands on the tag that is turned down.
        random.Queue({7}); // the 0 % chance of the actor's own drop fails
        random.QueueRange(1, 4, 2);
    }
    EXPECT_EQ(RollFloorItem(0, *actor), nullptr);
    // Giving up must leave nothing behind: an item made and then rejected would raise this count.
    EXPECT_EQ(registry->Items().size(), registered);
    // The map is a local while the manager belongs to the fixture, so the pointer has to be
    // cleared before the map is destroyed.
    manager.SetMap(nullptr);
}

TEST_F(ItemEquip, TheHostAnswersForTheItemsAnActorCarries)
{
    LoadEquipmentTables();
    IItemImpl* amulet = Make(Amulet, 29, {86}); // a partner amulet: room for 20
    ASSERT_EQ(InventoryOf(*actor).Add(amulet), amulet);
    amulet->Equip();
    EXPECT_EQ(host.CountCarriedItems(*actor), 1);
    EXPECT_EQ(host.CarriedItem(*actor, 0), amulet);
    EXPECT_EQ(host.CarriedItem(*actor, 1), nullptr);
    // Room for 20 abilities does not make the amulet a container, so it has no room for items.
    EXPECT_FALSE(host.ContainerHasRoom(amulet));
    const std::int32_t bonus = actor->status.maxHpBonus;
    // The worn amulet already gives 20 through 86. Replacing the list must neither drop that nor
    // add it twice, so the total rises by 10 + 50 = 60.
    host.SetAbilities(amulet, {200, 86, 201}); // LifeBooster stays, +10 and +50 come
    EXPECT_EQ(actor->status.maxHpBonus, bonus + 60);
    // The first removal takes back ability 200's 10, leaving 50 above the earlier bonus; the
    // second finds nothing and returns false.
    EXPECT_TRUE(host.RemoveAbility(amulet, 200));
    EXPECT_FALSE(host.RemoveAbility(amulet, 200));
    EXPECT_EQ(host.Abilities(amulet), (std::vector<std::int32_t>{86, 201}));
    EXPECT_EQ(actor->status.maxHpBonus, bonus + 50);

    auto* trap = static_cast<CTrapImpl*>(Make(Trap, 0));
    host.RevealTrap(trap);
    EXPECT_EQ(trap->revealed, 1);
    EXPECT_TRUE(host.IsTrapRevealed(trap));
    // Asking about an item that is not a trap answers false.
    EXPECT_FALSE(host.IsTrapRevealed(amulet));
    // Cells are 128 wide and high, eight to a row. Cell 16 is row 2, column 0, so top is 256; cell
    // 14 is row 1, column 6, so left is 768 and top 128.
    const IActorItemHost::SpriteCut small = host.PowerSprite(1, false); // cell 16
    EXPECT_EQ(std::vector<float>({small.left, small.top, small.right, small.bottom}), (std::vector<float>{0, 256, 128, 384}));
    const IActorItemHost::SpriteCut tripping = host.PowerSprite(0, true); // cell 14
    EXPECT_EQ(tripping.left, 768);
    EXPECT_EQ(tripping.top, 128);
}

TEST(ItemDrops, EnemyRowsArePickedByTheirWeightBands)
{
    std::vector<FloorEnemyRow> rows(3);
    rows[0].Weight = 2;
    rows[1].Weight = 0;
    rows[2].Weight = 5;
    struct Case {
        std::int32_t draw, index;
    };
    // The weights 2, 0 and 5 sum to 7. Draws 1 and 2 fall to row 0 and 3 to 7 to row 2, while row
    // 1 has no band. The cases sit on the band edges, where an off-by-one would show.
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 2}, Case{7, 2}}) {
        ScriptedRandom random;
        random.QueueRange(1, 7, c.draw);
        EXPECT_EQ(PickWeightedIndex(rows, random), c.index) << c.draw;
    }
    ScriptedRandom none{0};
    // With no row to pick, the answer is -1, so a caller has to check it before using it as an
    // index.
    EXPECT_EQ(PickWeightedIndex(std::vector<FloorEnemyRow>(2), none), -1);
}

} // namespace
