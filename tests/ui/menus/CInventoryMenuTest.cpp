/*
 * Checks the inventory menu on a small real floor with a leader, carried items and items on the
 * ground. The menu is opened in some mode through the controller, steered by button presses, and
 * read back through its list, command window, path, flags and drawn output. A chosen command
 * usually ends in a call to one of the action makers. Tests either replace those slots with
 * recorders and inspect the call, or keep the real ones and play the queue to see the effect on
 * the items. The lists are built when the menu opens, so items are carried or laid down before
 * Open is called.
 */
#include "game/actions/items/ItemActionFloor.h"
#include "support/UiRig.h"

#include "app/eActorType.h"
#include "game/actions/ActionMakers.h"
#include "items/CInventory.h"
#include "items/CTrapImpl.h"
#include "items/kinds/CSukimaImpl.h"
#include "ui/DungeonMenuController.h"
#include "ui/MenuDrawing.h"
#include "ui/menus/CInventoryMenu.h"
#include "ui/menus/InventoryCommands.h"

#include <gtest/gtest.h>

namespace {

using namespace InventoryCommands;
using InventoryMenuTestCommands = std::vector<std::uint8_t>;

// Button numbers for the screen rig. Their meaning depends on the state: up and down move through
// the list or the command window, while left and right page through the list.
constexpr std::int32_t kInventoryMenuTestUp = 0, kInventoryMenuTestRight = 1, kInventoryMenuTestDown = 2, kInventoryMenuTestLeft = 3, kInventoryMenuTestMulti = 4, kInventoryMenuTestConfirm = 5, kInventoryMenuTestCancel = 6;
// The underfoot button switches between the own list and the underfoot list. The rename button
// opens the keyboard and, pressed again there, accepts the name.
constexpr std::int32_t kUnderfootButton = 7, kInventoryMenuTestPreviousTab = 8, kInventoryMenuTestNextTab = 9, kRenameButton = 11;

/// One make-and-push call the menu made.
struct Pushed {
    // Filled by position in Record and in the case tables, so the order of these fields must not
    // change without changing those lists.
    std::string slot;
    IGameObj* actor = nullptr;
    IItemImpl* item = nullptr;
    IItemImpl* other = nullptr; ///< target, underfoot item or container
    IItemImpl* spare = nullptr;
    // -1 stays where a slot takes no direction or motion.
    std::int32_t direction = -1, motion = -1;
    std::vector<IItemImpl*> items{};
};

// The interface rig first: the floor's data archive must be the one open while actors are made.
class InventoryMenu : public ItemActionFloor {
protected:
    void SetUp() override
    {
        // Has to run first: the code below uses the rig, the registry and the actors of the base
        // fixture.
        ItemActionFloor::SetUp();
        ASSERT_TRUE(RunDescChunk(kCardChunk, "Desc = {}\nfor k = 1, 41 do Desc[k] = {2, 0, {86}, {{300, 150}, {600, 300}}, 2} end"));
        controller.Bind(nullptr, &exitFlags, nullptr);
        // The menus get the queue of the floor's rig, the same one that QueuedCount reads and that
        // Play works through.
        controller.CreateMenus(rig->actions);
        // This cast does not check the type; the assertion below catches only an empty slot.
        menu = static_cast<CInventoryMenu*>(controller.GetMenu(MenuInventory));
        ASSERT_NE(menu, nullptr);
        // The map must stand before SetActor, since Leader() looks the actor up by its '@'.
        Build({"######", "#@...#", "#....#", "######"});
        controller.SetActor(&Leader());
    }
    CActor& Leader() { return Actor('@'); }
    IItemImpl* Carry(std::int32_t category, std::int32_t kind) { return Give(Leader(), category, kind); }
    /// A container of the kind with free places, carried.
    CSukimaImpl* Container(std::int32_t kind, std::int32_t places)
    {
        // The category Sukima is what makes this cast valid. The kind decides what the container
        // allows, and the capacity is set by hand so that a test knows the free places exactly.
        auto* container = static_cast<CSukimaImpl*>(Carry(Sukima, kind));
        container->SetCapacity(places);
        return container;
    }
    IItemImpl* Underfoot(std::int32_t category, std::int32_t kind)
    {
        // Made by the registry and never put in the inventory, so it shows up in the underfoot
        // list and not in the own one.
        IItemImpl* item = registry->CreateItem(category, kind);
        Lay(item, Leader().cell);
        return item;
    }
    /// Every slot the menu calls records its call instead of queueing.
    void RecordSlots()
    {
        // The slots belong to the floor's rig, so the replacement affects every command chosen
        // later in the test. The queue stays empty, and items are neither moved nor used up, which
        // lets one test choose several commands from the same inventory.
        ActionMakers& m = rig->makers;
        m.equip.Set([this](IGameObj* a, IItemImpl* i) { return Record({"equip", a, i}); });
        m.useItemOn.Set([this](IGameObj* a, IItemImpl* i, IItemImpl* t, IItemImpl* s) {
            return Record({"use", a, i, t, s});
        });
        // Here the fourth field is left null, as a throw has no second item; the spare container
        // goes in the fifth.
        m.throwItemFrom.Set([this](IGameObj* a, IItemImpl* i, std::int32_t d, std::int32_t mo, IItemImpl* s) {
            return Record({"throw", a, i, nullptr, s, d, mo});
        });
        m.putItem.Set([this](IGameObj* a, IItemImpl* i, IItemImpl* s) { return Record({"put", a, i, nullptr, s}); });
        m.putTag.Set([this](IGameObj* a, IItemImpl* t, IItemImpl* s) { return Record({"put-tag", a, t, nullptr, s}); });
        m.exchangeItem.Set([this](IGameObj* a, IItemImpl* i, IItemImpl* u, IItemImpl* s) {
            return Record({"exchange", a, i, u, s});
        });
        // The item group goes in the last field, and the single item stays null. The container
        // that receives the group is kept as the other item.
        m.insertItems.Set([this](IGameObj* a, const std::vector<IItemImpl*>& is, IItemImpl* c, IItemImpl* s) {
            return Record({"insert", a, nullptr, c, s, -1, -1, is});
        });
        m.retrieveItems.Set([this](IGameObj* a, const std::vector<IItemImpl*>& is, IItemImpl* s) {
            return Record({"retrieve", a, nullptr, nullptr, s, -1, -1, is});
        });
    }
    bool Record(Pushed call)
    {
        pushed.push_back(std::move(call));
        // True tells the menu that the action was accepted; with it the menu raises its issued
        // flag and leaves, as it would with a real push.
        return true;
    }

