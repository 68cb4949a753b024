/*
 * Drives the script command table called "Dungeon" by running small Lua chunks and checking what
 * they change: the progress record, exit flags, cell events, objects, item storage, party slots
 * and the action queue. The fixture builds a small walled floor, hands the command pointers into
 * it, and attaches the command to a fresh Lua state. Its tests act through Run and read answers
 * back through Eval, which turns results into text. One test compares a byte snapshot of the floor
 * around calls with bad arguments. The last one does without the fixture and lets a whole dungeon
 * run load a floor script that uses the table.
 */
#include "dungeon/run/DungeonCommand.h"

#include "dungeon/run/CDungeon.h"
#include "support/FramePump.h"
#include "support/TestDataArchive.h"

#include "game/actions/items/ItemActionFloor.h"

#include "app/GameProgressData.h"
#include "app/Serializer.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "app/PartyCarryOver.h"
#include "items/CInventory.h"
#include "items/StorageItemManager.h"
#include "items/ItemTypes.h"

#include <lua.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Kinds, which mean something only together with a category: the first two go with Card, the last
// with Drug. Script text spells the numbers out, so the 38 in player_has_item(5, 38, ...) is
// kStarsRitual.
constexpr std::int32_t kStarsRitual = 38, kYasakasKamikaze = 40, kElixirOfYagokoro = 23;

// A floor with a leader '@' and an enemy 'e', real items, and a script state whose "Dungeon"
// table acts on it.
class DungeonCommandTest : public ItemActionFloor {
protected:
    // The floor is built before the command, because the parts hold addresses inside rig and the
    // fixture. All of those have to stay in place for as long as the command is used.
    void SetUp() override
    {
        ItemActionFloor::SetUp();
        Build({
            "HHHHHHH",
            "H@.e..H",
            "H.....H",
            "HHHHHHH",
        });
        // Leaves room for the 40 and 41 HP that the event tests give the leader.
        Actor('@').status.maxHpBase = 60;
        progress = rig->game.GetProgressData();
        DungeonCommandParts parts;
        parts.progress = progress;
        parts.map = &rig->map;
        parts.objects = &rig->objects;
        parts.actions = &rig->actions;
        // The command writes through this pointer, so tests read and reset the flags directly in
        // the fixture's member.
        parts.exitFlags = &exitFlags;
        command = std::make_unique<DungeonCommand>(parts);
        state = luaL_newstate();
        luaL_openlibs(state);
        // A fatal failure in either step skips the test body, but TearDown still runs, so the
        // state is closed in that case too.
        ASSERT_TRUE(command->Publish(state));
        ASSERT_TRUE(command->Register(state));
    }
    void TearDown() override
    {
        // The reverse of SetUp: closing the state can still run Lua finalizers, so the command
        // must outlive it, and the command in turn goes before the floor it points into.
        lua_close(state);
        command.reset();
        ItemActionFloor::TearDown();
    }
    /// Runs a chunk; a failure fails the test.
    void Run(const std::string& chunk)
    {
        // On failure luaL_dostring leaves the error message on top of the stack, which is what
        // gets printed. The fatal assertion returns from this helper only, so the calling test
        // goes on.
        ASSERT_EQ(luaL_dostring(state, chunk.c_str()), 0) << lua_tostring(state, -1);
    }
    /// The value of a Lua expression as text ("nil", "true", "12", ...).
    std::string Eval(const std::string& expression)
    {
        // Goes through a global because a chunk run this way hands nothing back here. Lua's
        // tostring raises an error when it gets no argument, so "nil" means the call really
        // returned a nil and not merely nothing.
        Run("result = tostring(" + expression + ")");
        lua_getglobal(state, "result");
        // The text is copied before the pop, since Lua may collect the string once it is off the
        // stack.
        std::string text = lua_tostring(state, -1);
        lua_pop(state, 1);
        return text;
    }
    // An object's id as decimal text, ready to be spliced into a chunk.
    std::string Handle(char letter) { return std::to_string(Actor(letter).GetId()); }

