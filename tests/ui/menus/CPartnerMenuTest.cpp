/*
 * Tests the partner menu and its item chooser against real actors, items and storage. The fixture
 * creates a leader and the storage manager, and the tests add partners with worn amulets and pick
 * the floor kind that decides which windows are offered. Some steps go through button presses,
 * others call the menu or the chooser directly, and the outcome is read back from the partner, the
 * bags and the storage. A recurring rule is that an exchange happens completely or not at all:
 * when one side has no room, both items stay where they were.
 */
#include "items/ItemTestTables.h"
#include "support/RecordingMapHost.h"
#include "support/ScriptedRandom.h"
#include "support/UiRig.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actions/CActionManager.h"
#include "items/StorageItemManager.h"
#include "ui/DungeonMenuController.h"
#include "ui/menus/CPartnerMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr std::int32_t kPartnerMenuTestUp = 0, kPartnerMenuTestRight = 1, kPartnerMenuTestDown = 2, kPartnerMenuTestLeft = 3, kPartnerMenuTestMenuButton = 4, kPartnerMenuTestConfirm = 5, kPartnerMenuTestCancel = 6,
                       kViewButton = 7, kPartnerMenuTestPreviousTab = 8, kPartnerMenuTestNextTab = 9;
constexpr std::int32_t kPartnerMenuTestKanako = 18, kSuwako = 58;
/// The amulet kind whose four skill groups have ten slots each in the test tables.
constexpr std::int32_t kWideAmulet = 29;

// Orb 100 may not sit beside ability 101; orb 102 at most once on an amulet.
const std::string kPartnerAbilities = std::string(kAbilityLua) + "Desc[101][2] = {101}\nDesc[103][3] = 1\n";

class PartnerMenu : public ItemActorTest {
protected:
    void SetUp() override
    {
        ItemActorTest::SetUp();
        LoadEquipmentTables();
        // The ability chunk is run with two extra rules. Desc is indexed by orb kind plus one, so
        // Desc[101] belongs to orb 100 and Desc[103] to orb 102, while the 101 inside the braces
        // is the ability itself.
        ASSERT_TRUE(RunDescChunk(kAbilityChunk, WithFlags(kPartnerAbilities.c_str())));
        // The factory has to be in place before CreateStorageItemManager, and ItemStorage is read
        // only after that.
        StorageItemManagers::SetFactory([] { return std::unique_ptr<ItemStorageBase>(std::make_unique<StorageItemManager>()); });
        CreateStorageItemManager();
        storage = ItemStorage();
        ASSERT_NE(storage, nullptr);

        manager.SetMap(&map);
        leader = manager.CreateActor(5, 0, kActorFriend, 0, 0, false);
        leader->run = &run;
        controller.CreateMenus(actions);
        menu = dynamic_cast<CPartnerMenu*>(controller.GetMenu(MenuPartner));
        ASSERT_NE(menu, nullptr);
        controller.SetActor(leader);
    }
    void TearDown() override
    {
        controller.SetMenu(MenuPartner, nullptr); // the figure goes before the manager's resources
        // The manager is deleted before its factory is cleared and before the base fixture takes
        // down the items.
        DeleteStorageItemManager();
        StorageItemManagers::SetFactory({});
        ItemActorTest::TearDown();
    }
    CActor& AddPartner(std::int32_t type)
    {
        CActor* partner = manager.CreateActor(5, 0, kActorFriend, type, 0, false);
        partner->run = &run;
        // PartnerCount is both the next free index and the number of partners, so the first
        // partner gets index 0 and the tabs follow the order of the calls.
        map.Partners[static_cast<std::size_t>(map.PartnerCount++)] = partner;
        return *partner;
    }
    /// An amulet worn by the partner.
    IItemImpl* Wear(CActor& partner, std::int32_t kind, std::vector<std::int16_t> abilities = {})
    {
        IItemImpl* amulet = Make(Amulet, kind, std::move(abilities), 40);
        // The amulet goes into the partner's bag first and is equipped from there, so while worn
        // it still takes one of the bag's places.
        EXPECT_EQ(partner.PutInInventory(amulet), amulet);
        EXPECT_EQ(partner.EquipAmulet(amulet), 0);
        return amulet;
    }
    // Adds up all stacks of the kind, so the result does not depend on how the pieces are split.
    std::int32_t StoredCount(std::int32_t category, std::int32_t kind) const
    {
        std::int32_t count = 0;
        for (const StorageDatum& stack : storage->Stacks())
            if (stack.item->GetCategory() == category && stack.item->GetKind() == kind)
                count += stack.count;
        return count;
    }
    // Gives the item of the first matching stack, or null. Inserting, removing and destroying
    // change the stacks, so the tests look the item up again instead of keeping the pointer.
    IItemImpl* Stored(std::int32_t category, std::int32_t kind) const
    {
        for (const StorageDatum& stack : storage->Stacks())
            if (stack.item->GetCategory() == category && stack.item->GetKind() == kind)
                return stack.item;
        return nullptr;
    }
    void Step() { rig.Frame([this](float dt) { controller.Update(dt); }); }
    void Press(std::int32_t button) { rig.Press(button, [this](float dt) { controller.Update(dt); }); }
    void Open()
    {
        controller.OpenMenu(MenuPartner, 0);
        for (int i = 0; i < 8; ++i)
            Step();
        // The sounds of opening are dropped, so a test sees only those its own presses cause.
        rig.TakeSounds();
    }
    std::vector<std::int32_t> ListKinds()
    {
        std::vector<std::int32_t> kinds;
        for (const IItemImpl* item : menu->Chooser().List())
            kinds.push_back(item->GetKind());
        return kinds;
    }