    void Step() { screen.Frame([this](float dt) { controller.Update(dt); }); }
    void Press(std::int32_t button) { screen.Press(button, [this](float dt) { controller.Update(dt); }); }
    void Press(std::int32_t button, std::int32_t times)
    {
        for (std::int32_t i = 0; i < times; ++i)
            Press(button);
    }
    /// Presses a button while another is held.
    void PressHolding(std::int32_t held, std::int32_t button)
    {
        // The held button goes down before the other is pressed. The extra frame after letting go
        // makes the menu see the release before the next press.
        screen.Hold(held);
        Press(button);
        screen.Let(held);
        Step();
    }
    /// Opens the inventory on a mode and lets it open.
    void Open(std::int32_t mode = 0)
    {
        // May be called while the menu is already up: that starts it afresh in the given mode and
        // builds its list again, which tests use after changing what is carried.
        controller.OpenMenu(MenuInventory, mode);
        for (int i = 0; i < 8; ++i)
            Step();
        screen.TakeSounds();
    }
    /// Puts the cursor on an item of the list.
    void CursorOn(const IItemImpl* item)
    {
        // At most one press per line. Moving down wraps from the last line to the first, so any
        // starting line reaches every item, and a missing item ends in the assertion and not in an
        // endless loop.
        for (std::size_t i = 0; i < menu->GetList().size() && menu->CursorItem() != item; ++i)
            Press(kInventoryMenuTestDown);
        ASSERT_EQ(menu->CursorItem(), item);
    }
    /// The command window of an item: confirm on it, read the window, cancel it.
    InventoryMenuTestCommands WindowOf(const IItemImpl* item)
    {
        CursorOn(item);
        Press(kInventoryMenuTestConfirm);
        // Copied, because the cancel below closes the window the commands belong to.
        InventoryMenuTestCommands commands = menu->GetCommands();
        // With no commands there is no window to close, and a cancel would leave the list itself.
        if (!commands.empty())
            Press(kInventoryMenuTestCancel);
        return commands;
    }
    /// Chooses a command of the open window.
    void Choose(std::uint8_t command)
    {
        const InventoryMenuTestCommands& commands = menu->GetCommands();
        const auto at = std::find(commands.begin(), commands.end(), command);
        // Guards the loop below, which would never end if the command were not in the window.
        ASSERT_NE(at, commands.end()) << "command " << int(command) << " offered";
        // Both the commands and the cursor are read again on each pass, since every press moves
        // the cursor.
        while (menu->GetCommands()[menu->GetCommandCursor()] != command)
            Press(kInventoryMenuTestDown);
        Press(kInventoryMenuTestConfirm);
    }
    bool Left() const { return controller.GetCurrentMenu() == nullptr; }

