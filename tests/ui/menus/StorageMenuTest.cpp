/*
 * Exercises the storage counter's menu from opening to closing: depositing, withdrawing, looking
 * into containers, renaming, tidying, paging and drawing. Tests fill the actor's inventory, the
 * storage manager or both, enter through one of the three answers, press buttons, and then compare
 * the menu's lists, cursor and page with what the two stores hold. The storage manager is a global
 * that the fixture creates before and deletes after each test. A test that visits the counter more
 * than once ends one visit before it opens the next.
 */
#include "support/UiRig.h"

#include "items/ItemTestTables.h"

#include "game/actions/CActionManager.h"
#include "items/StorageItemManager.h"
#include "items/kinds/CSukimaImpl.h"
#include "ui/DungeonMenuController.h"
#include "ui/menus/StorageMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int32_t kStorageMenuTestUp = 0, kStorageMenuTestRight = 1, kStorageMenuTestDown = 2, kStorageMenuTestLeft = 3, kStorageMenuTestConfirm = 5, kStorageMenuTestCancel = 6, kSide = 7;
// kPageForward has a second use: together with button 4 it forms the chord that shows or hides
// container contents.
constexpr std::int32_t kPageBack = 8, kPageForward = 9, kTidy = 10, kRename = 11;

class StorageMenuTest : public ItemActorTest {
protected:
    void SetUp() override
    {
        ItemActorTest::SetUp();
        LoadEquipmentTables();
        // The factory has to be in place before the create call on the next line, so that the
        // global manager is a StorageItemManager. TearDown goes the other way round: it deletes
        // the manager first and then clears the factory.
        StorageItemManagers::SetFactory([] { return std::unique_ptr<ItemStorageBase>(std::make_unique<StorageItemManager>()); });
        CreateStorageItemManager();
        storage = ItemStorage();
        ASSERT_NE(storage, nullptr);
        controller.CreateMenus(actions);
        // The controller acts for the base fixture's actor, the same one whose inventory Carried()
        // returns, so items added there are what the menu lists as the player's own.
        controller.SetActor(actor);
        menu = dynamic_cast<StorageMenu*>(controller.GetMenu(MenuStorage));
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override
    {
        DeleteStorageItemManager();
        StorageItemManagers::SetFactory({});
        ItemActorTest::TearDown();
    }
    void Step() { rig.Frame([this](float dt) { controller.Update(dt); }); }
    void Press(std::int32_t button) { rig.Press(button, [this](float dt) { controller.Update(dt); }); }
    void Settle(int frames = 70)
    {
        for (int i = 0; i < frames; ++i)
            Step();
    }
    /// Opens the counter and picks an answer (0 deposit, 1 withdraw, 2 deposit all).
    void Answer(std::int32_t answer)
    {
        controller.OpenMenu(MenuStorage, 0);
        Settle(8);
        for (std::int32_t i = 0; i < answer; ++i)
            Press(kStorageMenuTestDown);
        Press(kStorageMenuTestConfirm);
        Settle(); // the chosen plate flashes before it counts
        rig.TakeSounds();
    }
    // Reads the first line only, which is enough to tell the counter's messages apart.
    const char* DialogText() { return controller.Dialog().GetLine(0); }
    CInventory& Carried() { return InventoryOf(*actor); }
    // Kinds run from 0 to 19 and then start over, so up to twenty items are all different and do
    // not share a stack when stored. A failed ASSERT in here leaves this helper, not the calling
    // test.
    void Carry(std::int32_t count)
    {
        for (std::int32_t i = 0; i < count; ++i)
            ASSERT_NE(Carried().Add(Make(Drug, i % 20)), nullptr);
    }

    UiRig rig;
    CActionManager actions;
    DungeonMenuController controller{rig.ui};
    // Both pointers are borrowed: the storage manager is valid until TearDown deletes it, and the
    // menu is fetched from the controller in SetUp.
    StorageItemManager* storage = nullptr;
    StorageMenu* menu = nullptr;
};

TEST_F(StorageMenuTest, TheAnswersOpenTheirSidesAndCancelLeaves)
{
    Answer(0);
    EXPECT_EQ(menu->GetView(), StorageMenu::ViewList);
    EXPECT_EQ(menu->GetSide(), StorageMenu::SideOwn);
    Press(kSide);
    // The side key changes lists without going back to the three answers, and cancel from the
    // second side then leaves the counter altogether.
    EXPECT_EQ(menu->GetSide(), StorageMenu::SideStorage);
    Press(kStorageMenuTestCancel);
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
    controller.EndMenus();

    Answer(1);
    EXPECT_EQ(menu->GetSide(), StorageMenu::SideStorage);
}

TEST_F(StorageMenuTest, DepositAllStoresEverythingAfterAYesAndANoReturnsToTheChoice)
{
    Carry(3);
    Answer(2);
    ASSERT_TRUE(controller.IsDialogShown());
    EXPECT_STREQ(DialogText(), StorageMenu::kDepositAllQuestion);
    Press(kStorageMenuTestCancel); // no
    Settle(4);
    // A no leads one step back, to the three answers, with the menu still open and nothing moved.
    EXPECT_EQ(menu->GetView(), StorageMenu::ViewChoice);
    EXPECT_EQ(menu->GetState(), Menu::StateOpen);
    EXPECT_EQ(Carried().Count(), 3);

    controller.EndMenus();
    // The no left the menu open, so it is closed by hand and given ten frames before the second
    // visit opens it afresh.
    menu->Close();
    Settle(10);
    Answer(2);
    Press(kStorageMenuTestConfirm); // yes
    Settle(4);
    ASSERT_TRUE(controller.IsDialogShown());
    EXPECT_STREQ(DialogText(), StorageMenu::kDepositAllDone);
    EXPECT_EQ(Carried().Count(), 0);
    // The three drugs are of kinds 0, 1 and 2, so none can be merged with another and three items
    // make three stacks.
    EXPECT_EQ(storage->CountStacks(), 3);
    Press(kStorageMenuTestConfirm);
    Settle(4);
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr) << "the message ends the visit";
}

