/*
 * Answers whether a move between two neighbouring cells or the laying of an item is allowed, and
 * changes nothing. The three movement rules share one helper that turns a diagonal into the two
 * cells beside it, and differ in how they judge that pair: by the object's passability, by either
 * wall, or by two walls together.
 */
#include "dungeon/map/MapPassage.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/MapGeometry.h"
#include "game/objects/IGameObj.h"

namespace {

constexpr std::int32_t kMapPassageTrapCategory = 10;

// The two cells beside the corner of a diagonal step; both null for a straight step.
struct Corners {
    const CCell* first = nullptr;
    const CCell* second = nullptr;
    bool diagonal = false;
};

// Odd directions are the diagonals: a step north-east is 1, so the corners are neighbours 0
// (north) and 2 (east). Adding 7 instead of subtracting 1 avoids a negative index. Cells that do
// not touch give -1 and count as straight, with no corners tested.
Corners CornersOf(const CCell* to, const CCell* from)
{
    const std::int32_t d = OffsetToDirection(to->X - from->X, to->Y - from->Y);
    if (d < 0 || d % 2 == 0)
        return {};
    return {from->Neighbours[static_cast<std::size_t>((d + 7) % 8)],
            from->Neighbours[static_cast<std::size_t>((d + 1) % 8)], true};
}

bool IsWallCell(const CCell* cell) { return cell && cell->IsWall(); }

} // namespace

bool CanStepDiagonal(const IGameObj* object, const CDungeonMap& map, const CCell* target, const CCell* from,
                     bool ignoreRules)
{
    if (!target || !map.CanEnterCell(target, object, ignoreRules))
        return false;
    if (!from)
        return true;
    const Corners corners = CornersOf(target, from);
    if (!corners.diagonal)
        return true;
    // A missing corner refuses the step here, while the two wall rules below let it pass.
    return corners.first && corners.second && object->CanCutPast(corners.first->GetTerrainClass()) &&
           object->CanCutPast(corners.second->GetTerrainClass());
}

bool CanPlaceItemOnCell(const IGameObj* item, const CCell* cell, const CDungeonMap& map)
{
    if (!cell || !cell->IsFloor() || (cell->Flags & CCell::kSanctuary))
        return false;
    const IGameObj* lying = cell->Occupant(kGameObjItem);
    // The item itself may already lie here, so this test does not refuse its own cell.
    if (lying && lying != item)
        return false;
    if (const IGameObj* landform = cell->Occupant(kGameObjLandform)) {
        IFloorMapHost& host = map.Host();
        if (host.DescribeFloorItem(item).Category == kMapPassageTrapCategory || !host.LetsItemsLie(landform))
            return false;
    }
    const CRoom* room = map.GetRoom(cell->Room);
    if (room && room->Kind == eRoomType::Shop) {
        for (const CCell* neighbour : cell->Neighbours) {
            if (neighbour && neighbour->Type == eCellType::Entrance)
                return false;
        }
    }
    return true;
}

bool CanPassDiagonal(const CCell* to, const CCell* from)
{
    if (!to || to->IsWall())
        return false;
    const Corners corners = from ? CornersOf(to, from) : Corners{};
    return !corners.diagonal || (!IsWallCell(corners.first) && !IsWallCell(corners.second));
}

bool CanPassToNeighbour(const CCell* to, const CCell* from, bool ignore)
{
    if (ignore)
        return true;
    if (!to || to->IsWall())
        return false;
    const Corners corners = from ? CornersOf(to, from) : Corners{};
    // With a wall north and an open cell east, a north-east move passes here but fails in
    // CanPassDiagonal.
    return !corners.diagonal || !(IsWallCell(corners.first) && IsWallCell(corners.second));
}