    // Members are built in this order and destroyed in reverse: the map needs its host and random
    // source, and the controller needs rig.ui.
    UiRig rig;
    RecordingMapHost mapHost;
    ScriptedRandom mapRandom;
    CDungeonMap map{mapHost, mapRandom};
    StorageItemManager* storage = nullptr;
    CActor* leader = nullptr;
    CActionManager actions;
    DungeonMenuController controller{rig.ui};
    CPartnerMenu* menu = nullptr;
};

TEST_F(PartnerMenu, CancelLeavesEvenWithoutAPartnerToShow)
{
    Open();
    EXPECT_EQ(menu->GetSelectedPartner(), -1);
    EXPECT_EQ(menu->GetPreview(), nullptr);
    Press(kPartnerMenuTestCancel);
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECancel});
}

TEST_F(PartnerMenu, OutsideTheStrongholdItShowsTheStatusAndTabsWrapThroughThePartners)
{
    // Both partners start as the same kind, so that switching between them can show the figure
    // being reused.
    CActor& first = AddPartner(kPartnerMenuTestKanako);
    CActor& second = AddPartner(kPartnerMenuTestKanako);
    Open();
    EXPECT_EQ(menu->GetWindow(), CPartnerMenu::StatusWindow);
    ASSERT_NE(menu->GetPreview(), nullptr);
    EXPECT_EQ(menu->GetPreview()->status.type, kPartnerMenuTestKanako);
    EXPECT_EQ(menu->GetPreview()->GetFacing(), 4);
    EXPECT_FLOAT_EQ(menu->GetPreview()->playRate, 1.5f);
    EXPECT_EQ(menu->Partner(), &first);

    // Same kind: the figure stays.
    const CActor* figure = menu->GetPreview();
    // From index 0 the previous tab goes to index 1, the last partner. Both have the same type, so
    // the preview pointer must not change.
    Press(kPartnerMenuTestPreviousTab);
    EXPECT_EQ(menu->Partner(), &second) << "wraps to the last";
    EXPECT_EQ(menu->GetPreview(), figure);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECursor});

    // The second partner is the one on show when its type changes. The next tab wraps to the first
    // partner, and the one after it comes back to the second, now with another type.
    second.status.type = kSuwako;
    Press(kPartnerMenuTestNextTab);
    EXPECT_EQ(menu->Partner(), &first) << "wraps to the first";
    Press(kPartnerMenuTestNextTab);
    EXPECT_EQ(menu->GetPreview()->status.type, kSuwako) << "a kind change builds a new figure";

    // Button 7 held turns the figure; the windows cannot change here.
    rig.Hold(kViewButton);
    Press(kPartnerMenuTestLeft);
    rig.Let(kViewButton);
    EXPECT_EQ(menu->GetPreview()->GetFacing(), 5);
    // In the stronghold this same combination moves to the skill window, as a later test shows.
    // Here the status window has to stay.
    rig.Hold(kPartnerMenuTestMenuButton);
    Press(kPartnerMenuTestDown);
    rig.Let(kPartnerMenuTestMenuButton);
    EXPECT_EQ(menu->GetWindow(), CPartnerMenu::StatusWindow);
    rig.TakeSounds();

    // With only the status to show, confirm opens no chooser but leaves the menu with the confirm
    // sound.
    Press(kPartnerMenuTestConfirm);
    EXPECT_FALSE(menu->Chooser().IsShown());
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SEConfirm});
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_EQ(menu->GetPreview(), nullptr) << "the figure goes when the menu closes";
}

