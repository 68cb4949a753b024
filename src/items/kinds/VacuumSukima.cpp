/*
 * Using the container traces the user's facing line and acts on the first item found there. The
 * item flies to the user, and its category decides the end: a trap springs, a power item is used
 * and destroyed, anything else is inserted on arrival. Whenever nothing ends up inside, the
 * container shrinks by a place. The display name is refreshed on each of these paths.
 */
#include "items/kinds/VacuumSukima.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CRoom.h"
#include "dungeon/map/MapTypes.h"
#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCommandController.h"
#include "items/CItem.h"
#include "items/CTrapImpl.h"
#include "items/LookedUpCall.h"
#include "items/kinds/ContainerSteps.h"

#include <cmath>

namespace {

// Flight time grows with distance: 1000 units take 0.5 s.
constexpr float kVacuumSukimaSecondsPerUnit = 0.0005f;

void PutInside(VacuumSukima* container, IItemImpl* item)
{
    // The item leaves its present holder first, so that it is not held twice.
    item->DetachFromHolder();
    container->Insert(item);
}

void DestroyPulled(IItemImpl* item) { ContainerSteps::Destroy(item); }

bool Unpullable(const IItemImpl* item)
{
    const std::int32_t category = item->GetCategory();
    return category == Stair || category == Sukima || (category == Trap && item->GetKind() == CTrapImpl::kWarpTrap);
}

} // namespace

// Example with margins included and a right edge of 1050: from (0, 0), the end (2000, 400) first
// becomes (1050, 210). If the bottom edge is 105, the second step works on that point and gives
// (525, 105).
FloatPoint VacuumSukima::KeepEndInView(FloatPoint from, FloatPoint to, const IMapCameraView::ViewRect& view)
{
    const float left = view.Left - kViewMargin, right = view.Right + kViewMargin;
    const float top = view.Top - kViewMargin, bottom = view.Bottom + kViewMargin;
    if (to.x < left || to.x > right) {
        const float edge = to.x < left ? left : right;
        // A vertical flight has no run in x to divide by, so only x is moved to the edge.
        if (to.x != from.x)
            to.y = from.y + (to.y - from.y) * (edge - from.x) / (to.x - from.x);
        to.x = edge;
    }
    if (to.y < top || to.y > bottom) {
        const float edge = to.y < top ? top : bottom;
        if (to.y != from.y)
            to.x = from.x + (to.x - from.x) * (edge - from.y) / (to.y - from.y);
        to.y = edge;
    }
    return to;
}

void VacuumSukima::Use(CCommandController* commands, CActor* user, IItemImpl*, float delay)
{
    CDungeonMap* map = user ? ContainerSteps::MapOf(*user) : nullptr;
    const CCell* start = map ? map->GetCell(user->cell.x, user->cell.y) : nullptr;
    if (!commands || !start)
        return;
    const std::int32_t facing = user->GetFacing() & 7;
    std::vector<IGameObj*> found;
    map->TraceLine(start, found, facing, 0, kGameObjItem, false, false);
    // Only the front object counts, so an unpullable item shields those lying behind it.
    auto* floorItem = found.empty() ? nullptr : dynamic_cast<CItem*>(found.front());
    IItemImpl* item = floorItem ? floorItem->GetItem() : nullptr;
    if (!item || Unpullable(item)) {
        Shrink(); // the place is spent on nothing
        UpdateDisplayName();
        return;
    }

    // The item flies from the cell before it on the user's side to the back of the user's cell.
    constexpr float kCell = CDungeonMap::kCellSize;
    // With the user at (2, 3), a step of (1, 0) and the item at (5, 3), the flight starts at cell
    // (4, 3). An item on the very next cell starts from the user's own cell.
    const GridPoint step = kDirectionOffsets[static_cast<std::size_t>(facing)];
    const FloatPoint from{(floorItem->cell.x - step.x) * kCell + 50, (floorItem->cell.y - step.y) * kCell + 75};
    FloatPoint to{user->cell.x * kCell + 50 - step.x * kCell / 2, user->cell.y * kCell + 75 - step.y * kCell / 2};
    if (const IMapCameraView* camera = map->GetCameraView())
        to = KeepEndInView(from, to, camera->GetViewRect());
    const float pulled = delay + kVacuumSukimaSecondsPerUnit * std::hypot(to.x - from.x, to.y - from.y);
    commands->AddCommand(new CCmdSetVisibility(floorItem, true, delay));
    commands->AddCommand(new CCmdMoveLocation(floorItem, from, to, delay, pulled));
    commands->AddCommand(new CCmdSetVisibility(floorItem, false, pulled));

    const CRoom* room = map->GetRoom(map->GetRoomIndexAt(user->cell.x, user->cell.y));
    // The user's cell decides, not the item's: outside a shop the unpaid mark is dropped, inside
    // it stays.
    if (!room || room->Kind != eRoomType::Shop)
        item->ClearUnpaid();
    if (item->GetCategory() == Trap) {
        // A pulled trap never enters: it springs on the user, forced.
        floorItem->OnSteppedOn(user, true);
        Shrink();
    } else if (item->GetCategory() == Power) {
        item->Use(commands, user, nullptr, pulled);
        // The item is still needed for its flight and its use, so it is destroyed only at the
        // arrival time.
        commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&DestroyPulled, item), pulled));
        Shrink();
    } else {
        commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&PutInside, this, item), pulled));
    }
    UpdateDisplayName();
}
