/*
 * Springs the sukima trap: item, room and cell are all drawn when the trap springs, and a queued
 * step then hands the item to SendItem. That step detaches the item and pushes a drop action, so
 * the landing is resolved by the action queue and not here. If any draw has nothing to choose
 * from, the trap logs the nothing line and the item stays where it is.
 */
#include "items/traps/CSukimaTrap.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CRoom.h"
#include "dungeon/map/MapPassage.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/CActionManager.h"
#include "game/actions/items/CDropItemAction.h"
#include "game/actors/CActor.h"
#include "items/cards/CardSteps.h"
#include "items/traps/TrapScene.h"
#include "items/traps/TrapTargets.h"

#include <vector>

namespace {

/// The cells of the room, row by row, where an item may lie.
std::vector<GridPoint> FreeCells(const CDungeonMap& map, const CRoom& room)
{
    std::vector<GridPoint> cells;
    // Both bounds belong to the room: X0 = 3 and X1 = 5 scan three columns.
    for (std::int32_t y = room.Y0; y <= room.Y1; ++y)
        for (std::int32_t x = room.X0; x <= room.X1; ++x)
            if (CanPlaceItemOnCell(nullptr, map.GetCell(x, y), map))
                cells.push_back({x, y});
    return cells;
}

} // namespace

bool CSukimaTrap::ShowFromStart(CTrapImpl& trap)
{
    // Static and given the trap, so that the warp trap, which derives from another base, can share
    // it.
    trap.revealed = 1;
    return true;
}

bool CSukimaTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    if (scene.Visible()) {
        scene.Opening();
        scene.Sound(19, 0);
        scene.Idle(0.3f);
    }
    const std::vector<IItemImpl*> candidates = UnequippedItems(*actor);
    const CDungeonMap* map = scene.Map();
    auto* random = actor->run ? actor->run->random : nullptr;
    // A floor without rooms has nowhere to send anything (and no room to pick by a modulo).
    if (candidates.empty() || !map || map->Rooms.empty() || !random) {
        scene.Log(TrapScene::kNothing, 0);
        QueueBreak(commands);
        return true;
    }
    // Item, room and cell come from one generator in this order; reordering the draws would change
    // the outcome for the same random sequence.
    IItemImpl* item = candidates[random->Next() % candidates.size()];
    const CRoom& room = *map->Rooms[random->Next() % map->Rooms.size()];
    const std::vector<GridPoint> cells = FreeCells(*map, room);
    if (cells.empty()) {
        scene.Log(TrapScene::kNothing, 0); // no second room is tried
        QueueBreak(commands);
        return true;
    }
    const GridPoint to = cells[random->Next() % cells.size()];
    const ActorRunContext* run = actor->run;
    // The run and the target cell are captured by value, since the step may outlive this call.
    CardSteps::ItemStep(*commands, item, 0, [run, to](IItemImpl& sent) { SendItem(run, sent, to); });
    QueueBreak(commands);
    return true;
}

void CSukimaTrap::SendItem(const ActorRunContext* run, IItemImpl& item, GridPoint position)
{
    CActionManager* queue = run ? run->actionQueue : nullptr;
    if (!queue)
        return;
    // Detaching waits until a queue is known to exist; otherwise the item would leave its holder
    // with no action to place it.
    item.DetachFromHolder();
    queue->PushAction(new CDropItemAction(position, &item, 0, run));
}