TEST_F(StorageMenuTest, WithdrawingStopsAtTwentyCarriedAndAppendsUpToIt)
{
    ASSERT_NE(storage->AddNew(Weapon, 3), nullptr);
    // The order matters: the refused round with 20 carried must leave the single stored weapon in
    // place for the round with 19, which takes it out.
    for (const std::int32_t carried : {20, 19}) {
        Carried().DestroyAll();
        Carry(carried);
        Answer(1);
        // The first confirm opens the command popup on the selected stack; the second, after the
        // check, carries out its one command.
        Press(kStorageMenuTestConfirm); // the popup: withdraw
        ASSERT_EQ(menu->PopupCommands(), std::vector<std::uint8_t>{StorageMenu::CommandWithdraw});
        Press(kStorageMenuTestConfirm);
        if (carried == 20) {
            ASSERT_TRUE(controller.IsDialogShown());
            EXPECT_STREQ(DialogText(), StorageMenu::kCarryFull);
            EXPECT_EQ(Carried().Count(), 20);
            EXPECT_EQ(storage->CountStacks(), 1) << "nothing was taken";
        } else {
            EXPECT_FALSE(controller.IsDialogShown());
            ASSERT_EQ(Carried().Count(), 20);
            // The withdrawn item goes to the end of the inventory and has to change its holder as
            // well, or it would be listed there while still counting as held elsewhere.
            EXPECT_EQ(Carried().Items().back()->GetCategory(), Weapon);
            EXPECT_EQ(Carried().Items().back()->GetHolderKind(), eItemHolder::Inventory);
            EXPECT_EQ(storage->CountStacks(), 0);
        }
        // Ends either outcome: the refusal leaves a dialog up, the withdrawal leaves the list
        // open. The next round needs both gone.
        controller.CloseDialog();
        controller.EndMenus();
        menu->Close();
        Settle(10);
    }
}