    // Two rigs are at work: this one has the input, sounds, settings and drawing of the menus,
    // while the rig of the base fixture has the action makers and the queue.
    UiRig screen;
    // Declared ahead of the controller, which is given its address in SetUp, so it also outlives
    // the controller.
    std::uint32_t exitFlags = 0;
    DungeonMenuController controller{screen.ui};
    CInventoryMenu* menu = nullptr;
    std::vector<Pushed> pushed;
};

TEST_F(InventoryMenu, TheCommandWindowFollowsTheItemAndWhatLiesAround)
{
    IItemImpl* sword = Carry(Weapon, 0);
    // Worn before the menu opens, so its window offers TakeOff where an unworn weapon has Equip.
    sword->Equip();
    IItemImpl* partnerAmulet = Carry(Amulet, 28);
    IItemImpl* partnerCard = Carry(Card, 24);
    IItemImpl* drug = Carry(Drug, 0);
    Open();
    EXPECT_EQ(WindowOf(sword), (InventoryMenuTestCommands{TakeOff, Throw, PutDown}));
    EXPECT_EQ(WindowOf(partnerAmulet), (InventoryMenuTestCommands{Throw, PutDown}));
    EXPECT_EQ(WindowOf(partnerCard), (InventoryMenuTestCommands{Throw, PutDown})) << "the card's partner is not in the party";
    EXPECT_EQ(WindowOf(drug), (InventoryMenuTestCommands{Drink, Throw, PutDown}));

    // A carried container that takes items: the plain item may go in, the container not.
    CSukimaImpl* pouch = Container(3, 2);
    // Opened again so that the pouch is in the list. It is the one container carried, so it has
    // nowhere to go and its own PutInto means filling it.
    Open();
    EXPECT_EQ(WindowOf(drug), (InventoryMenuTestCommands{Drink, Throw, PutDown, PutInto}));
    EXPECT_EQ(WindowOf(pouch), (InventoryMenuTestCommands{InventoryCommands::Open, PutInto, Throw, PutDown}));

    // An item underfoot adds the swap, unless the leader is under Gravity.
    IItemImpl* lying = Underfoot(Drug, 1);
    Open();
    EXPECT_EQ(WindowOf(drug), (InventoryMenuTestCommands{Drink, Throw, PutDown, Swap, PutInto}));
    // The pouch is still carried and the drug still lies there, so Swap is the only command that
    // goes.
    Leader().conditions.SetCondition(Gravity, 2);
    Open();
    EXPECT_EQ(WindowOf(drug), (InventoryMenuTestCommands{Drink, Throw, PutDown, PutInto}));

    // The underfoot list starts with picking the item up.
    Open(CInventoryMenu::Underfoot);
    ASSERT_EQ(menu->GetList(), std::vector<IItemImpl*>{lying});
    // PickUp takes the first place, and PutDown and Swap are absent, as the item already lies on
    // the ground.
    EXPECT_EQ(WindowOf(lying), (InventoryMenuTestCommands{PickUp, Drink, Throw, PutInto}));
}

TEST_F(InventoryMenu, EachCommandPushesItsActionRaisesTheIssuedFlagAndLeaves)
{
    RecordSlots();
    IItemImpl* sword = Carry(Weapon, 0);
    IItemImpl* drug = Carry(Drug, 0);
    IItemImpl* tag = Carry(Tag, 0);
    IItemImpl* lying = Underfoot(Drug, 1);
    // Turned on purpose: the 6 must come back as the direction of the throw in the cases below.
    Leader().SetFacing(6);
    struct Case {
        IItemImpl* item;
        std::uint8_t command;
        Pushed expected;
    };
    CActor* leader = &Leader();
    // Fields left out keep their defaults, null items and -1 for direction and motion, and the
    // loop compares those too. A put-down that carried a direction would fail.
    const Case cases[] = {
        {sword, Equip, {"equip", leader, sword}},
        {drug, Drink, {"use", leader, drug}},
        {drug, Throw, {"throw", leader, drug, nullptr, nullptr, 6, CInventoryMenu::kThrowMotion}},
        {drug, PutDown, {"put", leader, drug}},
        {drug, Swap, {"exchange", leader, drug, lying}},
        {tag, PutTag, {"put-tag", leader, tag}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.slot);
        // The record of the previous case goes, so the count of one below means one push for this
        // command.
        pushed.clear();
        Open();
        CursorOn(c.item);
        Press(kInventoryMenuTestConfirm);
        Choose(c.command);
        ASSERT_EQ(pushed.size(), 1u);
        const Pushed& p = pushed[0];
        EXPECT_EQ(p.slot, c.expected.slot);
        EXPECT_EQ(p.actor, c.expected.actor);
        EXPECT_EQ(p.item, c.expected.item);
        EXPECT_EQ(p.other, c.expected.other);
        EXPECT_EQ(p.spare, nullptr);
        EXPECT_EQ(p.direction, c.expected.direction);
        EXPECT_EQ(p.motion, c.expected.motion);
        EXPECT_TRUE(Left()) << "13 leaves the menus";
        EXPECT_TRUE(menu->HasIssuedAction());
        EXPECT_TRUE(menu->GetFlags() & CInventoryMenu::kIssuedFlag);
        // The flag stays up after the menu has left and is lowered by this call. Without it, the
        // next case would find the flag already raised and prove nothing.
        controller.ClearIssuedActions();
        EXPECT_FALSE(menu->HasIssuedAction());
    }
}

TEST_F(InventoryMenu, EquipGoesOnTheRealQueueAndPlays)
{
    // The slots are not replaced here, so the command goes through the real maker.
    IItemImpl* sword = Carry(Weapon, 0);
    Open();
    Press(kInventoryMenuTestConfirm);
    Choose(Equip);
    // Choosing the command only queues the action; the sword is worn after Play has worked through
    // it.
    EXPECT_EQ(rig->actions.QueuedCount(), 1u);
    EXPECT_TRUE(controller.AnyIssuedAction());
    Play();
    EXPECT_TRUE(sword->HasStatus(kItemEquipped));
}

TEST_F(InventoryMenu, CancelWithAnEmptyPathLeavesAndWritesTheContentsViewBack)
{
    // Starts from the opposite of the value expected at the end, so the last check can pass only
    // if the menu wrote the setting.
    screen.pump.GetSetting().ShowSukimaList = false;
    Container(3, 2);
    Open();
    EXPECT_FALSE(menu->GetFlags() & CInventoryMenu::kContentsFlag);
    PressHolding(kInventoryMenuTestNextTab, kInventoryMenuTestMulti); // the container's contents in place of its description
    EXPECT_TRUE(menu->GetFlags() & CInventoryMenu::kContentsFlag);
    screen.TakeSounds();
    screen.Hold(kInventoryMenuTestCancel);
    // The menu is updated directly for one frame, bypassing the controller, to read the answer it
    // returns. The starting value is the one for staying, so an update that did not react would
    // show.
    std::int32_t answer = Menu::kStay;
    screen.Frame([&](float) { answer = menu->Update(UiRig::kFrame); });
    screen.Let(kInventoryMenuTestCancel);
    EXPECT_EQ(answer, CInventoryMenu::kCancelled);
    EXPECT_EQ(screen.TakeSounds(), std::vector<std::int32_t>{SECancel});
    // The controller never saw the answer and so did not close the menu; closing it by hand is
    // what writes the view back to the setting.
    menu->Close();
    EXPECT_TRUE(screen.pump.GetSetting().ShowSukimaList);
}

TEST_F(InventoryMenu, TabsWrapAtTheLastTabOfTheMode)
{
    struct Case {
        std::int32_t mode;
        std::uint8_t last;
    };
    for (const Case c : {Case{CInventoryMenu::OwnItems, 10}, Case{CInventoryMenu::Equipment, 2},
                         Case{CInventoryMenu::Wearables, 3}}) {
        SCOPED_TRACE(c.mode);
        // With the memory on, a later case could open on a remembered tab and not on tab 0.
        screen.pump.GetSetting().RemindSelect = false;
        Open(c.mode);
        ASSERT_EQ(menu->GetTab(), 0);
        // Back from tab 0 lands on the last one and forward from there returns to 0. A last tab of
        // 10 means eleven tabs for the own items; the other two modes have three and four.
        Press(kInventoryMenuTestPreviousTab);
        EXPECT_EQ(menu->GetTab(), c.last);
        Press(kInventoryMenuTestNextTab);
        EXPECT_EQ(menu->GetTab(), 0);
    }
}

TEST_F(InventoryMenu, CursorMemoryKeepsTheTabAndLineAcrossAReopen)
{
    for (int i = 0; i < 7; ++i)
        Carry(Amulet, i);
    Carry(Weapon, 0);
    Open();
    // Three tabs on from the first, where the list holds the seven amulets and leaves the weapon
    // out.
    Press(kInventoryMenuTestNextTab, 3);
    ASSERT_EQ(menu->GetTab(), 3);
    ASSERT_EQ(menu->GetList().size(), 7u);
    Press(kInventoryMenuTestDown, 5);
    Press(kInventoryMenuTestCancel);
    ASSERT_TRUE(Left());
    // Frames for the menu to finish leaving before it is opened again.
    for (int i = 0; i < 8; ++i)
        Step();
    Open();
    EXPECT_EQ(menu->GetTab(), 3);
    EXPECT_EQ(menu->GetCursor(), 5);

    screen.pump.GetSetting().RemindSelect = false;
    Press(kInventoryMenuTestCancel);
    Open();
    EXPECT_EQ(menu->GetTab(), 0) << "memory off: the first tab";
    EXPECT_EQ(menu->GetCursor(), 0);
}

TEST_F(InventoryMenu, TheCursorScrollsEightLinesAndPagesByEight)
{
    for (int i = 0; i < 19; ++i)
        Carry(Drug, i % 3);
    Open();
    struct Case {
        std::int32_t button;
        std::uint8_t cursor, top;
    };
    const Case cases[] = {
        {kInventoryMenuTestUp, 18, 11},   // wraps to the last line
        {kInventoryMenuTestDown, 0, 0},   // and back to the first
        {kInventoryMenuTestRight, 8, 8},  // a page on
        {kInventoryMenuTestRight, 11, 11}, // the last page keeps the row
        {kInventoryMenuTestRight, 18, 11}, // already there: the last line
        {kInventoryMenuTestLeft, 10, 3},
        {kInventoryMenuTestLeft, 7, 0},   // the top cannot go back a whole page: the row is kept
        {kInventoryMenuTestLeft, 7, 0},
    };
    // One continuous walk: each case starts where the one before it ended, so cases cannot be
    // reordered or dropped on their own.
    for (const Case& c : cases) {
        Press(c.button);
        EXPECT_EQ(menu->GetCursor(), c.cursor) << c.button;
        EXPECT_EQ(menu->GetScrollTop(), c.top) << c.button;
    }
}

TEST_F(InventoryMenu, MultiSelectionIntoAContainerStopsAtItsFreePlaces)
{
    CSukimaImpl* pouch = Container(3, 2);
    IItemImpl* a = Carry(Drug, 0);
    IItemImpl* b = Carry(Drug, 1);
    IItemImpl* c = Carry(Drug, 2);
    Open();
    // The cursor opens on the first item carried, the pouch, so this confirm opens the pouch's
    // window.
    Press(kInventoryMenuTestConfirm);
    Choose(PutInto);
    ASSERT_EQ(menu->GetMode(), CInventoryMenu::OwnItems);
    // The mode is still that of the own items; the path entry is what marks this as a list of
    // things to put in.
    ASSERT_EQ(menu->GetPath().size(), 1u);
    for (const IItemImpl* item : {a, b, c}) {
        CursorOn(item);
        Press(kInventoryMenuTestMulti);
    }
    // The pouch has two free places, so marking the third drug has no effect.
    EXPECT_EQ(menu->GetSelection(), (std::vector<IItemImpl*>{a, b}));
    EXPECT_EQ(menu->GetSelectionOrder(), (std::vector<std::int32_t>{-1, 0, 1, -1}));

    // Selected lines show their place in the selection.
    screen.drawer.ClearRecords();
    controller.Draw();
    std::vector<std::string> numbers;
    // Finding the prefix at position 0 means the text starts with it. The numbers drawn count from
    // 1, so place 0 shows as No1.
    for (const auto& t : screen.Texts())
        if (t.text.rfind("No", 0) == 0)
            numbers.push_back(t.text);
    EXPECT_EQ(numbers, (std::vector<std::string>{"No1", "No2"}));

    Press(kInventoryMenuTestConfirm);
    EXPECT_TRUE(Left());
    // Both drugs travel in a single action, and their order in the pouch is the order of
    // selection.
    EXPECT_EQ(rig->actions.QueuedCount(), 1u);
    Play();
    EXPECT_EQ(*pouch->Contents(), (std::vector<IItemImpl*>{a, b}));
}

// An empty list says so in its first row; a list with an item does not.
TEST_F(InventoryMenu, AnEmptyListSaysSo)
{
    const auto saysEmpty = [this] {
        screen.drawer.ClearRecords();
        controller.Draw();
        // The test font draws every full-width character as '#' and no space: "なにも ありません".
        for (const auto& t : screen.Texts())
            if (t.text == "########" && t.x == 125 && t.y == 257)
                return true;
        return false;
    };
    Open();
    EXPECT_TRUE(saysEmpty());
    Carry(Drug, 0);
    Open(); // the list is built again
    ASSERT_EQ(menu->GetList().size(), 1u);
    EXPECT_FALSE(saysEmpty());
}

TEST_F(InventoryMenu, AUseThatChoosesOpensASubListAndUsesOnTheChoice)
{
    RecordSlots();
    IItemImpl* chooser = Carry(Drug, 2); // its kind chooses a target
    IItemImpl* target = Carry(Weapon, 0);
    Open();
    Press(kInventoryMenuTestConfirm);
    // Nothing is pushed at this point. The command goes on the path, and the list changes to the
    // possible targets.
    Choose(Drink);
    EXPECT_FALSE(Left());
    ASSERT_EQ(menu->GetPath().size(), 1u);
    EXPECT_EQ(menu->GetPath()[0].command, Drink);
    EXPECT_EQ(menu->GetList(), std::vector<IItemImpl*>{target}) << "the used item is left out";
    // The weapon is the one line left, so this confirm picks it as the target.
    Press(kInventoryMenuTestConfirm);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].item, chooser);
    EXPECT_EQ(pushed[0].other, target);
    EXPECT_TRUE(Left());

    // Cancel on a sub-list goes back to the list it came from.
    Open();
    Press(kInventoryMenuTestConfirm);
    Choose(Drink);
    Press(kInventoryMenuTestCancel);
    EXPECT_FALSE(Left());
    // Leaving the sub-list takes its entry off the path, and the cursor returns to the item whose
    // command had opened it.
    EXPECT_TRUE(menu->GetPath().empty());
    EXPECT_EQ(menu->CursorItem(), chooser);
}