    GameProgressData* progress = nullptr;
    std::uint32_t exitFlags = 0;
    std::unique_ptr<DungeonCommand> command;
    lua_State* state = nullptr;
};

TEST_F(DungeonCommandTest, FlagRangeSetsEveryFlagFromFirstToLastAndNoOther)
{
    Run("Dungeon.set_global_flags_range(34, 49, true)");
    // Looks four flags past either end, so 30 to 33 and 50 to 53 must have stayed clear.
    for (int flag = 30; flag < 54; ++flag)
        EXPECT_EQ(progress->TestFlag(flag), flag >= 34 && flag <= 49) << flag;
    // Clearing inside a set range must spare the neighbours: 39 and 42 still answer true while 40
    // answers false. The three answers are joined so that one comparison covers them.
    Run("Dungeon.set_global_flags_range(40, 41, false)");
    EXPECT_EQ(Eval("Dungeon.get_global_flags(39)") + Eval("Dungeon.get_global_flags(40)") +
                  Eval("Dungeon.get_global_flags(42)"),
              "truefalsetrue");
    // 127 is the last usable index; 128 is among the calls that must change nothing further down.
    Run("Dungeon.set_global_value(127, -5)");
    EXPECT_EQ(progress->Values[127], -5);
    // The stored index counts from zero and the script's count from one, so index 2 reads as 3.
    progress->RunState.FloorIndex = 2;
    EXPECT_EQ(Eval("Dungeon.get_floor_count()"), "3");
}

TEST_F(DungeonCommandTest, ExitFlagsAreSetClearedAndTested)
{
    // 5 sets bits 4 and 1, and clearing 1 leaves 4. Testing 2 then shares no bit and is false,
    // while testing 6 shares the 4 and is true: one common bit is enough.
    Run("Dungeon.set_game_flags(5)");
    Run("Dungeon.clear_game_flags(1)");
    EXPECT_EQ(exitFlags, 4u);
    EXPECT_EQ(Eval("Dungeon.is_game_flags(2)") + Eval("Dungeon.is_game_flags(6)"), "falsetrue");
}

TEST_F(DungeonCommandTest, TheCommandIsFoundEvenWhenScriptsOverwriteItsGlobal)
{
    // Each value replaces the global DungeonCommand, including with the Dungeon table itself,
    // before the call is made. The flags go back to 0 each round so that an 8 from the round
    // before cannot pass for a new one.
    for (const char* value : {"nil", "5", "Dungeon", "io"}) {
        exitFlags = 0;
        Run(std::string("DungeonCommand = ") + value + "\nDungeon.set_game_flags(8)");
        EXPECT_EQ(exitFlags, 8u) << value;
    }
}

TEST_F(DungeonCommandTest, EventNamesAreKeptOnlyWhenTheyFit)
{
    // With its terminating zero the longer name needs 33 bytes and the shorter one 32. The longer
    // name is dropped whole, not cut to length.
    const std::string fits(31, 'f'), tooLong(32, 'g');
    Run("Dungeon.set_cell_event(2, 1, 0, 1, '" + fits + "')");
    const CCell* cell = rig->map.GetCell(2, 1);
    ASSERT_TRUE(cell->Event);
    EXPECT_EQ(std::string(cell->Event->function), fits);
    EXPECT_EQ(cell->Event->mode, 1);
    Run("Dungeon.set_cell_event(2, 1, 0, 0, '" + tooLong + "')");
    EXPECT_STREQ(cell->Event->function, "") << "the record replaces the old one, without the name";
    Run("Dungeon.set_cell_event(2, 1, 3, 0, 'stairs')");
    EXPECT_STREQ(cell->Event->function, "") << "only script events carry a name on cells";

    IGameObj* item = Lay(registry->CreateItem(Drug, 3), {4, 2});
    // The third argument picks the slot, which is why the record is fetched with GetEvent(1).
    Run("Dungeon.set_gameobj_event(" + std::to_string(item->GetId()) + ", 0, 1, 'taken')");
    const EventRecord* record = item->GetEvent(1);
    ASSERT_NE(record, nullptr);
    // The script passed neither of these numbers: the record takes them from the item, which was
    // created as Drug, kind 3.
    EXPECT_EQ(record->value1, Drug);
    EXPECT_EQ(record->value2, 3);
    EXPECT_STREQ(record->function, "taken");
}