// An empty withdraw list says so in its first row, as the inventory's does; one with a stack
// does not.
TEST_F(StorageMenuTest, AnEmptyWithdrawListSaysSo)
{
    // The records are cleared first so that a single drawing is searched. The message has three
    // characters, a space and five more, which gives eight '#'; the position keeps another text of
    // that length from matching.
    const auto saysEmpty = [this] {
        rig.drawer.ClearRecords();
        controller.Draw();
        // The test font draws every full-width character as '#' and no space: "なにも ありません".
        for (const auto& t : rig.Texts())
            if (t.text == "########" && t.x == 125 && t.y == 257)
                return true;
        return false;
    };
    Answer(1);
    ASSERT_EQ(menu->GetView(), StorageMenu::ViewList);
    EXPECT_TRUE(saysEmpty());
    controller.EndMenus();
    menu->Close();
    Settle(10);
    ASSERT_NE(storage->AddNew(Weapon, 3), nullptr);
    Answer(1);
    EXPECT_FALSE(saysEmpty());
}

TEST_F(StorageMenuTest, ARefusedDepositLeavesTheItemCarried)
{
    IItemImpl* drug = Make(Drug, 4);
    ASSERT_NE(Carried().Add(drug), nullptr);
    // The equal stack is full: storage cannot take one more.
    StorageDatum* stack = storage->AddNew(Drug, 4);
    ASSERT_NE(stack, nullptr);
    // The count is written straight into the stack, which brings it to the limit without adding
    // that many items.
    stack->count = StorageItemManager::kMaxStackCount;

    Answer(0);
    Press(kStorageMenuTestConfirm);
    ASSERT_EQ(menu->PopupCommands(), std::vector<std::uint8_t>{StorageMenu::CommandDeposit});
    Press(kStorageMenuTestConfirm);
    ASSERT_TRUE(controller.IsDialogShown());
    EXPECT_STREQ(DialogText(), StorageMenu::kStorageFull);
    ASSERT_EQ(Carried().Count(), 1);
    // Compares the pointer, not just the kind: the very same object must still be carried, with
    // its holder unchanged, rather than a copy made after a removal.
    EXPECT_EQ(Carried().Items()[0], drug);
    EXPECT_EQ(drug->GetHolderKind(), eItemHolder::Inventory);
    EXPECT_EQ(storage->GetDatum(0)->count, StorageItemManager::kMaxStackCount);
}

TEST_F(StorageMenuTest, PartnerOrbsNeverShowInTheStorageList)
{
    ASSERT_NE(storage->AddNew(Orb, 98), nullptr);
    ASSERT_NE(storage->AddNew(Orb, 99), nullptr);
    // Kinds 98 and 99 lie on either side of the limit, the first listed and the second hidden,
    // while 150 is well beyond it.
    ASSERT_NE(storage->AddNew(Orb, 150), nullptr);
    Answer(1);
    const auto kinds = [this] {
        std::vector<std::int32_t> listed;
        for (const StorageDatum* datum : menu->StorageList())
            listed.push_back(datum->item->GetKind());
        return listed;
    };
    EXPECT_EQ(kinds(), std::vector<std::int32_t>{98}) << "page 0";
    for (int i = 0; i < 2; ++i)
        Press(kPageBack); // 0 -> 10 -> 9, the orb page
    // Page 0 lists every category and a category's own page is its number plus one. The hidden
    // kinds are checked on both, since each page makes its own selection.
    EXPECT_EQ(menu->GetPage(), Orb + 1);
    EXPECT_EQ(kinds(), std::vector<std::int32_t>{98}) << "the orb page";
}