TEST_F(InventoryMenu, TheTurnStartRequestOpensTheUnderfootListAndItsItemCanBePickedUp)
{
    IItemImpl* lying = Underfoot(Drug, 1);
    // Opened without the helper and given a single frame: the underfoot list must be there at
    // once.
    controller.OpenMenu(MenuInventory, 1);
    Step();
    EXPECT_EQ(menu->GetMode(), CInventoryMenu::Underfoot);
    EXPECT_EQ(menu->GetList(), std::vector<IItemImpl*>{lying});
    EXPECT_TRUE(menu->GetFlags() & CInventoryMenu::kUnderfootFlag);
    Press(kUnderfootButton);
    EXPECT_EQ(menu->GetMode(), CInventoryMenu::OwnItems);
    Press(kUnderfootButton);
    ASSERT_EQ(menu->GetMode(), CInventoryMenu::Underfoot);
    Press(kInventoryMenuTestConfirm);
    Choose(PickUp);
    EXPECT_TRUE(Left());
    EXPECT_TRUE(menu->HasIssuedAction());
    // There is no Play here: choosing PickUp already moves the item to the leader and clears the
    // cell, yet the menu still reports an issued action.
    EXPECT_EQ(lying->GetOwner(), &Leader());
    EXPECT_EQ(ItemAt(Leader().cell), nullptr);
}