TEST_F(PartnerMenu, ChoosingTheWornAmuletAgainSendsItToStorageOnlyWhenStorageTakesIt)
{
    // On this floor kind the menu starts in the accessory window instead of the status window.
    map.FloorKind = kStrongholdFloor;
    CActor& partner = AddPartner(kPartnerMenuTestKanako);
    IItemImpl* amulet = Wear(partner, 28, {100});
    // The expected line says that the named amulet was sent to storage. It is put together while
    // the amulet is still worn.
    const std::string expected = std::string(amulet->GetDisplayName()) + "を、そうこに送りました。";

    Open();
    ASSERT_EQ(menu->GetWindow(), CPartnerMenu::AccessoryWindow);
    Press(kPartnerMenuTestConfirm);
    ASSERT_TRUE(menu->Chooser().IsShown());
    ASSERT_FALSE(menu->Chooser().List().empty());
    EXPECT_EQ(menu->Chooser().List().front(), amulet) << "the worn one heads the list";
    // The first press picks the worn amulet and asks for confirmation, and the second agrees.
    // Choosing what is already worn means taking it off.
    Press(kPartnerMenuTestConfirm);
    Press(kPartnerMenuTestConfirm);
    ASSERT_TRUE(controller.IsDialogShown());
    EXPECT_EQ(std::string(controller.Dialog().GetLine(0)), expected);
    EXPECT_EQ(partner.GetAmulet(), nullptr);
    // The lookup uses the same pointer, so it is the worn item itself that moved and not a new one
    // of its kind.
    EXPECT_EQ(storage->FindDatum(amulet) != nullptr, true);
    EXPECT_FALSE(menu->Chooser().IsShown());
    Press(kPartnerMenuTestConfirm); // the dialog
    EXPECT_FALSE(controller.IsDialogShown());

    // With storage full the amulet stays worn and nothing is said.
    CActor& other = AddPartner(kPartnerMenuTestKanako);
    IItemImpl* kept = Wear(other, 30, {101});
    // Storage is filled only now, because the first half needed a free place in it.
    FillStorage(*storage);
    rig.TakeSounds();
    // The tab moves from the first partner to the new one. The three confirms then open the
    // chooser, pick the worn amulet and agree.
    Press(kPartnerMenuTestNextTab);
    Press(kPartnerMenuTestConfirm);
    Press(kPartnerMenuTestConfirm);
    Press(kPartnerMenuTestConfirm);
    // Opening and picking make sounds of their own, so only the last one is compared.
    EXPECT_EQ(rig.TakeSounds().back(), SERefuse);
    EXPECT_FALSE(controller.IsDialogShown());
    EXPECT_EQ(other.GetAmulet(), kept);
    EXPECT_EQ(storage->FindDatum(kept), nullptr);
}