TEST_F(DungeonCommandTest, PlayerHasItemLooksInsideContainersOnlyWhenDeep)
{
    IItemImpl* container = Give(Actor('@'), Sukima, 0);
    IItemImpl* card = registry->CreateItem(Card, kStarsRitual);
    ASSERT_EQ(card->GetCategory(), Card);
    // Both directions of the link are made by hand: the container lists the card, and the card
    // names the container as its holder. The card itself never enters the leader's inventory
    // directly.
    container->Contents()->push_back(card);
    card->SetHolder(eItemHolder::Sukima, container);
    EXPECT_EQ(Eval("Dungeon.player_has_item(5, 38, false)"), "false");
    EXPECT_EQ(Eval("Dungeon.player_has_item(5, 38, true)"), "true");
    EXPECT_EQ(Eval("Dungeon.player_has_item(5, -1, true)"), "true") << "a negative kind is any kind";
}

TEST_F(DungeonCommandTest, WithoutALeaderTheCarriedItemsAndStorageAnswer)
{
    // The storage and its factory are reached through global functions, so they would outlast this
    // test. That is why it ends by deleting the storage and setting an empty factory.
    StorageItemManagers::SetFactory([] { return std::unique_ptr<ItemStorageBase>(std::make_unique<StorageItemManager>()); });
    CreateStorageItemManager();
    StorageItemManager* storage = ItemStorage();
    ASSERT_NE(storage, nullptr);
    // The leader is only unhooked from the map, not destroyed, and is put back at the end.
    IGameObj* leader = rig->map.Leader;
    rig->map.Leader = nullptr;

    EXPECT_EQ(Eval("Dungeon.player_has_item(4, 3, false)"), "false");
    Run("Dungeon.add_item_to_storage(1, 3)");
    EXPECT_TRUE(storage->Items().empty()) << "shields are not stored this way";
    Run("Dungeon.add_item_to_storage(4, 3)");
    EXPECT_EQ(Eval("Dungeon.player_has_item(4, 3, false)"), "true");
    EXPECT_EQ(Eval("Dungeon.player_has_item(4, -1, false)"), "false") << "storage matches the exact kind";

    IItemImpl* container = registry->CreateItem(Sukima, 0);
    IItemImpl* card = registry->CreateItem(Card, kStarsRitual);
    container->Contents()->push_back(card);
    card->SetHolder(eItemHolder::Sukima, container);
    // Another instance that outlives the test. Its entry is emptied and its count set back to 0
    // below, so that no pointer to this test's container stays behind.
    PartyCarryOver& carried = PartyCarryOver::Instance();
    carried.Count = 1;
    carried.Entries[0].StashedItems = {container};
    EXPECT_EQ(Eval("Dungeon.player_has_item(5, 38, false)"), "false");
    EXPECT_EQ(Eval("Dungeon.player_has_item(5, 38, true)"), "true");
    // Category 7 is the container itself, found at the top level without a deep search. Unlike the
    // storage above, carried items accept -1 as any kind.
    EXPECT_EQ(Eval("Dungeon.player_has_item(7, -1, false)"), "true") << "the carried items match any kind";
    carried.Entries[0].StashedItems.clear();
    carried.Count = 0;

    rig->map.Leader = leader;
    DeleteStorageItemManager();
    StorageItemManagers::SetFactory({});
}