TEST_F(InventoryMenu, RenamingGoesThroughTheKeyboardAndBack)
{
    CSukimaImpl* pouch = Container(3, 2);
    Open();
    // The button acts on the line under the cursor, which is the pouch, the only item carried.
    Press(kRenameButton);
    ASSERT_EQ(menu->GetMode(), CInventoryMenu::Keyboard);
    EXPECT_EQ(menu->GetPath().back().command, CInventoryMenu::kRenameCommand);
    Press(kInventoryMenuTestConfirm); // the first character of the grid
    // In the keyboard the same button finishes the entry, and the typed text becomes the
    // container's given name.
    Press(kRenameButton);
    EXPECT_EQ(menu->GetMode(), CInventoryMenu::OwnItems);
    EXPECT_TRUE(menu->GetPath().empty());
    // Checked on its own first, so that a name that was never set is told apart from a wrong one.
    ASSERT_NE(pouch->GetGivenName(), nullptr);
    EXPECT_STREQ(pouch->GetGivenName(), "あ");
}

} // namespace

namespace {

TEST_F(InventoryMenu, TakingOutOfAnOpenedContainerPushesTheRetrieval)
{
    RecordSlots();
    CSukimaImpl* box = Container(1, 3);
    IItemImpl* drug = registry->CreateItem(Drug, 0);
    // Insert hands back the item it took in, so comparing the result confirms the drug is really
    // in the box.
    ASSERT_EQ(box->Insert(drug), drug);
    Open();
    Press(kInventoryMenuTestConfirm);
    Choose(InventoryCommands::Open);
    ASSERT_EQ(menu->GetMode(), CInventoryMenu::Contents);
    ASSERT_EQ(menu->GetList(), std::vector<IItemImpl*>{drug});
    Press(kInventoryMenuTestConfirm);
    // Inside a container TakeOut joins the usual commands. PutInto and Swap are absent: no second
    // container is carried and nothing lies underfoot.
    EXPECT_EQ(menu->GetCommands(), (InventoryMenuTestCommands{Drink, Throw, TakeOut, PutDown}));
    Choose(TakeOut);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].slot, "retrieve");
    // Taking out passes a group even for a single item.
    EXPECT_EQ(pushed[0].items, std::vector<IItemImpl*>{drug});
    EXPECT_TRUE(Left());
}