TEST_F(PartnerMenu, AStoredAmuletIsTakenOnlyWhenThePartnerHasRoom)
{
    map.FloorKind = kStrongholdFloor;
    CActor& partner = AddPartner(kPartnerMenuTestKanako);
    IItemImpl* worn = Wear(partner, 28);
    ASSERT_NE(storage->AddNew(Amulet, 30), nullptr);
    Open();

    // A full bag (the worn amulet counts, and leaves): the swap goes through.
    for (int i = 0; i < 19; ++i)
        ASSERT_NE(partner.PutInInventory(Make(Food, 0)), nullptr);
    ASSERT_TRUE(menu->EquipAmulet(Stored(Amulet, 30)));
    ASSERT_NE(partner.GetAmulet(), nullptr);
    EXPECT_EQ(partner.GetAmulet()->GetKind(), 30);
    // Kind 28 goes from none to one in storage and kind 30 from one to none, so nothing is lost or
    // doubled.
    EXPECT_EQ(StoredCount(Amulet, 28), 1);
    EXPECT_EQ(StoredCount(Amulet, 30), 0);
    EXPECT_NE(worn, partner.GetAmulet());

    // Twenty items and no amulet to give back: nothing moves.
    CActor& second = AddPartner(kPartnerMenuTestKanako);
    // Here all twenty places hold food and no amulet would leave, so the stored one has nowhere to
    // go.
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(second.PutInInventory(Make(Food, 0)), nullptr);
    // EquipAmulet acts on the partner being shown, so the tab has to reach the second one first.
    Press(kPartnerMenuTestNextTab);
    ASSERT_EQ(menu->Partner(), &second);
    EXPECT_FALSE(menu->EquipAmulet(Stored(Amulet, 28)));
    EXPECT_EQ(StoredCount(Amulet, 28), 1);
    EXPECT_EQ(second.GetAmulet(), nullptr);
}

TEST_F(PartnerMenu, TheWornAmuletIsSwappedOutOnlyWhenStorageTakesIt)
{
    map.FloorKind = kStrongholdFloor;
    CActor& partner = AddPartner(kPartnerMenuTestKanako);
    IItemImpl* worn = Wear(partner, 28, {100});
    IItemImpl* offered = Make(Amulet, 30);
    // This time the new amulet comes from the leader's bag, so equipping it frees no place in
    // storage for the worn one.
    ASSERT_EQ(InventoryOf(*leader).Add(offered), offered);
    FillStorage(*storage);
    Open();
    EXPECT_FALSE(menu->EquipAmulet(offered));
    EXPECT_EQ(partner.GetAmulet(), worn);
    EXPECT_EQ(offered->GetOwner(), leader) << "the offered amulet stays in the bag";

    // Destroying the last stack's item opens one place, which is all the worn amulet needs. The
    // same call that was refused above now succeeds.
    storage->DestroyItem(storage->Stacks().back().item);
    ASSERT_TRUE(menu->EquipAmulet(offered));
    EXPECT_EQ(partner.GetAmulet(), offered);
    EXPECT_NE(storage->FindDatum(worn), nullptr);
}

TEST_F(PartnerMenu, TheChooserOffersWhatThePartnersKindTakes)
{
    CActor& partner = AddPartner(kPartnerMenuTestKanako);
    IItemImpl* worn = Wear(partner, kWideAmulet);
    // The lists mix kinds this partner can and cannot wear. Of the bag's five, 28, 40 and 45 are
    // offered while 27 and 31 are not. Of the stored three, 30 and 41 are offered while 33 is not.
    for (const std::int32_t kind : {27, 28, 31, 40, 45})
        ASSERT_NE(InventoryOf(*leader).Add(Make(Amulet, kind)), nullptr);
    for (const std::int32_t kind : {30, 33, 41})
        ASSERT_NE(storage->AddNew(Amulet, kind), nullptr);
    for (const std::int32_t kind : {159, 160, 163, 164, 176})
        ASSERT_NE(storage->AddNew(Orb, kind), nullptr);
    map.FloorKind = kStrongholdFloor;
    Open();

    PartnerItemChooser& chooser = menu->Chooser();
    // Opened directly instead of by a press, so mode and slot content can be chosen freely. The
    // last argument is the ability now in the slot, or -1 for none.
    chooser.Open(leader, &partner, PartnerItemChooser::kAccessoryMode, -1);
    EXPECT_EQ(chooser.List().front(), worn);
    EXPECT_EQ(ListKinds(), (std::vector<std::int32_t>{kWideAmulet, 28, 40, 45}));
    // Switches the list from the bag to storage. The worn amulet heads the bag's list only.
    Press(kViewButton);
    EXPECT_TRUE(chooser.GetFlags() & PartnerItemChooser::kStorageView);
    EXPECT_EQ(ListKinds(), (std::vector<std::int32_t>{30, 41}));
    chooser.Reset();

    // A skill mode is the group's number plus one, so mode 3 is group 2. Ability 162 heads the
    // list though no such orb is stored, since it stands for what the slot holds. Of the stored
    // orbs only 160 and 163 are offered.
    chooser.Open(leader, &partner, 3, 162); // group 2 with ability 162 in the slot
    EXPECT_EQ(ListKinds(), (std::vector<std::int32_t>{162, 160, 163}));
    EXPECT_EQ(chooser.GetCurrentItem()->GetKind(), 162);
    chooser.Reset();

    // A kind without a row gets nothing.
    partner.status.type = 3;
    chooser.Open(leader, &partner, PartnerItemChooser::kAccessoryMode, -1);
    EXPECT_TRUE(chooser.List().empty());
    chooser.Reset();
}

