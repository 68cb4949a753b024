// Tags whose effects reach the run's real actions: the knock-away's throw beside the queue, an
// exploding tag spent by its own blast, and the turn's arrival checks after a swap of places.

#include "game/actions/items/ItemActionFloor.h"

#include "dungeon/DropRow.h"
#include "game/actions/items/CUseItemAction.h"
#include "game/commands/CCommandController.h"
#include "game/turnactions/CDetonateAction.h"
#include "items/CTrapImpl.h"
#include "items/kinds/CTagImpl.h"

#include <gtest/gtest.h>

namespace {

// Adds the tag table to the item floor's own setup, which runs first. MakeTag casts the registry's
// item to CTagImpl, since a wrong kind would show up only as a null there, and gives it its uses
// through SetDropValue.
class TagActionSlots : public ItemActionFloor {
protected:
    void SetUp() override
    {
        ItemActionFloor::SetUp();
        LoadTagTable();
    }
    CTagImpl* MakeTag(std::int32_t kind, std::int32_t uses)
    {
        auto* tag = dynamic_cast<CTagImpl*>(registry->CreateItem(Tag, kind));
        EXPECT_NE(tag, nullptr);
        if (tag)
            tag->SetDropValue(uses);
        return tag;
    }
};

TEST_F(TagActionSlots, AKnockedAwayItemFliesBesideTheQueue)
{
    Build({"HHHHHHH", "H@.e..H", "HHHHHHH"});
    CActor& leader = Actor('@');
    CActor& enemy = Actor('e');
    leader.SetFacing(2); // the item flies the leader's way: east
    DungeonDescription description;
    DropRow row{Weapon, 0, 1};
    // A one-row item table makes the drop predictable: whatever the enemy lets fall must be the
    // Weapon of this row, which the landing check relies on.
    description.FloorDrops[DungeonDescription::Items] = {&row};
    rig->map.SetDescription(&description);

    CCommandController commands;
    ASSERT_TRUE(MakeTag(CTagImpl::ItemDropTag, 1)->ApplyEffect(&commands, &leader, &enemy, 0.0f));
    // The effect runs as commands over several frames. The limit of 600 keeps a command that never
    // finishes from hanging the test.
    for (int frame = 0; frame < 600 && !commands.IsFinished(); ++frame)
        commands.Update(TurnRig::kDt);
    EXPECT_EQ(rig->actions.QueuedCount(), 0u) << "nothing waits in the queue";
    EXPECT_EQ(rig->actions.ConcurrentCount(), 1u) << "the throw runs beside it";
    Play();
    // The enemy stands in column 3 of a seven-column row whose wall is column 6, so an item flying
    // east comes down in column 5, the last open cell.
    const IItemImpl* landed = ItemAt({5, 1});
    ASSERT_NE(landed, nullptr) << "thrown east from the enemy to the wall";
    EXPECT_EQ(landed->GetCategory(), Weapon);
    // The map holds a pointer to a local description, so it is cleared before that local goes out
    // of scope.
    rig->map.SetDescription(nullptr);
}

TEST_F(TagActionSlots, AnExplodingTagIsSpentWhereItLiesWhileTheItemsAroundItAreDestroyed)
{
    Build({"HHHHHH", "H@...H", "HHHHHH"});
    CTagImpl* bomb = MakeTag(CTagImpl::MagicalTag, 5);
    IItemImpl* other = registry->CreateItem(Weapon, 0);
    ASSERT_NE(Lay(bomb, {3, 1}), nullptr);
    ASSERT_NE(Lay(other, {4, 1}), nullptr);
    rig->actions.PushAction(new CDetonateAction(&Actor('@'), GridPoint{3, 1}, 1, 7, bomb, nullptr));
    Play();
    EXPECT_EQ(bomb->GetUses(), 0) << "all its uses spent";
    EXPECT_EQ(ItemAt({3, 1}), bomb) << "the spent tag stays where it lay";
    EXPECT_EQ(ItemAt({4, 1}), nullptr) << "what lay within the blast is destroyed";
}

TEST_F(TagActionSlots, AfterASwapOfPlacesTheTurnSpringsTheHiddenTrapTheUserNowStandsOn)
{
    Build({"HHHHHHH", "H@.e..H", "HHHHHHH"});
    CActor& leader = Actor('@');
    CActor& enemy = Actor('e');
    leader.SetFacing(2); // the tag flies east, onto the enemy
    auto* trap = static_cast<CTrapImpl*>(registry->CreateItem(Trap, CTrapImpl::Hunger));
    // Lay returns the floor object, which is not the trap item itself. The turn's trap check
    // reports the floor object, so it is kept for the comparison below.
    IGameObj* lying = Lay(trap, enemy.cell);
    ASSERT_NE(lying, nullptr);
    ASSERT_EQ(ItemAt({3, 1}), trap) << "the hidden trap lies under the enemy";
    ASSERT_EQ(trap->revealed, 0);
    // The run's own step onto a trap: the floor item is stepped on.
    rig->dungeon.onTrap = [](IGameObj* item, CActor& actor) { static_cast<CItem*>(item)->OnSteppedOn(&actor, false); };

    CTagImpl* tag = MakeTag(CTagImpl::ReplaceTag, 1);
    ASSERT_EQ(leader.PutInInventory(tag), tag);
    bool used = false;
    // The script may be asked for input more than once, and the flag lets it push the use only the
    // first time. Both locals are captured by reference and must outlive RunToTurn.
    ScriptedController::Of(leader).input = [&](CActor& self) {
        if (!used)
            rig->actions.PushAction(new CUseItemAction(&self, tag, nullptr, nullptr));
        used = true;
        return true;
    };
    ASSERT_TRUE(rig->RunToTurn(1));
    EXPECT_EQ(leader.cell, (GridPoint{3, 1}));
    EXPECT_EQ(enemy.cell, (GridPoint{1, 1}));
    // Two actors change cells but only one trap is sprung: the leader goes from column 1 to 3,
    // onto the trap, and the enemy lands on the leader's old, empty cell.
    ASSERT_EQ(rig->dungeon.traps.size(), 1u) << "the trap under the new cell never sprang";
    EXPECT_EQ(rig->dungeon.traps[0].first, lying);
    EXPECT_EQ(rig->dungeon.traps[0].second, &leader);
    EXPECT_EQ(trap->revealed, 1);
}

} // namespace