TEST_F(InventoryMenu, ReopeningGoesBackToTheListOfTheFirstCommand)
{
    RecordSlots();
    IItemImpl* chooser = Carry(Drug, 2);
    Carry(Weapon, 0);
    Open();
    Press(kInventoryMenuTestConfirm);
    Choose(Drink);
    Press(kInventoryMenuTestConfirm); // the target: issued, the menus left with the path kept
    ASSERT_TRUE(Left());
    for (int i = 0; i < 8; ++i)
        Step();
    // Called without the helper, as the state is to be read after one frame.
    controller.OpenMenu(MenuInventory, CInventoryMenu::kReopen);
    Step();
    EXPECT_EQ(menu->GetMode(), CInventoryMenu::OwnItems);
    // The path kept from the issued action held the Drink entry. Reopening uses it to find the
    // list and the item the command began from, then leaves it empty.
    EXPECT_TRUE(menu->GetPath().empty());
    EXPECT_EQ(menu->CursorItem(), chooser);
    EXPECT_EQ(menu->GetFlags() & 0x0F, 0);
}

TEST_F(InventoryMenu, AListOpenedByAFloorEventClosesOnTheChoiceWithoutAnAction)
{
    Carry(Drug, 0);
    IItemImpl* sword = Carry(Weapon, 0);
    // This mode lists equipment alone, so the drug carried first does not appear and the sword is
    // under the cursor.
    Open(CInventoryMenu::Equipment);
    ASSERT_EQ(menu->GetList(), std::vector<IItemImpl*>{sword});
    // No command window opens in this mode: confirm on a line is already the choice.
    Press(kInventoryMenuTestConfirm);
    EXPECT_TRUE(Left());
    // The choice is left in the menu for whoever opened it to read, with the mode as the result;
    // nothing is queued.
    EXPECT_EQ(menu->GetChosenItem(), sword);
    EXPECT_EQ(menu->GetResult(), CInventoryMenu::Equipment);
    EXPECT_FALSE(menu->HasIssuedAction());
}

TEST_F(InventoryMenu, TheCommandWindowDrawsEachCommandCentredUnderTheOther)
{
    Carry(Weapon, 0);
    Open();
    Press(kInventoryMenuTestConfirm);
    ASSERT_EQ(menu->GetCommands(), (InventoryMenuTestCommands{Equip, Throw, PutDown}));
    screen.drawer.ClearRecords();
    controller.Draw();
    struct Picture {
        KaRectF source;
        float left, top;
    };
    // Each picture is 104 wide and 28 high, and half the width is 52, so a left edge of 715 - 52 =
    // 663 centres it on 715. The tops 254, 290 and 326 are 36 apart, one row per command in window
    // order.
    const Picture pictures[] = {
        {{208, 396, 312, 424}, 715 - 52, 254}, {{0, 480, 104, 508}, 715 - 52, 290}, {{312, 396, 416, 424}, 715 - 52, 326}};
    for (const Picture& p : pictures) {
        bool found = false;
        // A match needs the picture and its place in the same draw, since a right picture in the
        // wrong row must fail. Comparing the top-left corners is enough for both.
        for (const auto& d : screen.SheetDraws())
            found = found || (d.source.left == p.source.left && d.source.top == p.source.top &&
                              d.destination.left == p.left && d.destination.top == p.top);
        EXPECT_TRUE(found) << p.top;
    }
}

} // namespace

namespace {

TEST_F(InventoryMenu, SortOrdersTheOwnListOnlyInModeZeroWithAnEmptyPath)
{
    constexpr std::int32_t kSortButton = 10;
    IItemImpl* drug = Carry(Drug, 0);
    IItemImpl* weapon = Carry(Weapon, 0);
    IItemImpl* amulet = Carry(Amulet, 0);
    // Off, so the own list opened later starts on tab 0 and not on what the equipment list left
    // behind.
    screen.pump.GetSetting().RemindSelect = false;

    Open(CInventoryMenu::Equipment);
    // A copy taken before the press, to compare the carried order with afterwards.
    const std::vector<IItemImpl*> before = InventoryOf(Leader()).Items();
    Press(kSortButton);
    EXPECT_EQ(InventoryOf(Leader()).Items(), before) << "outside the own list nothing moves";
    EXPECT_TRUE(screen.TakeSounds().empty());
    Press(kInventoryMenuTestCancel);
    for (int i = 0; i < 8; ++i)
        Step();

    Open();
    ASSERT_EQ(menu->GetList(), (std::vector<IItemImpl*>{drug, weapon, amulet})) << "tab 0 lists in carried order";
    Press(kInventoryMenuTestDown);
    // Clears the sound of the cursor move, leaving only what the sort button causes.
    screen.TakeSounds();
    Press(kSortButton);
    // The inventory itself is reordered, not just the view: the weapon comes first, then the
    // amulet, then the drug.
    EXPECT_EQ(InventoryOf(Leader()).Items(), (std::vector<IItemImpl*>{weapon, amulet, drug}));
    EXPECT_EQ(menu->GetList(), (std::vector<IItemImpl*>{weapon, amulet, drug})) << "the list is rebuilt";
    EXPECT_EQ(menu->GetCursor(), 1) << "the cursor keeps its line";
    EXPECT_EQ(screen.TakeSounds(), std::vector<std::int32_t>{SEConfirm});
}

} // namespace