TEST_F(PartnerMenu, TheChoosersAbilityPanelShowsTheSelectionAndTheMenuButtonBrowsesIt)
{
    CActor& partner = AddPartner(kPartnerMenuTestKanako);
    // The worn amulet has three abilities and the bag's one has two, so the panel has several
    // slots to move over for either.
    IItemImpl* worn = Wear(partner, kWideAmulet, {1, 2, 3});
    IItemImpl* shared = Make(Amulet, 45, {4, 5}, 4);
    ASSERT_NE(InventoryOf(*leader).Add(shared), nullptr);
    map.FloorKind = kStrongholdFloor;
    Open();

    PartnerItemChooser& chooser = menu->Chooser();
    chooser.Open(leader, &partner, PartnerItemChooser::kAccessoryMode, -1);
    // Held by reference across the calls below, so it shows the panel's state at each check.
    const ListSelector& panel = chooser.AbilityPanel();
    ASSERT_EQ(panel.GetItem(), worn);
    EXPECT_EQ(panel.GetSlot(), 0);

    // While the menu button is held the directions go to the panel. Right moves from slot 0 to
    // slot 1, and the list's selection does not change.
    rig.Hold(kPartnerMenuTestMenuButton);
    Press(kPartnerMenuTestRight);
    Press(kPartnerMenuTestDown);
    rig.Let(kPartnerMenuTestMenuButton);
    EXPECT_EQ(chooser.GetSelectedIndex(), 0) << "held: the list stays";
    EXPECT_EQ(panel.GetItem(), worn);
    EXPECT_EQ(panel.GetSlot(), 1) << "right, then down finds no second row";

    // Without the button the same direction moves the list. A newly selected item puts the panel
    // back to slot 0, though it stood on slot 1 before.
    Press(kPartnerMenuTestDown);
    ASSERT_EQ(chooser.GetSelectedIndex(), 1);
    EXPECT_EQ(panel.GetItem(), shared);
    EXPECT_EQ(panel.GetSlot(), 0);
    Press(kPartnerMenuTestLeft); // a page up goes to the first item
    EXPECT_EQ(panel.GetItem(), worn);

    // While the choice is being confirmed the panel rests.
    Press(kPartnerMenuTestConfirm);
    ASSERT_TRUE(chooser.GetFlags() & PartnerItemChooser::kConfirming);
    // The same keys that moved the panel above must leave slot 0 selected while a choice waits for
    // its answer.
    rig.Hold(kPartnerMenuTestMenuButton);
    Press(kPartnerMenuTestRight);
    rig.Let(kPartnerMenuTestMenuButton);
    EXPECT_EQ(panel.GetSlot(), 0);
    chooser.Reset();
    EXPECT_EQ(panel.GetItem(), nullptr);

    // In skill mode the panel takes the storage view's colour.
    chooser.Open(leader, &partner, 1, -1);
    // Only one colour component is compared, which is enough to tell that the tint was set.
    EXPECT_FLOAT_EQ(panel.tint[1], 0.94117653f);
    chooser.Reset();
}

