/*
 * Drives the Lua functions registered by GameObjCommand and checks what they do to one actor, its
 * inventory, the floor items and the progress data. Tests splice the decimal id of an object into
 * Lua source; Run executes the text, and Eval stores an expression's value in a Lua global and
 * reads it back as a string. The C++ side then looks at the same objects directly, so a setter and
 * its getter cannot agree on a wrong value unnoticed. The fixture builds the actor before the
 * script state, because the command takes the manager and the handle comes from the actor.
 */
#include "items/ItemTestTables.h"

#include "app/GameProgressData.h"
#include "app/ScriptManager.h"
#include "dungeon/script/GameObjCommand.h"
#include "items/CItem.h"
#include "items/CTrapImpl.h"
#include "items/ItemKindHandler.h"
#include "items/kinds/COtherImpl.h"
#include "items/kinds/CPowerImpl.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/kinds/CTagImpl.h"

#include <string>

namespace {

class GameObjCommandTest : public ItemActorTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first: the manager and the actor used below belong to it.
        ItemActorTest::SetUp();
        LoadEquipmentTables();
        manager.SetKindHandler(kGameObjItem, &itemKind);
        // The command gets the address of progress, not a snapshot, so a test can change a field
        // later and the next script call sees it. It is added before Init, which prepares the
        // state that the tests run in.
        ASSERT_TRUE(scripts.AddCommand(new GameObjCommand(manager, &progress)));
        ASSERT_TRUE(scripts.Init());
        handle = std::to_string(actor->GetId());
    }
    void TearDown() override
    {
        // The script side closes first, while the manager and the actor that its command works on
        // are still in place.
        scripts.Close();
        ItemActorTest::TearDown();
    }

    /// Runs the statements; fails the test when they do not run.
    void Run(const std::string& code) { ASSERT_TRUE(LuaRunChunk(scripts.GetState(), code.data(), code.size())) << code; }
    /// The value of an expression, as Lua's tostring shows it.
    std::string Eval(const std::string& expression)
    {
        // Passing through tostring lets numbers, booleans and nil be compared as text. A call that
        // returns no value at all makes tostring raise an error, so such calls go through Run
        // instead. If the chunk fails, the assertion leaves only Run, and the global read below
        // still holds its previous value.
        Run("result = tostring(" + expression + ")");
        lua_State* state = scripts.GetState();
        lua_getfield(state, LUA_GLOBALSINDEX, "result");
        // The text is copied before the pop, since Lua guarantees the pointer only while the value
        // is on the stack.
        std::string value = lua_tostring(state, -1) ? lua_tostring(state, -1) : "?";
        lua_pop(state, 1);
        return value;
    }
    /// A floor item object carrying a new item; its handle.
    std::string Lying(std::int32_t category, std::int32_t kind, IItemImpl** made = nullptr)
    {
        // Two objects are involved: the CItem on the floor, whose id becomes the handle, and the
        // item it carries, which is what the optional out parameter receives for checks from C++.
        auto* object = new CItem(counter);
        EXPECT_TRUE(manager.Adopt(object));
        IItemImpl* item = object->SetItem(registry->CreateItem(category, kind));
        if (made)
            *made = item;
        return std::to_string(object->GetId());
    }

    // Registered with the manager by address in SetUp for objects of the item kind, so it has to
    // be a member and not a local there.
    ItemKindHandler itemKind;
    GameProgressData progress{};
    ScriptManager scripts;
    std::string handle;
};

TEST_F(GameObjCommandTest, SpriteFieldsRoundTripThroughScripts)
{
    Run("GameObj.set_alpha(" + handle + ", 0.5) GameObj.set_center(" + handle + ", 12, -4) GameObj.set_scaling(" +
        handle + ", 2, 0.5) GameObj.set_next_anim(" + handle + ", 7)");
    // 0.5 * 255 is 127.5 and is stored as 128, so the script reads back 128 / 255 and not the 0.5
    // it set.
    EXPECT_EQ(actor->alpha, 128);
    EXPECT_EQ(Eval("GameObj.get_alpha(" + handle + ") == 128 / 255"), "true");
    EXPECT_EQ(Eval("GameObj.get_center(" + handle + ").cx .. ',' .. GameObj.get_center(" + handle + ").cy"), "12,-4");
    EXPECT_EQ(Eval("GameObj.get_scaling(" + handle + ").sy"), "0.5");
    EXPECT_EQ(Eval("GameObj.get_next_anim(" + handle + ")"), "7");
    EXPECT_EQ(Eval("GameObj.get_gameobj_type(" + handle + ")"), "0");

    // Alpha stays inside its byte whatever the script asks.
    Run("GameObj.set_alpha(" + handle + ", 40)");
    // Unclamped, 40 * 255 = 10200 would wrap to 216 in a byte, and -3 * 255 = -765 would wrap to
    // 3.
    EXPECT_EQ(actor->alpha, 255);
    Run("GameObj.set_alpha(" + handle + ", -3)");
    EXPECT_EQ(actor->alpha, 0);
}

