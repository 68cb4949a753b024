/*
 * Checks how one shared PartyCarryOver record moves a party and its items from one floor to
 * another. A capture on a Stronghold floor empties the actors' inventories into entries, the
 * leader first, and a restore on another kind of floor hands them to newly made actors. A second
 * list, of kept items, is filled one item at a time and is either taken over by a caller or
 * destroyed. The record is reached through static functions and outlives a single test, so the
 * fixture resets it before and after each one. Items are compared by pointer, which shows that the
 * same objects come back and not copies.
 */
#include "ItemTestTables.h"

#include "app/PartyCarryOver.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "items/CInventory.h"
#include "support/RecordingMapHost.h"

#include <algorithm>

namespace {

constexpr std::int16_t kRestoration = 94;

// A leader with a weapon, a shield, an amulet and a spare item, and a partner with an amulet,
// standing on a floor of the given type; a second floor receives fresh actors.
class PartyCarryOverTest : public ItemActorTest {
protected:
    void SetUp() override
    {
        ItemActorTest::SetUp();
        LoadEquipmentTables();
        // The record is static state, so whatever an earlier test left in it would otherwise show
        // up in this one's counts and lists.
        PartyCarryOver::Reset();
        // The actor that the base fixture made serves as the partner, so just the leader has to be
        // created here.
        partner = actor;
        leader = NewActor(kActorPlayer, 5);
    }
    void TearDown() override
    {
        // Reset destroys the items that are still kept, which takes them out of the registry. It
        // therefore runs before the base fixture is torn down.
        PartyCarryOver::Reset();
        ItemActorTest::TearDown();
    }

    CActor* NewActor(std::int32_t category, std::int32_t level)
    {
        CActor* made = manager.CreateActor(level, 0, category, 0, 0, false);
        made->run = &run;
        return made;
    }
    // Returns the pointer that later checks compare against, so Add must hand back the very item
    // it was given. The check is an EXPECT because a GoogleTest ASSERT cannot be used in a
    // function that returns a value.
    IItemImpl* Give(CActor& owner, std::int32_t category, std::vector<std::int16_t> abilities = {})
    {
        IItemImpl* item = Make(category, 0, std::move(abilities));
        EXPECT_EQ(InventoryOf(owner).Add(item), item);
        return item;
    }
    // The order of the Give calls matters: the tests expect the stash to list weapon, shield,
    // amulet and spare in just this order. The spare stays unworn, so that carried and worn items
    // can be told apart.
    void Equip()
    {
        weapon = Give(*leader, Weapon);
        shield = Give(*leader, Shield);
        amulet = Give(*leader, Amulet);
        spare = Give(*leader, Other);
        partnerAmulet = Give(*partner, Amulet);
        leader->EquipWeapon(weapon);
        leader->EquipShield(shield);
        leader->EquipAmulet(amulet);
        partner->EquipAmulet(partnerAmulet);
    }
    // Sets up a leader and at most one partner. A null second actor gives a partner count of 0,
    // and a test that needs two partners fills in the map itself.
    static void Place(CDungeonMap& map, std::int32_t floorType, CActor* first, CActor* second)
    {
        map.FloorKind = floorType;
        map.Leader = first;
        map.Partners = {second, nullptr};
        map.PartnerCount = second ? 1 : 0;
    }
    /// Numbers that differ from a fresh actor's in every restored field.
    void Grow()
    {
        leader->status.level = 12;
        leader->status.experience = 5000;
        leader->status.baseAttack = 30;
        leader->status.baseDefence = 9;
        // Base 80 and bonus 5 make the full HP of 85 that a restored leader is expected to have.
        leader->status.maxHpBase = 80;
        leader->status.maxHpBonus = 5;
        leader->status.SetMaxStrength(11);
        leader->status.SetStrengthBonus(2);
        leader->status.maxSatiety = 150;
        // Satiety 20 of 150 and HP 3 of 85 lie well below their maxima, so a restore that refills
        // them cannot be mistaken for one that copies them.
        leader->status.satiety = 20;
        leader->status.hp = 3;
        partner->status.level = 9;
        partner->status.maxHpBase = 60;
        partner->status.SetMaxStrength(10);
        partner->status.maxSatiety = 200;
        // Below the maximum of 200 on purpose: a partner's satiety must come back as 150, and a
        // refill would show as 200.
        partner->status.satiety = 150;
        partner->status.hp = 1;
    }