namespace {

// The spare container (kind 0) opened lists what every other carried container holds; its
// items may be taken out even from a container that does not give items back, and each action
// carries the spare along, which pays a place for every item taken out.
TEST_F(InventoryMenu, TheSpareContainerListsTheOtherContainersAndTakesOutThroughThem)
{
    RecordSlots();
    CSukimaImpl* spare = Container(CSukimaImpl::SpareSukima, 2);
    CSukimaImpl* box = Container(1, 3);   // takes items in and gives them back
    CSukimaImpl* pouch = Container(3, 3); // only takes items in
    IItemImpl* inBox = registry->CreateItem(Drug, 0);
    IItemImpl* inPouch = registry->CreateItem(Drug, 1);
    ASSERT_EQ(box->Insert(inBox), inBox);
    ASSERT_EQ(pouch->Insert(inPouch), inPouch);
    const std::int32_t kindOfPouch = pouch->GetKind();
    // The rest of the test rests on this: if the kind could give items back, the pouch would offer
    // TakeOut without the spare's help.
    ASSERT_FALSE(SukimaKindHasFlags(kindOfPouch, SukimaRetrieve));

    // Opened on its own, the pouch offers nothing for what it holds.
    Open();
    CursorOn(pouch);
    Press(kInventoryMenuTestConfirm);
    Choose(InventoryCommands::Open);
    ASSERT_EQ(menu->GetList(), std::vector<IItemImpl*>{inPouch});
    EXPECT_EQ(WindowOf(inPouch), InventoryMenuTestCommands{});
    // The empty window needed no cancel, so this one leaves the pouch's contents.
    Press(kInventoryMenuTestCancel);

    Open();
    CursorOn(spare);
    Press(kInventoryMenuTestConfirm);
    Choose(InventoryCommands::Open);
    ASSERT_EQ(menu->GetMode(), CInventoryMenu::Contents);
    // The contents follow the order in which the containers are carried, the box before the pouch,
    // and the spare itself adds nothing.
    EXPECT_EQ(menu->GetList(), (std::vector<IItemImpl*>{inBox, inPouch})) << "the other containers' contents";
    // The same item that offered no command when the pouch was opened directly.
    EXPECT_EQ(WindowOf(inPouch), (InventoryMenuTestCommands{Drink, Throw, TakeOut, PutDown}));

    struct Case {
        std::uint8_t command;
        std::string slot;
    };
    // Recording leaves the drug in the pouch, so the three commands can be tried one after another
    // on the same item. Each pass opens the menu and the spare again, because the menus were left
    // after the previous command.
    for (const Case& c : {Case{TakeOut, "retrieve"}, Case{Throw, "throw"}, Case{PutDown, "put"}}) {
        SCOPED_TRACE(c.slot);
        pushed.clear();
        Open();
        CursorOn(spare);
        Press(kInventoryMenuTestConfirm);
        Choose(InventoryCommands::Open);
        CursorOn(inPouch);
        Press(kInventoryMenuTestConfirm);
        Choose(c.command);
        ASSERT_EQ(pushed.size(), 1u);
        EXPECT_EQ(pushed[0].slot, c.slot);
        // The recorded call names the spare, not the pouch that really holds the item.
        EXPECT_EQ(pushed[0].spare, spare) << "the action works through the spare";
        EXPECT_TRUE(Left());
        EXPECT_TRUE(menu->HasIssuedAction());
        controller.ClearIssuedActions();
    }
}

TEST_F(InventoryMenu, TakingOutThroughTheSpareContainerSpendsOneOfItsPlaces)
{
    CSukimaImpl* spare = Container(CSukimaImpl::SpareSukima, 2);
    CSukimaImpl* pouch = Container(3, 3);
    IItemImpl* inPouch = registry->CreateItem(Drug, 1);
    ASSERT_EQ(pouch->Insert(inPouch), inPouch);
    Open();
    CursorOn(spare);
    Press(kInventoryMenuTestConfirm);
    Choose(InventoryCommands::Open);
    ASSERT_EQ(menu->GetList(), std::vector<IItemImpl*>{inPouch});
    Press(kInventoryMenuTestConfirm);
    Choose(TakeOut);
    // The real slots are in use, so the places are spent when the action is played, not when it is
    // chosen.
    ASSERT_EQ(rig->actions.QueuedCount(), 1u);
    Play();
    EXPECT_EQ(inPouch->GetOwner(), &Leader());
    EXPECT_TRUE(pouch->Contents()->empty());
    // It began with two places, and one item taken out through it costs one.
    EXPECT_EQ(spare->GetPlaces(), 1);
}

TEST_F(InventoryMenu, ATrapUnderfootIsSetOffFromTheUnderfootList)
{
    CItem::SetActionManager(&rig->actions); // as the run binds its queue for the floor items
    // A shared_ptr runs its deleter even for a null pointer, which a unique_ptr would not. The
    // binding is therefore undone on every way out, including a failed assertion that returns
    // early.
    const std::shared_ptr<void> unbind(nullptr, [](void*) { CItem::SetActionManager(nullptr); });
    Carry(Drug, 0);
    auto* trap = static_cast<CTrapImpl*>(Underfoot(Trap, 0));
    Open();
    Press(kUnderfootButton);
    ASSERT_EQ(menu->GetMode(), CInventoryMenu::Underfoot);
    ASSERT_EQ(menu->GetList(), std::vector<IItemImpl*>{trap});
    Press(kInventoryMenuTestConfirm);
    ASSERT_EQ(menu->GetCommands(), InventoryMenuTestCommands{SetOffTrap}) << "no pick-up and no swap for a trap";
    // SetOffTrap is the only command, so the cursor is already on it.
    Press(kInventoryMenuTestConfirm);
    EXPECT_TRUE(Left());
    EXPECT_TRUE(menu->HasIssuedAction());
    // Both marks are set as soon as the command is chosen, before the queued action is played.
    EXPECT_EQ(trap->forced, 1) << "set off on purpose, it springs";
    EXPECT_EQ(trap->revealed, 1);
    ASSERT_EQ(rig->actions.QueuedCount(), 1u);
    Play();
    // The trap leaves the floor while the action plays, so this is checked after Play.
    EXPECT_EQ(ItemAt(Leader().cell), nullptr) << "a trap set off on purpose is removed";
    bool caught = false;
    // Looks for the message anywhere within a log line, since other text may stand around it.
    for (const std::string& line : Lines())
        caught = caught || line.find("かかった！！") != std::string::npos;
    EXPECT_TRUE(caught);
}

TEST_F(InventoryMenu, ATrapInsideAContainerIsThrownNotSetOff)
{
    RecordSlots();
    CSukimaImpl* box = Container(1, 3);
    IItemImpl* trap = registry->CreateItem(Trap, 0);
    ASSERT_EQ(box->Insert(trap), trap);
    Open();
    Press(kInventoryMenuTestConfirm);
    Choose(InventoryCommands::Open);
    ASSERT_EQ(menu->GetList(), std::vector<IItemImpl*>{trap});
    Press(kInventoryMenuTestConfirm);
    // The same trap underfoot offers SetOffTrap alone; held in a container it is handled like any
    // other item, with no command to use it.
    EXPECT_EQ(menu->GetCommands(), (InventoryMenuTestCommands{Throw, TakeOut, PutDown}));
    Choose(Throw);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].slot, "throw");
    EXPECT_EQ(pushed[0].item, trap);
    EXPECT_TRUE(Left());
}