// Plays route11_event<n> of the enemy against a leader at `hp` carrying `carried` (category,
// kind pairs); the leader's HP after it.
struct EventCase {
    int event;
    std::int32_t hp;
    std::vector<std::pair<std::int32_t, std::int32_t>> carried;
    std::int32_t hpAfter;
    // Items left in the inventory afterwards, which shows whether a shielding item was used up.
    std::size_t itemsAfter;
};

TEST_F(DungeonCommandTest, MiasmaEventsHurtTheLeaderAsItsItemsShieldIt)
{
    // Event 1 spends one Stars Ritual card to halve the HP, rounding down: 41 becomes 20 with one
    // of two cards left, and 1 becomes 0. Without a card the leader drops to 0. Event 2 ignores
    // that card and leaves it. Event 3 leaves 1 HP only when the drug and the other card are
    // carried together, and uses up both; the card alone neither helps nor is spent.
    const std::vector<EventCase> cases = {
        {1, 40, {{Card, kStarsRitual}}, 20, 0},
        {1, 41, {{Card, kStarsRitual}, {Card, kStarsRitual}}, 20, 1},
        {1, 1, {{Card, kStarsRitual}}, 0, 0},
        {1, 40, {}, 0, 0},
        {2, 40, {{Card, kStarsRitual}}, 0, 1},
        {3, 40, {{Drug, kElixirOfYagokoro}, {Card, kYasakasKamikaze}}, 1, 0},
        {3, 40, {{Card, kYasakasKamikaze}}, 0, 1},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.event << " at " << c.hp);
        CActor& leader = Actor('@');
        CInventory& inventory = InventoryOf(leader);
        // All cases share one leader, so whatever the previous case left over is removed first.
        // Index 0 is destroyed each time because the remaining items move up.
        while (inventory.Count() > 0)
            inventory.DestroyAt(0);
        for (const auto& [category, kind] : c.carried)
            Give(leader, category, kind);
        // Also brings the leader back up after a case that ended at 0 HP.
        leader.SetHp(c.hp);
        Run("Dungeon.route11_event" + std::to_string(c.event) + "(" + Handle('e') + ")");
        // The script call only queues an action; Play has to run it before the HP and the items
        // can be checked.
        ASSERT_EQ(rig->actions.QueuedCount(), 1u);
        Play();
        EXPECT_EQ(leader.status.hp, c.hpAfter);
        EXPECT_EQ(static_cast<std::size_t>(inventory.Count()), c.itemsAfter);
    }
}

// A survived event's settling wait does not hold the list: the leader stands again, slowed,
// w + 3.2 s after the list's start (w the end of the first reaction motion), on that frame or
// the next, and not a held wait later.
TEST_F(DungeonCommandTest, ASurvivedEventSlowsTheLeaderAtItsTimeWithoutHoldingTheList)
{
    CActor& leader = Actor('@');
    Give(leader, Card, kStarsRitual);
    leader.SetHp(40);
    constexpr float kBurstLands = 4.52f, kSlowedAfterW = 3.2f;
    // w from the comment above: the burst lands 4.52 s into the list and the reaction, motion 58,
    // runs its length from there.
    const float w = kBurstLands + leader.GetMotionDuration(58);
    Run("Dungeon.route11_event1(" + Handle('e') + ")");
    ASSERT_EQ(rig->actions.QueuedCount(), 1u);
    rig->playTurns = false;
    std::int32_t frames = 0, slowedAt = -1;
    // The condition doubles as a probe: it counts its own calls as frames and notes the first one
    // on which the leader's rate is below 1. Multiplying by kDt turns those counts into seconds.
    ASSERT_TRUE(rig->game.RunUntil([&] {
        ++frames;
        if (slowedAt < 0 && leader.playRate2 < 1.0f)
            slowedAt = frames;
        return rig->queueIdle && rig->actions.QueuedCount() == 0;
    }));
    EXPECT_EQ(leader.status.hp, 20) << "the card halved the burst";
    ASSERT_GT(slowedAt, 0) << "the leader was never slowed";
    EXPECT_FLOAT_EQ(leader.playRate2, 1.0f / 3);
    EXPECT_NEAR(static_cast<float>(slowedAt) * TurnRig::kDt, w + kSlowedAfterW, TurnRig::kDt);
    // The list may end at most two frames after the slowing is due, so a wait that held the list
    // would push it past this bound.
    EXPECT_LE(static_cast<float>(frames) * TurnRig::kDt, w + kSlowedAfterW + 2 * TurnRig::kDt)
        << "the list ends with its last step";
}