TEST_F(GameObjCommandTest, FriendshipBandsFollowThePoints)
{
    // The cases sit on both sides of the borders: bands are 40 points wide and include their lower
    // end, so 160 is still band 0 and 159 is band 1. Band 0 has no upper border at 200, where the
    // same step would otherwise give another band.
    const std::pair<std::int16_t, const char*> cases[] = {{200, "0"}, {160, "0"}, {159, "1"}, {120, "1"}, {80, "2"},
                                                          {79, "3"},  {40, "3"},  {39, "4"},  {0, "4"}};
    for (const auto& [points, band] : cases) {
        progress.Friendship[2] = points;
        EXPECT_EQ(Eval("Actor.get_friendship(2)"), band) << points;
    }
    // An index past the accepted ones answers nil instead of reading beside the array.
    EXPECT_EQ(Eval("Actor.get_friendship(4)"), "nil");
}

TEST_F(GameObjCommandTest, ShadowAnswersAnIntegerAndRacesAreBits)
{
    Run("Actor.set_visible_shadow(" + handle + ", false)");
    // The answer is a number, and in Lua 0 counts as true, so a script must compare it with 0
    // rather than test it directly.
    EXPECT_EQ(Eval("Actor.get_visible_shadow(" + handle + ")"), "0");
    Run("Actor.set_visible_shadow(" + handle + ", true)");
    EXPECT_EQ(Eval("Actor.get_visible_shadow(" + handle + ")"), "1");

    // Cleared first, so that the exact comparison below sees just the two races set here.
    actor->status.raceBits = 0;
    Run("Actor.set_actor_race(" + handle + ", 35) Actor.set_actor_race(" + handle + ", 1)");
    // The race number is taken modulo 32: 35 gives bit 3 (value 8) and 1 gives bit 1 (value 2),
    // together 0b1010.
    EXPECT_EQ(actor->status.raceBits, 0b1010u) << "race 35 is bit 3";
    Run("Actor.clear_actor_race(" + handle + ", 1)");
    // The bit set as race 35 answers to race 3 as well, and clearing race 1 leaves it alone.
    EXPECT_EQ(Eval("Actor.is_actor_race(" + handle + ", 3)"), "true");
    EXPECT_EQ(Eval("Actor.is_actor_race(" + handle + ", 1)"), "false");
}

TEST_F(GameObjCommandTest, InventoryFunctionsCountAddAndRemove)
{
    // The optional fourth argument makes the new item frozen; the first call leaves it out and its
    // item is not.
    Run("Actor.add_item(" + handle + ", 5, 38) Actor.add_item(" + handle + ", 5, 39, true) Actor.add_item(" + handle +
        ", 3, 0)");
    CInventory& inventory = InventoryOf(*actor);
    ASSERT_EQ(inventory.Count(), 3);
    EXPECT_TRUE(inventory.Items()[1]->HasStatus(kItemFrozen));
    EXPECT_FALSE(inventory.Items()[0]->HasStatus(kItemFrozen));
    EXPECT_EQ(inventory.Items()[0]->GetHolderKind(), eItemHolder::Inventory);
    EXPECT_EQ(Eval("Actor.get_num_items(" + handle + ")"), "3");
    EXPECT_EQ(Eval("Actor.get_num_items(" + handle + ", 5)"), "2");
    // A kind of -1 matches whatever kind the category holds, here 38 and 39.
    EXPECT_EQ(Eval("Actor.has_item(" + handle + ", 5, -1)"), "true");

    Run("Actor.remove_item(" + handle + ", 5, 39)");
    EXPECT_EQ(Eval("Actor.has_item(" + handle + ", 5, 39)"), "false");
    EXPECT_EQ(inventory.Count(), 2);

    // A full inventory leaves the new item outside.
    while (inventory.Count() < 20)
        inventory.Add(registry->CreateItem(Food, 0));
    // Counted after the filling loop, which registers items of its own.
    const std::size_t registered = registry->Items().size();
    Run("Actor.add_item(" + handle + ", 5, 38)");
    EXPECT_EQ(inventory.Count(), 20);
    // add_item creates the item before the inventory turns it down, so the registry grows by one
    // while the count stays at 20, and the new item ends with no holder.
    EXPECT_EQ(registry->Items().size(), registered + 1);
    EXPECT_EQ(registry->Items().back()->GetHolderKind(), eItemHolder::None);
}