TEST_F(StorageMenuTest, PagesWrapAndALongListPagesByExactlyEight)
{
    // More stacks than a byte can count.
    for (std::int32_t category : {Weapon, Shield, Amulet, Food, Drug, Card, Orb, Other})
        for (std::int32_t kind = 0; kind < GetKindCount(category) && storage->CountStacks() < 300; ++kind)
            if (!(category == Other && kind == kOtherMoney) && !(category == Orb && kind >= StorageMenu::kFirstPartnerOrb))
                storage->AddNew(category, kind);
    // The loop leaves out money and partner orbs. The latter do not show in the list, so leaving
    // them out makes the number of stacks equal the number of rows, and n - 1 the last cursor
    // position.
    const std::int32_t n = storage->CountStacks();
    ASSERT_GT(n, 256);

    Answer(1);
    // The pages run from 0 to 10 in a ring: forward to 1, back to 0, back again to 10, and forward
    // once more to 0.
    Press(kPageForward);
    EXPECT_EQ(menu->GetPage(), 1);
    Press(kPageBack);
    Press(kPageBack);
    EXPECT_EQ(menu->GetPage(), 10);
    Press(kPageForward);
    EXPECT_EQ(menu->GetPage(), 0);

    // Chosen so that a page of eight crosses 256: 250 + 8 is 258, which a cursor kept in one byte
    // would turn into 2. The list top must move by the same eight, so the cursor stays on its row
    // of the screen.
    menu->Select(250);
    const std::uint16_t top = menu->GetListTop();
    Press(kStorageMenuTestRight);
    EXPECT_EQ(menu->GetCursor(), 258);
    EXPECT_EQ(menu->GetListTop(), top + 8);
    Press(kStorageMenuTestLeft);
    EXPECT_EQ(menu->GetCursor(), 250);

    menu->Select(n - 1);
    Press(kStorageMenuTestRight);
    EXPECT_EQ(menu->GetCursor(), n - 1) << "the last eight shown: the cursor stays on the last";
    // A page back from 3 would be -5, so the cursor stops at 0. Paging stops at the ends, while
    // single steps, as the last check shows, wrap around.
    menu->Select(3);
    Press(kStorageMenuTestLeft);
    EXPECT_EQ(menu->GetCursor(), 0);
    Press(kStorageMenuTestUp);
    EXPECT_EQ(menu->GetCursor(), n - 1) << "up from the first wraps";
}