TEST_F(PartnerMenu, OrbsGoIntoSlotsWithinTheirRulesAndComeBackOut)
{
    map.FloorKind = kStrongholdFloor;
    CActor& partner = AddPartner(kPartnerMenuTestKanako);
    // Ability 101 sits in slot 0 and 99 in slot 1. This order matters below, because whether orb
    // 100 is accepted depends on which of the two it replaces.
    IItemImpl* amulet = Wear(partner, kWideAmulet, {101, 99});
    for (const std::int32_t kind : {100, 102, 104, 105})
        ASSERT_NE(storage->AddNew(Orb, kind), nullptr);
    Open();
    // InsertOrb and RemoveOrb take no position. They act on the menu's current group and slot, so
    // these are set before the calls.
    menu->SetWindow(CPartnerMenu::SkillWindow);
    menu->SetGroup(0);

    // Slot 0 holds 101: orb 100 excludes 101, but it is the one replaced, so it goes in.
    menu->SetSlot(1); // 99; 101 stays beside it, which orb 100 refuses
    EXPECT_FALSE(menu->InsertOrb(Stored(Orb, 100)));
    EXPECT_EQ(StoredCount(Orb, 100), 1) << "refused orbs stay stored";
    menu->SetSlot(0);
    // Putting 100 over 101 takes the excluding ability away in the same step. The orb leaves
    // storage and 101 arrives there.
    ASSERT_TRUE(menu->InsertOrb(Stored(Orb, 100)));
    EXPECT_EQ(amulet->GetAbilities(), (std::vector<std::int16_t>{100, 99}));
    EXPECT_EQ(StoredCount(Orb, 100), 0);
    EXPECT_EQ(StoredCount(Orb, 101), 1) << "the replaced ability comes back as an orb";

    // An empty slot takes an orb the amulet accepts.
    menu->SetSlot(2);
    ASSERT_TRUE(menu->InsertOrb(Stored(Orb, 102)));
    EXPECT_EQ(amulet->GetAbilities(), (std::vector<std::int16_t>{100, 99, 102}));
    // Orb 102 is allowed once: replacing another slot with a second one is refused.
    ASSERT_NE(storage->AddNew(Orb, 102), nullptr);
    // The replacement would give 100, 102, 102. Only 99 would be removed, so the limit of one
    // still counts the 102 in slot 2.
    menu->SetSlot(1);
    EXPECT_FALSE(menu->InsertOrb(Stored(Orb, 102)));
    // Another group's orb does not fit this group.
    ASSERT_NE(storage->AddNew(Orb, 120), nullptr);
    EXPECT_FALSE(menu->InsertOrb(Stored(Orb, 120)));

    // Removing adds to the open stack of the kind.
    const std::int32_t stacks = storage->CountStacks();
    menu->SetSlot(0);
    ASSERT_TRUE(menu->RemoveOrb());
    // Removal closes the gap: 100, 99, 102 becomes 99, 102, so slot 0 now names 99 and can be
    // removed without moving the cursor.
    EXPECT_EQ(amulet->GetAbilities(), (std::vector<std::int16_t>{99, 102}));
    EXPECT_EQ(StoredCount(Orb, 100), 1);
    EXPECT_EQ(storage->CountStacks(), stacks + 1) << "no stack of 100 was left";
    ASSERT_TRUE(menu->RemoveOrb()); // 99 now in slot 0
    EXPECT_EQ(StoredCount(Orb, 99), 1);

    // With storage full and no open stack of its kind the skill stays on.
    storage->DestroyItem(Stored(Orb, 102));
    FillStorage(*storage);
    EXPECT_FALSE(menu->RemoveOrb());
    EXPECT_EQ(amulet->GetAbilities(), (std::vector<std::int16_t>{102}));
}