TEST_F(GameObjCommandTest, ItemTokensAreLookedUpAndNeverFollowedWhenStale)
{
    Run("Actor.add_item(" + handle + ", 3, 0) Actor.add_item(" + handle + ", 3, 1)");
    IItemImpl* first = InventoryOf(*actor).Items()[0];
    // The token is kept in a Lua global so that it outlives this chunk and can be used again after
    // its item is gone.
    Run("token = Actor.get_item(" + handle + ", 0) Item.set_item_flags(token, 0xFF)");
    EXPECT_EQ(first->GetStatus(), kItemCursed | kItemBlessed | kItemFrozen) << "only the three bits, never others";
    EXPECT_EQ(Eval("Actor.get_item(" + handle + ", 0) == token"), "true");

    // The item goes; its token must not reach the memory it had, nor the next item.
    IItemImpl* second = InventoryOf(*actor).Items()[1];
    // Removing the first item moves the second to index 0. A token that merely remembered a
    // position would now mark the wrong item.
    Run("Actor.remove_item(" + handle + ", 3, 0) Item.set_item_flags(token, 0x02)");
    EXPECT_EQ(second->GetStatus() & kItemCursed, 0);

    // An index outside the inventory, any other value, or the published global: nothing.
    Run("Item.set_item_flags(Actor.get_item(" + handle + ", 5), 0x02) Item.set_item_flags(GameObjCommand, 0x02) "
        "Item.set_item_flags(nil, 0x02) Item.set_item_flags(" + handle + ", 0x02)");
    EXPECT_EQ(second->GetStatus() & kItemCursed, 0);
}

TEST_F(GameObjCommandTest, OverwritingThePublishedGlobalDoesNotMisleadTheFunctions)
{
    // The global is first removed and then replaced by a table of another sort. The functions must
    // find their command without it, since scripts are free to assign to it.
    Run("GameObjCommand = nil");
    EXPECT_EQ(Eval("Actor.get_actor_level(" + handle + ")"), "5");
    Run("GameObjCommand = Actor");
    EXPECT_EQ(Eval("Actor.get_actor_level(" + handle + ")"), "5");
}

TEST_F(GameObjCommandTest, UseCountsFollowTheItemCategory)
{
    IItemImpl* tag = nullptr;
    IItemImpl* sukima = nullptr;
    IItemImpl* money = nullptr;
    IItemImpl* power = nullptr;
    const std::string tagHandle = Lying(Tag, 0, &tag);
    const std::string sukimaHandle = Lying(Sukima, 0, &sukima);
    const std::string moneyHandle = Lying(Other, kOtherMoney, &money);
    const std::string powerHandle = Lying(Power, 0, &power);
    ASSERT_NE(dynamic_cast<CTagImpl*>(tag), nullptr);
    // The tag starts with uses on it, so the result tells adding from replacing: it ends at 10,
    // not at the 5 asked for, because 8 and 5 together pass the limit.
    static_cast<CTagImpl*>(tag)->AddUses(8);

    Run("Item.set_use_count(" + tagHandle + ", 5) Item.set_use_count(" + sukimaHandle + ", 14) Item.set_use_count(" +
        moneyHandle + ", 300) Item.set_use_count(" + powerHandle + ", 4)");
    EXPECT_EQ(static_cast<CTagImpl*>(tag)->GetUses(), 10);
    // 14 places are asked for and 10 are kept.
    EXPECT_EQ(static_cast<CSukimaImpl*>(sukima)->GetPlaces(), 10);
    // Money and power items take the number as their amount, and 300 shows that the limit of 10
    // does not apply to money. Its display name follows the new amount.
    EXPECT_EQ(money->GetAmount(), 300);
    EXPECT_STREQ(money->GetDisplayName(), "￥300");
    EXPECT_EQ(power->GetAmount(), 4);
    EXPECT_EQ(Eval("Item.get_item_category(" + moneyHandle + ") .. '/' .. Item.get_item_type(" + moneyHandle + ")"), "9/1");

    // These lookups go by category and kind alone, with no object; an unknown kind gives nil and
    // no error.
    EXPECT_EQ(Eval("Item.get_name_from(5, 38)"), "item5-38");
    EXPECT_EQ(Eval("Item.get_name_from(0, 0)"), "nil") << "weapons have no name of their own here";
    EXPECT_EQ(Eval("Item.get_name_from(5, 999)"), "nil");
}