TEST_F(StorageMenuTest, PopupCommandsFollowTheItemAndItsContainer)
{
    // Two containers that differ in whether their contents may be taken out. The names refer to
    // that and not to any state: both have a capacity of 3 and hold one drug.
    auto* closed = dynamic_cast<CSukimaImpl*>(registry->CreateItem(Sukima, CSukimaImpl::CombineSukima));
    auto* open = dynamic_cast<CSukimaImpl*>(registry->CreateItem(Sukima, CSukimaImpl::StorageSukima));
    ASSERT_TRUE(closed && open);
    closed->SetCapacity(3);
    open->SetCapacity(3);
    ASSERT_NE(closed->Insert(Make(Drug, 1)), nullptr);
    ASSERT_NE(open->Insert(Make(Drug, 2)), nullptr);
    IItemImpl* unpaid = Make(Food, 0);
    unpaid->SetUnpaid();
    for (IItemImpl* item : {static_cast<IItemImpl*>(closed), static_cast<IItemImpl*>(open), unpaid})
        ASSERT_NE(Carried().Add(item), nullptr);

    Answer(0);
    struct Case {
        IItemImpl* item;
        std::vector<std::uint8_t> commands;
    };
    // Checked first because the table below rests on it: an item in `closed` gets no command, and
    // one in `open` may be deposited straight from its container.
    const bool closedRetrieves = SukimaKindCanRetrieve(closed), openRetrieves = SukimaKindCanRetrieve(open);
    ASSERT_FALSE(closedRetrieves);
    ASSERT_TRUE(openRetrieves);
    for (const Case& c : std::vector<Case>{
             {closed, {StorageMenu::CommandDeposit, StorageMenu::CommandLookInside}},
             {unpaid, {}},
             {closed->GetContainedItem(0), {}},
             {open->GetContainedItem(0), {StorageMenu::CommandDeposit}},
         }) {
        // Contents are listed on their category's page.
        const std::uint8_t page = c.item->GetHolderKind() == eItemHolder::Sukima ? Drug + 1 : 0;
        // Pages forward until the wanted page is reached; the limit of kPages steps ends the loop
        // after a full round if it never is.
        for (int i = 0; i < StorageMenu::kPages && menu->GetPage() != page; ++i)
            Press(kPageForward);
        ASSERT_EQ(menu->GetPage(), page);
        const auto& paged = menu->ItemList();
        const auto at = std::find(paged.begin(), paged.end(), c.item);
        ASSERT_NE(at, paged.end());
        menu->Select(static_cast<std::int32_t>(at - paged.begin()));
        rig.TakeSounds();
        // BuildPopup reports whether any command applies. For the unpaid food and for the item
        // locked in its container it returns false and the command list stays empty.
        EXPECT_EQ(menu->BuildPopup(), !c.commands.empty());
        EXPECT_EQ(menu->PopupCommands(), c.commands);
        menu->BuildList();
    }

    // Looking inside, then back to the container's entry.
    for (int i = 0; i < StorageMenu::kPages && menu->GetPage() != 0; ++i)
        Press(kPageForward);
    menu->Select(1); // the container that lets things out
    Press(kStorageMenuTestConfirm);
    // Deposit is the popup's first command and looking inside the second, so one down reaches it.
    Press(kStorageMenuTestDown);
    Press(kStorageMenuTestConfirm);
    EXPECT_EQ(menu->GetSide(), StorageMenu::SideContainer);
    ASSERT_EQ(menu->ItemList().size(), 1u);
    Press(kStorageMenuTestCancel);
    EXPECT_EQ(menu->GetSide(), StorageMenu::SideOwn);
    // Cancel goes back one level, with the cursor on the container that was looked into, not on
    // the first row.
    EXPECT_EQ(menu->SelectedItem(), open);
}

TEST_F(StorageMenuTest, CursorMemoryKeepsTheRowOfAWithdrawalAndOffStartsOver)
{
    for (std::int32_t kind = 0; kind < 4; ++kind)
        ASSERT_NE(storage->AddNew(Drug, kind), nullptr);
    // RemindSelect is the setting for cursor memory; it is switched off again for the last visit
    // to show the difference.
    rig.pump.GetSetting().RemindSelect = true;
    Answer(1);
    Press(kStorageMenuTestDown);
    Press(kStorageMenuTestDown);
    Press(kStorageMenuTestConfirm);
    Press(kStorageMenuTestConfirm); // withdraw the third stack of one
    EXPECT_EQ(menu->GetCursor(), 2) << "the next stack moves into the row";
    // Kinds 0 to 3 lie in rows 0 to 3. Kind 2 leaves, its stack is gone, and kind 3 moves up into
    // row 2 while the cursor stays.
    EXPECT_EQ(menu->StorageList()[2]->item->GetKind(), 3);
    Press(kStorageMenuTestCancel);
    Settle(10);
    controller.EndMenus();

    Answer(1);
    EXPECT_EQ(menu->GetCursor(), 2) << "the opening remembers the row";
    Press(kStorageMenuTestCancel);
    Settle(10);
    controller.EndMenus();

    rig.pump.GetSetting().RemindSelect = false;
    Answer(1);
    EXPECT_EQ(menu->GetCursor(), 0);
}

