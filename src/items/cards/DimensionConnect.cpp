/*
 * Queues a single step on the user that calls the living partners to free cells nearby. CallBack
 * goes through the map's partner slots once, keeping one flag for a partner being alive and
 * another for one having been moved. With no partner alive it hands over to PullItem, which brings
 * a floor item to the user's own cell.
 */
#include "items/cards/DimensionConnect.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "items/CItem.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

namespace {

// No partner alive: one of the floor's items, drawn evenly, comes under the user.
void PullItem(CActor& user, CDungeonMap& map)
{
    CCell* under = map.GetCell(user.cell.x, user.cell.y);
    std::vector<IGameObj*> items;
    for (IGameObj* object = user.Manager().First(kGameObjItem); object; object = CGameObjManager::Next(object))
        items.push_back(object);
    // An item already lying on the cell blocks the pull. The empty test must also come before the
    // draw, whose upper bound would otherwise be -1.
    if (!under || under->Occupant(kGameObjItem) || items.empty()) {
        LogNow(user, kNothingHappened);
        return;
    }
    IGameObj* item = items[static_cast<std::size_t>(Roll(user, 0, static_cast<std::int32_t>(items.size()) - 1))];
    if (!map.CanEnterCell(under, item, false)) {
        LogNow(user, kNothingHappened);
        return;
    }
    map.PutObject(user.cell.x, user.cell.y, item);
    auto* floorItem = dynamic_cast<CItem*>(item);
    LogNow(user, Format("%sは%sを、近くに呼びよせた！", user.GetName(),
                        floorItem ? ItemActionSteps::NameOf(floorItem->GetItem()).c_str() : item->GetName()));
}

} // namespace

void DimensionConnect::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    UserStep(*commands, *user, d, &DimensionConnect::CallBack);
    QueueUserIdle(*commands, user, d);
}

void DimensionConnect::CallBack(CActor& user)
{
    CDungeonMap* map = MapOf(user);
    if (!map)
        return;
    // Two cells of reach where the user's cell has a room index, one where the index is negative.
    const std::int32_t radius = map->GetRoomIndexAt(user.cell.x, user.cell.y) >= 0 ? 2 : 1;
    bool anyAlive = false, anyMoved = false;
    for (IGameObj* slot : map->Partners) {
        auto* partner = dynamic_cast<CActor*>(slot);
        if (!partner || partner->status.hp == 0)
            continue;
        // Set before the search for a cell, so a living partner who finds no room leads to the
        // message that nothing happened, not to PullItem.
        anyAlive = true;
        GridPoint cell;
        if (!map->FindRandomPositionNear(cell, partner, radius, user.cell, false))
            continue;
        // Reserved, so that the other partner does not take the same cell.
        map->GetCell(cell.x, cell.y)->Search |= CCell::kActorReserved;
        map->MoveObjectToCell(cell.x, cell.y, partner);
        // Computed after the move, because it is derived from the partner's cell.
        partner->position = partner->CellToPosition(partner->cell);
        anyMoved = true;
        LogNow(user, Format("%sを呼びよせた！", partner->GetName()));
    }
    if (!anyAlive) {
        PullItem(user, *map);
        return;
    }
    if (anyMoved)
        map->ClearActorBlockFlags();
    else
        LogNow(user, kNothingHappened);
}