// The inventory fixture with a second party member, for cards that depend on who accompanies the
// leader. It repeats the last steps of the base setup with its own card table and map, and each
// test then turns the partner into the character it needs.
class InventoryPartnerCard : public InventoryMenu {
protected:
    void SetUp() override
    {
        InventoryMenu::SetUp();
        // The partner cards are used at once, with no target to choose.
        ASSERT_TRUE(RunDescChunk(kCardChunk, "Desc = {}\nfor k = 1, 41 do Desc[k] = {2, 0, {86}, {{300, 150}, {600, 300}}, 1} end"));
        Build({"######", "#@p..#", "#....#", "######"});
        // Building a new map sets up the actors again, so the controller must be given the new
        // leader.
        controller.SetActor(&Leader());
    }
    CActor& Partner() { return Actor('p'); }
    // Cast to the width of the status field they are written to and compared with.
    static constexpr auto kKanako = static_cast<std::uint8_t>(eActorType::Kanako),
                          kSuwako = static_cast<std::uint8_t>(eActorType::Suwako),
                          kRiduzi = static_cast<std::uint8_t>(eActorType::Riduzi);
};

TEST_F(InventoryPartnerCard, APartnerCardIsUsableOnlyWithItsPartnerInTheParty)
{
    struct Case {
        const char* what;
        std::int32_t card;
        std::uint8_t partner;
        std::int32_t hp;
        InventoryMenuTestCommands expected;
    };
    // The first three rows vary the match between card and partner, the last two the partner's HP:
    // 2 is enough for Use and 1 is not. A card that cannot be used keeps Throw and PutDown.
    const Case cases[] = {
        {"Kanako's card with Kanako", 24, kKanako, 15, {Use, Throw, PutDown}},
        {"Suwako's card with Kanako", 27, kKanako, 15, {Throw, PutDown}},
        {"Suwako's card with Suwako", 29, kSuwako, 15, {Use, Throw, PutDown}},
        {"Riduzi's card, she has 2 HP", 35, kRiduzi, 2, {Use, Throw, PutDown}},
        {"Riduzi's card, she has 1 HP", 33, kRiduzi, 1, {Throw, PutDown}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IItemImpl* card = Carry(Card, c.card);
        // The same actor changes its type from row to row, so type and HP are both set before the
        // menu opens and works out the window.
        Partner().status.type = c.partner;
        Partner().SetHp(c.hp);
        Open();
        EXPECT_EQ(WindowOf(card), c.expected);
        Press(kInventoryMenuTestCancel);
        // Taken out of the inventory before it is destroyed, so no pointer to it stays behind. The
        // next row then starts with its own card as the only one carried.
        InventoryOf(Leader()).Remove(card);
        registry->DestroyItem(card, false);
    }
}

TEST_F(InventoryPartnerCard, UsingThePartnersCardPushesTheUseAndLeaves)
{
    RecordSlots();
    Partner().status.type = kKanako;
    IItemImpl* card = Carry(Card, 25);
    Open();
    Press(kInventoryMenuTestConfirm);
    // The table loaded by this fixture makes the card work without a target, so a single choice is
    // enough to push the use.
    Choose(Use);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].slot, "use");
    EXPECT_EQ(pushed[0].actor, &Leader());
    EXPECT_EQ(pushed[0].item, card);
    EXPECT_EQ(pushed[0].other, nullptr) << "no target";
    EXPECT_EQ(pushed[0].spare, nullptr);
    EXPECT_TRUE(menu->GetPath().empty()) << "no sub-list to choose from";
    EXPECT_TRUE(Left());
    EXPECT_TRUE(menu->HasIssuedAction());
}

} // namespace