// Everything a script can change, as bytes: the progress record, the exit flags, the map's
// cells, lists and layers, and every object's place, visibility and events.
std::string DungeonCommandTestSnapshot(const GameProgressData& progress, std::uint32_t exitFlags,
                     const CDungeonMap& map, const std::vector<IGameObj*>& objects)
{
    Serializer out;
    // The serialized record may contain zero bytes, so the string is built from a pointer and a
    // length, not as a C string.
    progress.Serialize(out);
    std::string text(reinterpret_cast<const char*>(out.Bytes.data()), out.Bytes.size());
    text += std::to_string(exitFlags) + ";";
    // Only the presence of a cell's event is recorded, not its contents.
    for (const auto& cell : map.Cells)
        text += std::to_string(static_cast<int>(cell->Type)) + (cell->Event ? "E" : ".");
    // GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a length of
    // 2^63 or an overlap it cannot have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    for (std::int32_t h : map.NpcHandles) text += "n" + std::to_string(h);
    for (std::int32_t h : map.BossHandles) text += "b" + std::to_string(h);
    text += "p" + std::to_string(map.PartnerCount);
    for (const IGameObj* object : objects) {
        text += ";" + std::to_string(object->cell.x) + "," + std::to_string(object->cell.y) + (object->visible ? "v" : "h") +
                std::to_string(object->GetEventMask()) + std::to_string(object->flags);
    }
#pragma GCC diagnostic pop
    return text;
}