TEST_F(GameObjCommandTest, TrapDetectionTouchesOnlyTraps)
{
    IItemImpl* trap = nullptr;
    const std::string trapHandle = Lying(Trap, 0, &trap);
    auto* traps = dynamic_cast<CTrapImpl*>(trap);
    ASSERT_NE(traps, nullptr);
    Run("Item.set_trap_detect(" + trapHandle + ", true)");
    EXPECT_EQ(traps->revealed, 1);
    // One chunk hides the trap again and then aims at the actor and at an unused id. Both must be
    // passed over without a Lua error, which would fail Run.
    Run("Item.set_trap_detect(" + trapHandle + ", false) Item.set_trap_detect(" + handle + ", true) Item.set_trap_detect(99999, true)");
    EXPECT_EQ(traps->revealed, 0);
}

// Every call below names no object, an object of another kind, or an index, kind or mode outside
// its range: none may change the actor, its inventory or the lying item.
TEST_F(GameObjCommandTest, UnknownHandlesAndBadIndicesTouchNothing)
{
    IItemImpl* lying = nullptr;
    const std::string itemHandle = Lying(Food, 0, &lying);
    // The actor gets one item, so that a wrongly accepted removal would show in the count.
    Run("Actor.add_item(" + handle + ", 3, 0)");
    // A copy, not a reference: it has to keep the old values while the calls run.
    const ActorStatus before = actor->status;
    const std::uint8_t alphaBefore = actor->alpha;
    const std::uint16_t lyingStatus = lying->GetStatus();

    struct Case {
        const char* call;
        const char* answer; // what the call returns, "" for a call without result
    };
    const Case cases[] = {
        {"GameObj.get_name(99999)", "nil"},
        {"GameObj.get_points(-1)", "nil"},
        {"GameObj.set_alpha(99999, 0)", ""},
        {"GameObj.set_anim(99999, 3)", ""},
        {"Actor.get_actor_level(I)", "nil"},
        {"Actor.set_actor_race(I, 3)", ""},
        {"Actor.set_visible_shadow(I, true)", ""},
        {"Actor.add_item(I, 3, 0)", ""},
        {"Actor.add_item(99999, 3, 0)", ""},
        {"Actor.remove_item(99999, 3, 0)", ""},
        {"Actor.is_alive(99999)", "false"},
        {"Actor.is_dash(I)", "false"},
        {"Actor.stop_dash(99999)", ""},
        {"Actor.set_condition(A, 999)", ""},
        {"Actor.set_condition(A, -1)", ""},
        {"Actor.remove_condition(A, 60)", ""},
        {"Actor.is_condition(A, 53)", "false"},
        {"Actor.change_texture(A, 999)", ""},
        {"Actor.change_texture(A, -2)", ""},
        {"Actor.get_item(A, -1)", "0"},
        {"Actor.get_item(A, 20)", "0"},
        {"Actor.remove_item(A, 3, 7)", ""},
        {"Actor.get_friendship(-1)", "nil"},
        {"Item.get_item_category(A)", "nil"},
        {"Item.set_use_count(A, 5)", ""},
        {"Item.set_item_flags(12345, 2)", ""},
        {"Item.get_name_from(14, 0)", "nil"},
        {"Item.get_name_from(-1, 0)", "nil"},
    };
    for (const Case& c : cases) {
        std::string call = c.call;
        // Only a letter directly after an opening bracket is replaced, so the A of "Actor." stays.
        // The handle starts with a digit, so the search moves on and ends. This must happen before
        // Eval wraps the call, as "tostring(Actor" would match too.
        for (std::size_t at = call.find("(A"); at != std::string::npos; at = call.find("(A"))
            call.replace(at + 1, 1, handle);
        for (std::size_t at = call.find("(I"); at != std::string::npos; at = call.find("(I"))
            call.replace(at + 1, 1, itemHandle);
        // An empty answer marks a call without a result, which tostring would reject.
        if (*c.answer)
            EXPECT_EQ(Eval(call), c.answer) << call;
        else
            Run(call);
    }
    EXPECT_EQ(actor->status.raceBits, before.raceBits);
    EXPECT_EQ(actor->status.displayFlags, before.displayFlags);
    EXPECT_EQ(actor->status.texType, before.texType);
    EXPECT_EQ(actor->status.hp, before.hp);
    EXPECT_EQ(actor->conditions.IsActive(0), false);
    EXPECT_EQ(actor->alpha, alphaBefore);
    EXPECT_EQ(InventoryOf(*actor).Count(), 1);
    EXPECT_EQ(lying->GetStatus(), lyingStatus);
    // A refused call must not leave a message behind for later delivery either.
    EXPECT_EQ(manager.QueuedMessageCount(), 0u);
}

} // namespace