TEST_F(StorageMenuTest, RenamingTakesAmuletsAndContainersOnly)
{
    IItemImpl* drug = Make(Drug, 2);
    drug->SetStatus(kItemUnidentified); // may be named, but not at the counter
    IItemImpl* container = registry->CreateItem(Sukima, CSukimaImpl::StorageSukima);
    for (IItemImpl* item : {drug, container})
        ASSERT_NE(Carried().Add(item), nullptr);
    Answer(0);
    // Makes sure the drug itself could be named, so that the refused key press below can only come
    // from the counter's own rule.
    ASSERT_TRUE(drug->CanBeNamed());
    menu->Select(0);
    Press(kRename);
    EXPECT_EQ(menu->GetView(), StorageMenu::ViewList);
    menu->Select(1);
    Press(kRename);
    EXPECT_EQ(menu->GetView(), StorageMenu::ViewName);
}

TEST_F(StorageMenuTest, TheContentsChordTogglesWithTheCommandPopupOpenOrClosed)
{
    IItemImpl* container = registry->CreateItem(Sukima, CSukimaImpl::StorageSukima);
    ASSERT_NE(Carried().Add(container), nullptr);
    Answer(0);
    ASSERT_EQ(menu->SelectedItem(), container);
    // The other half of the chord. It counts in either order, so the cases below hold each button
    // first in turn.
    constexpr std::int32_t kHold = 4;
    struct Case {
        bool popup;
        std::int32_t heldFirst, pressed;
    };
    // Starts from whatever the menu shows and is flipped once per case, so the test does not
    // depend on the flag's first value.
    std::uint8_t shown = menu->GetFlags() & StorageMenu::FlagShowContents;
    for (const Case& c : {Case{false, kHold, kPageForward}, Case{true, kHold, kPageForward}, Case{true, kPageForward, kHold}}) {
        SCOPED_TRACE(testing::Message() << "popup " << c.popup << ", held " << c.heldFirst);
        // The popup is opened once, in the second case. The third finds it still open, because the
        // chord must not close it.
        if (c.popup && menu->PopupCommands().empty())
            Press(kStorageMenuTestConfirm);
        ASSERT_EQ(menu->PopupCommands().empty(), !c.popup);
        rig.Hold(c.heldFirst);
        Step();
        Press(c.pressed);
        rig.Let(c.heldFirst);
        // One frame with the button let go, so the next case does not begin in the middle of a
        // chord.
        Step();
        shown ^= StorageMenu::FlagShowContents;
        EXPECT_EQ(menu->GetFlags() & StorageMenu::FlagShowContents, shown);
        EXPECT_EQ(menu->PopupCommands().empty(), !c.popup) << "the popup stays as it was";
        // Page forward is part of the chord in all three cases and must not turn the page in any,
        // not even in the last, where it goes down a frame before the other button.
        EXPECT_EQ(menu->GetPage(), 0);
    }
}

TEST_F(StorageMenuTest, TidyingTakesTheCoinsIntoThePurse)
{
    IItemImpl* coins = Make(Other, kOtherMoney);
    // The drop value is the sum the coins are worth: tidying removes the item and adds 120 to the
    // purse.
    coins->SetDropValue(120);
    ASSERT_NE(Carried().Add(Make(Drug, 1)), nullptr);
    ASSERT_NE(Carried().Add(coins), nullptr);
    // The purse of the game the item registry belongs to.
    const std::int32_t purse = pump.GetProgressData()->Purse;
    Answer(0);
    Press(kTidy);
    EXPECT_EQ(menu->ItemList().size(), 1u);
    EXPECT_EQ(Carried().Count(), 1);
    EXPECT_EQ(pump.GetProgressData()->Purse, purse + 120);

    // In the storage list the key does nothing.
    Press(kSide);
    ASSERT_EQ(menu->GetSide(), StorageMenu::SideStorage);
    // Added while the storage side is shown. Had the key tidied here too, the coins would be gone
    // and the count would be 1 instead of the drug and the coins.
    ASSERT_NE(Carried().Add(Make(Other, kOtherMoney)), nullptr);
    Press(kTidy);
    EXPECT_EQ(Carried().Count(), 2);
}