TEST_F(DungeonCommandTest, UnknownHandlesAndIndicesTouchNothing)
{
    const std::string leader = Handle('@');
    // Many of these sit just past an edge: values end at 127, flags at 511, and the floor is 7 by
    // 4 cells, so x = 7 and y = 4 are outside. 2^40 plus the leader's handle has that handle in
    // its low 32 bits, so cutting the number to 32 bits would wrongly move the leader. The range
    // 500 to 512 starts inside and ends outside, and must be refused whole instead of setting the
    // part that fits.
    const std::vector<std::string> calls = {
        "Dungeon.put_gameobj(987654, 2, 2)",
        "Dungeon.put_gameobj(2^40 + " + leader + ", 2, 2)",
        "Dungeon.inactivate_gameobj(987654)",
        "Dungeon.inactivate_gameobj(-1)",
        "Dungeon.set_gameobj_event(987654, 0, 1, 'f')",
        "Dungeon.set_gameobj_event(" + leader + ", 0, 6, 'f')",
        "Dungeon.set_gameobj_event(" + leader + ", 0, -1, 'f')",
        "Dungeon.get_room_id(987654)",
        "Dungeon.route11_event1(987654)",
        "Dungeon.route11_event3(-7)",
        "Dungeon.set_layer_priority(99, 3)",
        "Dungeon.set_layer_priority(-1, 3)",
        "Dungeon.set_layer_visibility(99, true)",
        "Dungeon.get_layer_priority(99)",
        "Dungeon.get_friends_handle(5)",
        "Dungeon.get_friends_handle(-1)",
        "Dungeon.get_npcs_handle(7)",
        "Dungeon.get_boss_handle(7)",
        "Dungeon.add_friend(9)",
        "Dungeon.remove_friend(-1)",
        "Dungeon.get_global_value(128)",
        "Dungeon.set_global_value(128, 5)",
        "Dungeon.set_global_value(-1, 5)",
        "Dungeon.get_global_flags(512)",
        "Dungeon.set_global_flags(512, true)",
        "Dungeon.set_global_flags(-1, true)",
        "Dungeon.set_global_flags_range(500, 512, true)",
        "Dungeon.set_global_flags_range(-1, 3, true)",
        "Dungeon.set_cell_type(-1, 0, 1)",
        "Dungeon.set_cell_type(7, 1, 1)",
        "Dungeon.set_cell_event(-1, 1, 0, 0, 'f')",
        "Dungeon.set_cell_event(1, 4, 0, 0, 'f')",
        "Dungeon.add_item_to_storage(1, 3)",
        "Dungeon.add_item_to_storage(99, 3)",
    };
    std::vector<IGameObj*> objects = {&Actor('@'), &Actor('e')};
    // Taken once, before the first call, and every later snapshot is compared with it. If one call
    // changes something, the calls after it fail too, so the first failure names the culprit.
    const std::string before = DungeonCommandTestSnapshot(*progress, exitFlags, rig->map, objects);
    for (const std::string& call : calls) {
        Run(call);
        EXPECT_EQ(DungeonCommandTestSnapshot(*progress, exitFlags, rig->map, objects), before) << call;
        // The snapshot does not cover the action queue, so the route11 calls need this check of
        // their own.
        EXPECT_EQ(rig->actions.QueuedCount(), 0u) << call;
    }
    EXPECT_EQ(Eval("Dungeon.get_cell_type(-1, 0)"), "-1");
    // A bad cell type raises a Lua error, whereas a bad position is ignored. The chunk is run
    // directly because Run would fail the test on that error, and the message is popped to keep
    // the stack level.
    for (const char* call : {"Dungeon.set_cell_type(1, 1, 10)", "Dungeon.set_cell_type(1, 1, -1)"}) {
        EXPECT_NE(luaL_dostring(state, call), 0) << call << ": not a cell type";
        lua_pop(state, 1);
    }
    // Neither refused type was written: the cell still has the type it was built with.
    EXPECT_EQ(Eval("Dungeon.get_cell_type(1, 1)"), "1");
    EXPECT_EQ(Eval("Dungeon.get_npcs_handle(-3)"), "-3") << "a negative index comes back unchanged";
    EXPECT_EQ(Eval("Dungeon.get_room_id()"), "nil");
    EXPECT_EQ(Eval("Dungeon.add_friend(9)"), "nil");
}

TEST_F(DungeonCommandTest, ObjectsArePutAndTakenOffByHandle)
{
    Run("Dungeon.put_gameobj(" + Handle('e') + ", 4, 2)");
    EXPECT_EQ(Actor('e').cell.x, 4);
    EXPECT_EQ(Actor('e').cell.y, 2);
    // The object's own position and the cell's occupant are separate records, and a move must
    // change both.
    EXPECT_EQ(rig->map.GetCell(4, 2)->Occupant(kGameObjActor), &Actor('e'));
    EXPECT_EQ(Eval("Dungeon.get_player_handle()"), Handle('@'));
    Run("Dungeon.inactivate_gameobj(" + Handle('e') + ")");
    // Taking an object off empties its cell and hides it, but the object still exists and can be
    // examined.
    EXPECT_EQ(rig->map.GetCell(4, 2)->Occupant(kGameObjActor), nullptr);
    EXPECT_FALSE(Actor('e').visible);
}

TEST_F(DungeonCommandTest, AFriendAddedOrRemovedByScriptChangesThePartySlots)
{
    rig->host.RealActors = true;
    rig->map.Leader = &Actor('@');
    GameProgressData& slots = rig->host.Progress();
    // A successful call returns something other than nil, in contrast to add_friend(9) above,
    // which names no friend.
    ASSERT_NE(Eval("Dungeon.add_friend(3)"), "nil");
    EXPECT_EQ(Eval("Dungeon.get_friends_count()"), "1");
    EXPECT_EQ(slots.PartySlots[0], 3) << "a later floor or a run's start finds Riduzi in the party";
    Run("Dungeon.remove_friend(3)");
    // -1 marks a free slot.
    EXPECT_EQ(slots.PartySlots[0], -1);
}

