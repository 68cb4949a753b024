// Which object stands on which cell, who may enter a cell, and tracing lines across cells.

#include "dungeon/map/CDungeonMap.h"

#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/MapPassage.h"
#include "game/objects/IGameObj.h"

namespace {

// Keeps two records of where an object stands in step: the cell's Occupants slot for the object's
// kind and the object's own cell. A cell has one slot per kind, so an actor, an item and a
// landform can share it. The moving methods do not ask whether the target may be entered; callers
// check with CanEnterCell first. Removal ranges from emptying the slot, through taking the object
// off the map, to handing it to the host to retire. TraceLine walks the cells' neighbour links and
// reads the same slots.
constexpr std::int32_t kDungeonMapOccupancyStairCategory = 13;
constexpr std::int32_t kFireLandform = 2;
constexpr std::int32_t kSanctuaryTagLandform = 38;

// Empties the object's slot in the cell, leaving a slot another object took over alone.
void ClearSlot(CCell* cell, const IGameObj* object)
{
    // An object that is off the map has cell -1,-1, for which there is no cell to clear.
    if (!cell)
        return;
    IGameObj*& slot = cell->Occupants[static_cast<std::size_t>(object->GetGameObjType())];
    if (slot == object)
        slot = nullptr;
}

} // namespace

// The old slot is emptied before the new one is filled, so a move onto the object's own cell keeps
// it registered. Whatever held the target slot is overwritten; ClearSlot's identity test then
// stops that object from later wiping the newcomer.
bool CDungeonMap::MoveObjectToCell(std::int32_t x, std::int32_t y, IGameObj* object)
{
    ClearSlot(GetCell(object->cell.x, object->cell.y), object);
    if (CCell* target = GetCell(x, y))
        target->Occupants[static_cast<std::size_t>(object->GetGameObjType())] = object;
    object->previousCell = object->cell;
    object->cell = {x, y};
    return true;
}

void CDungeonMap::PutObject(std::int32_t x, std::int32_t y, IGameObj* object)
{
    MoveObjectToCell(x, y, object);
    // The position is computed from object->cell, so the move has to come first.
    object->position = object->CellToPosition(object->cell);
    object->ClearFlags(kGameObjOffMap);
    object->visible = true;
}

// Refuses, with nothing changed, unless both stand on the grid and share a kind, because the swap
// uses one slot index for both cells.
bool CDungeonMap::SwapObjects(IGameObj* a, IGameObj* b)
{
    CCell* cellA = GetCell(a->cell.x, a->cell.y);
    CCell* cellB = GetCell(b->cell.x, b->cell.y);
    if (!cellA || !cellB || a->GetGameObjType() != b->GetGameObjType())
        return false;
    const auto kind = static_cast<std::size_t>(a->GetGameObjType());
    cellA->Occupants[kind] = nullptr;
    cellB->Occupants[kind] = nullptr;
    // Both cells are copied before either object is changed; otherwise the second object would be
    // given its own cell back.
    const GridPoint atA = a->cell;
    const GridPoint atB = b->cell;
    cellB->Occupants[kind] = a;
    cellA->Occupants[kind] = b;
    a->previousCell = atA;
    a->cell = atB;
    b->previousCell = atB;
    b->cell = atA;
    return true;
}

// Only the slot is emptied. The object keeps its cell and flags, so the caller has to update those
// or place it again.
bool CDungeonMap::VacateCell(IGameObj* object)
{
    ClearSlot(GetCell(object->cell.x, object->cell.y), object);
    return true;
}

// An object already off the grid is left as it is, so a second call does nothing.
void CDungeonMap::RemoveObject(IGameObj* object)
{
    CCell* cell = GetCell(object->cell.x, object->cell.y);
    if (!cell)
        return;
    ClearSlot(cell, object);
    // The last cell survives in previousCell, because cell itself becomes -1,-1.
    object->previousCell = object->cell;
    object->SetFlags(kGameObjOffMap);
    object->cell = {-1, -1};
    object->visible = false;
    object->alpha = 255;
}

void CDungeonMap::RetireObject(IGameObj* object)
{
    ClearSlot(GetCell(object->cell.x, object->cell.y), object);
    host_.Retire(object);
}