TEST_F(StorageMenuTest, SwitchingSidesKeepsEachSidesPageWhileCursorMemoryIsOn)
{
    rig.pump.GetSetting().RemindSelect = true;
    Answer(0);
    Press(kPageForward);
    Press(kPageForward); // the own list on page 2
    // The storage list has its own page and so opens on 0, though the own list was on 2. Each
    // later switch returns to the page that side was left on.
    Press(kSide);
    EXPECT_EQ(menu->GetSide(), StorageMenu::SideStorage);
    EXPECT_EQ(menu->GetPage(), 0);
    Press(kPageBack); // the storage list on page 10
    Press(kSide);
    EXPECT_EQ(menu->GetPage(), 2);
    Press(kSide);
    EXPECT_EQ(menu->GetPage(), 10);
    Press(kStorageMenuTestCancel);
    Settle(10);
    controller.EndMenus();

    rig.pump.GetSetting().RemindSelect = false;
    // The own list is moved to page 1 first, so that page 0 after the switch cannot simply be the
    // page carried over.
    Answer(0);
    Press(kPageForward);
    Press(kSide);
    EXPECT_EQ(menu->GetPage(), 0) << "without the memory every switch starts on page 0";
}

TEST_F(StorageMenuTest, TheListShowsTheCursorBarThePopupAndTheCommandPictures)
{
    for (std::int32_t kind = 0; kind < 10; ++kind)
        ASSERT_NE(storage->AddNew(Drug, kind), nullptr);
    Answer(1);
    Press(kStorageMenuTestDown);
    Press(kStorageMenuTestDown);
    Press(kStorageMenuTestConfirm); // the popup
    Settle(10);
    // Drops what the frames above recorded, so the checks see one drawing of the settled screen.
    rig.drawer.ClearRecords();
    controller.Draw();

    // Rows are 54 high and the first begins at 253, so the third, which the two downs reached,
    // spans 361 to 415.
    const auto bar = std::find_if(rig.drawer.fills.begin(), rig.drawer.fills.end(), [](const auto& fill) {
        return fill.rect.left == 39 && fill.rect.top == 253 + 54 * 2 && fill.rect.right == 567 && fill.rect.bottom == 307 + 54 * 2;
    });
    ASSERT_NE(bar, rig.drawer.fills.end()) << "the cursor bar over the third row";
    EXPECT_FLOAT_EQ(bar->color[1], 1.0f);

    // The withdraw command's picture, centred on x 715 in the popup's first row.
    const auto draws = rig.SheetDraws();
    const auto withdraw = std::find_if(draws.begin(), draws.end(), [](const auto& draw) {
        return draw.source.left == 0 && draw.source.top == 424 && draw.source.right == 104;
    });
    ASSERT_NE(withdraw, draws.end());
    // The picture is 104 wide, so centring it on 715 puts its left edge 52 before that, at 663.
    EXPECT_FLOAT_EQ(withdraw->destination.left, 715 - 52);
    EXPECT_FLOAT_EQ(withdraw->destination.top, 266);

    // The eight rows from the list top, each a stack's panel with its count.
    const auto texts = rig.Texts();
    // Names end in the kind number, and kinds 0 to 9 fill rows 0 to 9. With the list still at its
    // top, kind 7 is in the eighth and last visible row, and kind 8 must not be drawn.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const UiRig::Text& text) {
        return text.text.find("item4-7") != std::string::npos;
    })) << "the eighth row is drawn";
    EXPECT_FALSE(std::any_of(texts.begin(), texts.end(), [](const UiRig::Text& text) {
        return text.text.find("item4-8") != std::string::npos;
    })) << "the ninth is below the shown rows";
}

} // namespace