TEST_F(DungeonCommandTest, CreatedActorsStandWhereAskedOrAreNil)
{
    rig->host.RealActors = true;
    const std::string placed = Eval("Dungeon.create_actor(3, 10, 1, 5, 0, 5, 2)");
    // Must be fatal, because std::stoi below would throw on the text "nil".
    ASSERT_NE(placed, "nil");
    const auto* guard = dynamic_cast<const CActor*>(rig->objects.FindById(std::stoi(placed)));
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->status.category, 3);
    EXPECT_EQ(guard->status.type, 10);
    EXPECT_EQ(guard->status.level, 5);
    EXPECT_EQ(guard->cell.x, 5);
    EXPECT_EQ(guard->cell.y, 2);
    EXPECT_EQ(Eval("Dungeon.create_actor(3, 10, 1, 5, 0, 0, 0)"), "nil") << "a wall cell";
    // Leaving out the last two arguments, the cell, lets the command choose one.
    EXPECT_NE(Eval("Dungeon.create_actor(3, 10, 1, 5, 0)"), "nil") << "a random room cell";
    EXPECT_NE(Eval("Dungeon.create_item(4, 3, 0, 4, 1)"), "nil");
    // Cell (0, 0) is a wall, so items are refused there just as actors are.
    EXPECT_EQ(Eval("Dungeon.create_item(4, 3, 0, 0, 0)"), "nil");
}

// The run's own script state has the table: a floor's "init" reaches the run's progress record
// and exit flags through it.
TEST(DungeonCommandInRun, AFloorInitActsOnTheRunThroughTheTable)
{
    // init is the only one of these hooks the floor supplies; the others are set to nil outright.
    const std::string floor =
        "FloorDesc = { map_size = {48, 36}, player_point = {-1, -1}, wall_type = eCellType.Wall, "
        "generator = { {eGenerateType.Standard, 1} }, layers = { {priority = 12, visibility = true} } }\n"
        "function init()\n"
        "  Dungeon.set_global_value(5, Dungeon.get_floor_count() * 10 + Dungeon.get_dungeon_id())\n"
        "  Dungeon.set_global_flags(7, Dungeon.get_layer_visibility(0))\n"
        "end\nprologue = nil\nepilogue = nil\nisAchievedGoal = nil\n";
    const TestDataArchive archive({{"dungeon00.spk", TestDataArchive::ScriptPack({"DungeonDesc = { floor_count = 1 }", floor})},
                                   {"adv_common.spk", TestDataArchive::ScriptPack({})},
                                   {"actor.spk", TestDataArchive::ScriptPack({"Status = { player = { \"Hero\", 7, 1.0 } }"})}});
    Kavra::Testing::FramePump game;
    game.SetWatchdog(200000);
    // Declared after the pump, whose address it is given, so it is destroyed first.
    CDungeon run;
    ASSERT_TRUE(run.Initialize(&game));
    run.GetMap()->Leader = run.GetObjects()->CreateActor(1, 0, 0, 0, 0, false);
    // The pump calls this on its frames and the lambda holds the run by reference, so no frame may
    // be pumped once the run is gone.
    game.Frame().AddPart("run", [&run](float dt) { run.Update(dt); });
    ASSERT_TRUE(game.RunUntil([&run] { return run.GetState() == CDungeon::kFloorPlay; }));
    // The first floor counts as 1 and the dungeon's id is 0, so init stored 1 * 10 + 0. Flag 7
    // holds the visibility of layer 0, which the floor declares as true.
    EXPECT_EQ(game.GetProgressData()->Values[5], 10);
    EXPECT_TRUE(game.GetProgressData()->TestFlag(7));
    run.Release();
}

} // namespace
