#pragma once
// A floor played through the turn rig with the registry's real items and the sample item
// tables: floor items are real item objects, the actors' item host is the real one, and the
// item action slots are installed.

#include "items/ItemTestTables.h"

#include "game/actions/items/ItemActionSlots.h"
#include "items/CItem.h"
#include "items/ItemKindHandler.h"
#include "support/TurnRig.h"

#include "game/actions/ActAction.h"
#include "game/commands/CCmdPlaySE.h"

#include <functional>
#include <memory>

class ItemActionFloor : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        LoadEquipmentTables();
        rig = std::make_unique<TurnRig>();
        rig->host.RealItems = true;
        rig->objects.SetKindHandler(kGameObjItem, &itemKind);
        CGameObjManager::SetInstance(&rig->objects);
        ActorRunContext& run = rig->objects.ActorKind().run;
        run.items = &itemHost;
        InstallItemActionSlots(rig->makers, rig->actions, run);
    }
    void TearDown() override
    {
        rig.reset();
        CGameObjManager::SetInstance(nullptr);
        ItemTest::TearDown();
    }

    /// Loads a tag table where one use of every kind buys for 100 and sells for 25.
    void LoadTagTable()
    {
        ASSERT_TRUE(RunDescChunk(kTagChunk, "Desc = {}\nfor k = 1, 22 do Desc[k] = { 1, 0, {}, {{100, 25}}, 1 } end\n"));
    }
    static constexpr std::int32_t kTagUsePrice = 100;

    /// Builds the floor; a refused picture fails the test.
    void Build(const std::vector<std::string>& picture, const std::vector<eRoomType>& rooms = {})
    {
        ASSERT_TRUE(rig->floor.Build(picture, rooms));
        rig->turns.Initialize(false, 0);
    }
    CActor& Actor(char letter, std::size_t index = 0) { return rig->Actor(letter, index); }
    /// A registered item put on a cell of the floor (its floor object).
    IGameObj* Lay(IItemImpl* item, GridPoint at) { return rig->map.PlaceItem(item, at, 0); }
    /// The item lying on a cell, or null.
    IItemImpl* ItemAt(GridPoint at) const
    {
        const CCell* cell = rig->map.GetCell(at.x, at.y);
        const auto* floorItem = cell ? dynamic_cast<const CItem*>(cell->Occupant(kGameObjItem)) : nullptr;
        return floorItem ? floorItem->GetItem() : nullptr;
    }
    /// Carried by the actor.
    IItemImpl* Give(CActor& actor, std::int32_t category, std::int32_t kind)
    {
        IItemImpl* item = registry->CreateItem(category, kind);
        EXPECT_EQ(actor.PutInInventory(item), item);
        return item;
    }
    std::vector<std::string> Lines() const { return rig->Lines(); }
    /// Plays the queue (and the concurrent actions) until both are idle.
    void Play()
    {
        rig->playTurns = false;
        ASSERT_TRUE(rig->game.RunUntil([this] {
            return rig->queueIdle && rig->actions.QueuedCount() == 0 && rig->actions.ConcurrentCount() == 0;
        }));
    }
    /// Prepares an action on this floor; its answer.
    bool Prepare(CAction& action)
    {
        action.SetMap(&rig->map);
        return action.Prepare();
    }
    /// The sound effects of a list, in order.
    static std::vector<std::int32_t> Sounds(ActAction& action)
    {
        std::vector<std::int32_t> ids;
        for (const ICommand* command : action.Commands().GetCommands())
            if (const auto* se = dynamic_cast<const CCmdPlaySE*>(command))
                ids.push_back(se->GetSeId());
        return ids;
    }
    /// Plays a prepared action to its end with the floor's objects; the frames it took (1/64 s),
    /// -1 past 2000. `each` runs after every frame.
    std::int32_t PlayAction(CAction& action, const std::function<void(std::int32_t frame)>& each = {})
    {
        action.Begin();
        for (std::int32_t frame = 1; frame <= 2000; ++frame) {
            const bool done = action.Update(TurnRig::kDt);
            rig->objects.UpdateAll(TurnRig::kDt);
            if (each)
                each(frame);
            if (done) {
                action.End();
                return frame;
            }
        }
        return -1;
    }
    bool Registered(const IItemImpl* item) const
    {
        const auto& items = registry->Items();
        return std::find(items.begin(), items.end(), item) != items.end();
    }

    std::unique_ptr<TurnRig> rig;
    ItemKindHandler itemKind;
    ItemActorHost itemHost;
};