TEST_F(PartnerMenu, TheSkillWindowMovesOverGroupsWithSlotsAndUsableSlots)
{
    map.FloorKind = kStrongholdFloor;
    CActor& partner = AddPartner(kPartnerMenuTestKanako);
    // Group 0 gets 99 and 100, group 2 gets 160, and group 1 stays empty. A group's usable slots
    // are its filled ones and the first empty one, so group 0 has slots 0 to 2 and group 1 only
    // slot 0.
    Wear(partner, kWideAmulet, {99, 100, 160});
    Open();
    rig.Hold(kPartnerMenuTestMenuButton);
    Press(kPartnerMenuTestDown);
    rig.Let(kPartnerMenuTestMenuButton);
    ASSERT_EQ(menu->GetWindow(), CPartnerMenu::SkillWindow);
    Press(kPartnerMenuTestLeft); // to the last usable slot: two filled, then the first empty one
    EXPECT_EQ(menu->GetSlot(), 2);
    Press(kPartnerMenuTestRight);
    EXPECT_EQ(menu->GetSlot(), 0);
    // Back to slot 2, so that moving down to group 1 has a position to cut down to 0.
    Press(kPartnerMenuTestLeft);
    Press(kPartnerMenuTestDown);
    EXPECT_EQ(menu->GetGroup(), 1);
    EXPECT_EQ(menu->GetSlot(), 0) << "at most the group's last usable slot";
    Press(kPartnerMenuTestDown);
    EXPECT_EQ(menu->GetGroup(), 2);
    // From group 2 the three presses go to 1, to 0 and then round to 3, the last of the four
    // groups.
    Press(kPartnerMenuTestUp);
    Press(kPartnerMenuTestUp);
    Press(kPartnerMenuTestUp);
    EXPECT_EQ(menu->GetGroup(), 3) << "wraps";
}

TEST_F(PartnerMenu, LongAbilityNamesOfAGroupStandApartInsideTheWindow)
{
    map.FloorKind = kStrongholdFloor;
    CActor& partner = AddPartner(kPartnerMenuTestKanako);
    std::vector<ItemKindText> names;
    // Adding 1000 and dropping the first digit pads the number to three places: kind 99 gives 1099
    // and then ABILITY099. Each name is thus equally long and differs only in its digits.
    for (std::int32_t kind = 0; kind < GetKindCount(Orb); ++kind)
        names.push_back({"ABILITY" + std::to_string(1000 + kind).substr(1), "reading", "about"}); // ten glyphs
    SetItemTexts(Orb, std::move(names));
    // All four abilities belong to the first group, so their names have to share one row.
    Wear(partner, kWideAmulet, {99, 100, 102, 104});
    Open();
    menu->SetWindow(CPartnerMenu::SkillWindow);
    rig.drawer.ClearRecords();
    menu->Draw();

    // The names on the first group's row, left to right: from the first glyph's left to the
    // last glyph's right as drawn (a crowded row draws its names smaller).
    std::vector<std::pair<float, float>> extents;
    for (const UiRig::Text& text : rig.Texts()) {
        // The limits on y keep the first group's row and drop the same kind of text drawn
        // elsewhere in the window.
        if (text.text.rfind("ABILITY", 0) != 0 || text.y < 515 || text.y > 560)
            continue;
        float right = text.x;
        std::size_t glyphs = 0;
        // Follows a name through the recorded draws. The first glyph must start exactly at the
        // text's x, and each later one on the same line must start at or after the previous right
        // edge. After ten glyphs, right holds the end of the name. This relies on glyphs being
        // recorded from left to right.
        for (const auto& draw : rig.drawer.draws)
            if (glyphs < text.text.size() && draw.destination.top == text.y && draw.destination.left >= right &&
                (glyphs > 0 || draw.destination.left == text.x)) {
                right = draw.destination.right;
                ++glyphs;
            }
        extents.push_back({text.x, right});
    }
    ASSERT_EQ(extents.size(), 4u);
    // Pairs sort by their left edge first, so neighbours in the vector are neighbours on the row
    // whatever order they were drawn in.
    std::sort(extents.begin(), extents.end());
    for (std::size_t i = 1; i < extents.size(); ++i)
        EXPECT_LE(extents[i - 1].second, extents[i].first) << "name " << i - 1 << " runs into name " << i;
    EXPECT_LE(extents.back().second, 880.0f) << "the last name stays inside the menu's window";
}

} // namespace