void CDungeonMap::DestroyItem(IGameObj* floorItem)
{
    // The facts are read while the item still lies on the floor, and an unpaid item is charged
    // before it goes.
    const IFloorMapHost::FloorItemFacts facts = host_.DescribeFloorItem(floorItem);
    if (facts.Category == kDungeonMapOccupancyStairCategory || facts.WarpTrap)
        return; // the floor's exits never vanish
    if (facts.Unpaid)
        host_.AddShopDebt(facts.BuyPrice);
    RemoveObject(floorItem);
    host_.Retire(floorItem);
}

void CDungeonMap::RemoveLandform(IGameObj* landform)
{
    // Fires and sanctuaries are ended by their own host calls; the other kinds are taken off the
    // map and retired here.
    switch (host_.LandformKind(landform)) {
    case kFireLandform:
        host_.ExtinguishFire(landform);
        break;
    case kSanctuaryTagLandform:
        host_.DeactivateSanctuary(landform);
        break;
    default:
        RemoveObject(landform);
        host_.Retire(landform);
        break;
    }
}

bool CDungeonMap::CanEnterCell(const CCell* cell, const IGameObj* object, bool ignoreRules) const
{
    if (!cell || !object)
        return false;
    const std::int32_t kind = object->GetGameObjType();
    // ignoreRules skips occupants, reservations and landforms, but the terrain test at the end
    // still applies.
    if (!ignoreRules) {
        // The slot may hold the object itself, so asking about the cell it already stands on
        // answers no.
        if (cell->Occupant(kind))
            return false;
        const IGameObj* landform = cell->Occupant(kGameObjLandform);
        switch (kind) {
        case kGameObjActor:
            if ((cell->Search & CCell::kActorReserved) || (landform && !host_.LetsActorsEnter(landform)))
                return false;
            break;
        case kGameObjItem:
            if (!CanPlaceItemOnCell(object, cell, *this))
                return false;
            break;
        case kGameObjLandform: {
            // The landform rules work both ways: one that bars actors cannot be put under an
            // actor, and one that bars items cannot be put under an item. An item of the stair
            // category refuses any landform.
            if (!host_.LetsActorsEnter(object) && cell->Occupant(kGameObjActor))
                return false;
            const IGameObj* item = cell->Occupant(kGameObjItem);
            if (item && (!host_.LetsItemsLie(object) || host_.DescribeFloorItem(item).Category == kDungeonMapOccupancyStairCategory))
                return false;
            break;
        }
        default:
            break;
        }
    }
    return object->CanStandOn(cell->GetTerrainClass());
}

// Walks from start, which is not itself examined, and collects occupants of the given kind,
// nearest first, without stopping at them. With range 3 it takes at most three steps and returns
// the last cell reached, which is the start cell when the first step is blocked. With range 0 or
// less it runs until passage ends, and only out carries a result, as the return is null.
CCell* CDungeonMap::TraceLine(const CCell* start, std::vector<IGameObj*>& out, std::int32_t direction,
                              std::int32_t range, std::int32_t kind, bool passFlag, bool slideFlag) const
{
    out.clear();
    if (!start || direction < 0 || direction >= static_cast<std::int32_t>(kDirectionCount))
        return nullptr;
    // start is const, so the same cell is looked up again to get one that can be returned for
    // writing.
    CCell* current = GetCell(start->X, start->Y);
    if (!current)
        return nullptr;
    // An unknown kind still traces the path but collects nothing.
    const bool validKind = kind >= 0 && kind < static_cast<std::int32_t>(kObjectKindCount);
    std::int32_t steps = 0;
    while (true) {
        CCell* next = current->Neighbours[static_cast<std::size_t>(direction)];
        if (!next || !CanPassToNeighbour(next, current, passFlag))
            break;
        // Landforms stop only a trace with a range; an unlimited one is bounded by
        // CanPassToNeighbour and missing neighbours alone.
        if (range > 0) {
            if (const IGameObj* landform = next->Occupant(kGameObjLandform)) {
                const bool lets = slideFlag ? host_.LetsSlidersPass(landform) : host_.LetsWalkersPass(landform);
                if (!lets)
                    break;
            }
        }
        current = next;
        IGameObj* occupant = validKind ? current->Occupant(kind) : nullptr;
        if (occupant)
            out.push_back(occupant);
        ++steps;
        if (range > 0 && steps >= range)
            break;
    }
    return range > 0 ? current : nullptr;
}