    RecordingMapHost mapHost;
    CDungeonMap home{mapHost, random};
    CDungeonMap dungeon{mapHost, random};
    CActor* leader = nullptr;
    CActor* partner = nullptr;
    // Some tests destroy items. After that, the pointer kept here may still be compared but must
    // not be followed.
    IItemImpl *weapon = nullptr, *shield = nullptr, *amulet = nullptr, *spare = nullptr, *partnerAmulet = nullptr;
};

TEST_F(PartyCarryOverTest, CaptureOnAStrongholdStashesTheWholeParty)
{
    Equip();
    Place(home, kStrongholdFloor, leader, partner);
    PartyCarryOver::CaptureParty(home);

    const PartyCarryOver& record = PartyCarryOver::Instance();
    // One leader and one partner make two entries, with the leader at index 0.
    EXPECT_EQ(record.Count, 2);
    EXPECT_EQ(record.Entries[0].Category, kActorPlayer);
    EXPECT_EQ(record.Entries[0].Weapon, weapon);
    EXPECT_EQ(record.Entries[0].StashedItems, (std::vector<IItemImpl*>{weapon, shield, amulet, spare}));
    EXPECT_EQ(record.Entries[1].Amulet, partnerAmulet);
    EXPECT_EQ(InventoryOf(*leader).Count(), 0);
    EXPECT_EQ(InventoryOf(*partner).Count(), 0);
    // Captured items lose their equipped status. What was worn is remembered by the entry's
    // Weapon, Shield and Amulet pointers instead, and a restore equips from those.
    for (IItemImpl* item : {weapon, spare, partnerAmulet}) {
        EXPECT_EQ(item->GetHolderKind(), eItemHolder::Aside);
        EXPECT_FALSE(item->HasStatus(kItemEquipped));
    }
}

TEST_F(PartyCarryOverTest, RestoreWithItemsBarredKeepsTheLeaderAndRestoresPartnersFully)
{
    Equip();
    Grow();
    Place(home, kStrongholdFloor, leader, partner);
    PartyCarryOver::CaptureParty(home);

    CActor* newLeader = NewActor(kActorPlayer, 1);
    CActor* newPartner = NewActor(kActorFriend, 1);
    // A copy taken before the restore, so the checks below compare with the new leader's own
    // starting values and not with the captured ones.
    const ActorStatus freshLeader = newLeader->status;
    // Floor type 0 serves as a floor that is not a Stronghold, which is where a restore takes
    // effect.
    Place(dungeon, 0, newLeader, newPartner);
    PartyCarryOver::RestoreParty(dungeon, true);

    // The leader gets its belongings back (the caller sends them to storage) but nothing else.
    EXPECT_EQ(InventoryOf(*newLeader).Items(), (std::vector<IItemImpl*>{weapon, shield, amulet, spare}));
    EXPECT_EQ(newLeader->GetWeapon(), nullptr);
    EXPECT_EQ(newLeader->GetShield(), nullptr);
    EXPECT_EQ(newLeader->status.level, freshLeader.level);
    EXPECT_EQ(newLeader->status.experience, freshLeader.experience);
    EXPECT_EQ(newLeader->status.maxHpBase, freshLeader.maxHpBase);

    // The partner: equipment, body, strength and friendship, at full HP and strength.
    EXPECT_EQ(newPartner->GetAmulet(), partnerAmulet);
    EXPECT_EQ(newPartner->status.maxHpBase, 60);
    // The captured HP was 1, so equality with the maximum shows that the partner was healed and
    // not just copied.
    EXPECT_EQ(newPartner->status.hp, newPartner->status.GetMaxHp());
    EXPECT_EQ(newPartner->status.maxStrength, 10);
    EXPECT_EQ(newPartner->status.strength, newPartner->status.StrengthCeiling());
    EXPECT_EQ(newPartner->status.satiety, 150);
    EXPECT_EQ(newPartner->status.level, 1) << "growth stays behind where items are barred";
}

TEST_F(PartyCarryOverTest, RestoreWithItemsAllowedRestoresTheLeaderAtFullHpStrengthAndSatiety)
{
    Equip();
    Grow();
    Place(home, kStrongholdFloor, leader, partner);
    PartyCarryOver::CaptureParty(home);

    CActor* newLeader = NewActor(kActorPlayer, 1);
    CActor* newPartner = NewActor(kActorFriend, 1);
    Place(dungeon, 0, newLeader, newPartner);
    PartyCarryOver::RestoreParty(dungeon, false);

    EXPECT_EQ(newLeader->GetWeapon(), weapon);
    EXPECT_EQ(newLeader->GetShield(), shield);
    EXPECT_EQ(newLeader->GetAmulet(), amulet);
    // Capture cleared this status, so the restore must equip the weapon again and not merely put
    // it in the inventory.
    EXPECT_TRUE(weapon->HasStatus(kItemEquipped));
    EXPECT_FALSE(spare->HasStatus(kItemEquipped));
    const ActorStatus& s = newLeader->status;
    EXPECT_EQ(s.level, 12);
    EXPECT_EQ(s.experience, 5000u);
    EXPECT_EQ(s.baseAttack, 30);
    EXPECT_EQ(s.baseDefence, 9);
    EXPECT_EQ(s.maxHpBase, 80);
    EXPECT_EQ(s.hp, 85) << "full: 5 + 1.0 x 80";
    EXPECT_EQ(s.strength, 13) << "full: 11 + 2";
    EXPECT_EQ(s.maxSatiety, 150);
    EXPECT_EQ(s.satiety, 150) << "the leader arrives fed";
    // The same partner stayed at level 1 in the test above. The second argument of RestoreParty
    // decides whether growth comes along.
    EXPECT_EQ(newPartner->status.level, 9);
    EXPECT_EQ(newPartner->status.satiety, 150) << "a partner keeps its friendship, not the maximum";
}

TEST_F(PartyCarryOverTest, NothingIsCarriedFromAFloorThatIsNotAStronghold)
{
    Equip();
    Place(home, kStrongholdFloor, leader, partner);
    PartyCarryOver::CaptureParty(home);
    PartyCarryOver::RestoreParty(home, false); // a Stronghold floor restores nothing
    EXPECT_EQ(InventoryOf(*leader).Count(), 0);

    // Drops the entries captured above, so the count of 0 checked below can only come from the
    // capture on the ordinary floor.
    PartyCarryOver::Reset();
    CActor* other = NewActor(kActorPlayer, 3);
    Give(*other, Other);
    Place(dungeon, 0, other, nullptr);
    PartyCarryOver::CaptureParty(dungeon);
    EXPECT_EQ(PartyCarryOver::Instance().Count, 0);
    EXPECT_EQ(InventoryOf(*other).Count(), 1);

    // A value that neither the new actor's level of 3 nor any captured level matches, so a restore
    // that wrote to the status would be noticed.
    other->status.level = 40;
    PartyCarryOver::RestoreParty(dungeon, false);
    EXPECT_EQ(other->status.level, 40);
    EXPECT_EQ(InventoryOf(*other).Count(), 1);
}

TEST_F(PartyCarryOverTest, LeaderItemsJoinEntryZeroAndComeBackEquipped)
{
    Equip();
    CActor* second = NewActor(kActorFriend, 1);
    // Place handles a single partner, so this floor with two of them is filled in by hand.
    home.FloorKind = kStrongholdFloor;
    home.Leader = leader;
    home.Partners = {partner, second};
    home.PartnerCount = 2;
    PartyCarryOver::CaptureParty(home);
    ASSERT_EQ(PartyCarryOver::Instance().Count, 3);

    CActor* newLeader = NewActor(kActorPlayer, 1);
    IItemImpl* sword = Give(*newLeader, Weapon);
    IItemImpl* snack = Give(*newLeader, Other);
    newLeader->EquipWeapon(sword);
    // Adds to entry 0 instead of opening a new one: the count stays at 3 and the new items follow
    // the old ones. The worn pointers are replaced by what this leader wears.
    PartyCarryOver::CaptureLeaderItems(*newLeader);

    const PartyCarryOver& record = PartyCarryOver::Instance();
    EXPECT_EQ(record.Count, 3);
    EXPECT_EQ(record.Entries[0].Weapon, sword);
    // This leader wore no shield, so the pointer is cleared although the first leader's shield is
    // still in the stash. It comes back below as a carried item that is not worn.
    EXPECT_EQ(record.Entries[0].Shield, nullptr);
    EXPECT_EQ(record.Entries[0].StashedItems, (std::vector<IItemImpl*>{weapon, shield, amulet, spare, sword, snack}));

    CActor* homeLeader = NewActor(kActorPlayer, 1);
    PartyCarryOver::RestoreLeaderItems(*homeLeader);
    EXPECT_EQ(InventoryOf(*homeLeader).Count(), 6);
    EXPECT_EQ(homeLeader->GetWeapon(), sword);
    EXPECT_EQ(homeLeader->GetShield(), nullptr);
}

TEST_F(PartyCarryOverTest, KeptItemsAreSetAsideHandedOverOrDropped)
{
    Equip();
    spare->SetUnpaid();
    // Null is accepted and changes nothing.
    PartyCarryOver::KeepItem(nullptr);
    PartyCarryOver::KeepItem(spare);
    EXPECT_EQ(spare->GetOwner(), leader) << "an unpaid item stays where it is";

    IItemImpl* restoring = Give(*leader, Amulet, {kRestoration});
    PartyCarryOver::KeepItem(restoring);
    EXPECT_TRUE(PartyCarryOver::Instance().KeptItems.empty());
    // Counts by address alone, since the item has left the registry and must not be followed.
    EXPECT_EQ(std::count(registry->Items().begin(), registry->Items().end(), restoring), 0)
        << "an item with Restoration goes to storage instead";

    PartyCarryOver::KeepItem(weapon);
    PartyCarryOver::KeepItem(shield);
    // Keeping a worn item also takes it off its wearer, so the actor holds no pointer to something
    // it no longer carries.
    EXPECT_EQ(leader->GetWeapon(), nullptr);
    EXPECT_EQ(weapon->GetHolderKind(), eItemHolder::Aside);
    EXPECT_EQ(weapon->GetHolder(), &PartyCarryOver::Instance());
    EXPECT_EQ(InventoryOf(*leader).IndexOf(weapon), -1);

    // Starts with one entry to show that the kept items are appended in the order they were kept
    // and that the list is not replaced.
    std::vector<IItemImpl*> placed{spare};
    PartyCarryOver::TakeKeptItems(placed);
    EXPECT_EQ(placed, (std::vector<IItemImpl*>{spare, weapon, shield}));
    // The items are handed over without a holder; whoever takes them has to give them one.
    EXPECT_EQ(weapon->GetHolderKind(), eItemHolder::None);
    EXPECT_TRUE(PartyCarryOver::Instance().KeptItems.empty());

    // Dropping (and Reset, which drops) destroys what is still kept.
    PartyCarryOver::KeepItem(amulet);
    // Counted after the amulet was set aside. The weapon and shield were handed over before, so
    // Reset destroys exactly one item.
    const std::size_t before = registry->Items().size();
    PartyCarryOver::Reset();
    EXPECT_EQ(registry->Items().size(), before - 1);
    EXPECT_TRUE(PartyCarryOver::Instance().KeptItems.empty());
}

TEST_F(PartyCarryOverTest, EmptyingTheRegistryLeavesNoReferenceToItsItems)
{
    Equip();
    Place(home, kStrongholdFloor, leader, partner);
    PartyCarryOver::CaptureParty(home);
    // Fills the kept list as well, so that emptying the registry is tested against both the
    // entries and the kept items.
    PartyCarryOver::KeepItem(Give(*leader, Other));
    registry->Clear(); // a new game or a loaded save replaces every item

    const PartyCarryOver& record = PartyCarryOver::Instance();
    EXPECT_TRUE(record.Entries[0].StashedItems.empty());
    EXPECT_EQ(record.Entries[0].Weapon, nullptr);
    EXPECT_TRUE(record.KeptItems.empty());
    CActor* newLeader = NewActor(kActorPlayer, 1);
    Place(dungeon, 0, newLeader, nullptr);
    PartyCarryOver::RestoreParty(dungeon, false); // touches no freed item
    EXPECT_EQ(InventoryOf(*newLeader).Count(), 0);
    // The items are already gone, so this Reset must find nothing left to destroy. TearDown then
    // resets once more.
    PartyCarryOver::Reset();
}

} // namespace
