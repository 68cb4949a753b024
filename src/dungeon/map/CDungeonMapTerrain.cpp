// Digging walls and turning the whole floor into one room.

#include "dungeon/map/CDungeonMap.h"

#include "dungeon/map/IFloorMapHost.h"
#include "game/objects/IGameObj.h"

#include <cstdlib>

namespace {

constexpr std::int32_t kDungeonMapTerrainStairCategory = 13;
// Replaces every actor's stored last room in MakeSingleRoom, because that number indexed the room
// list just thrown away.
constexpr std::uint8_t kNoLastRoom = 255;

} // namespace

void CDungeonMap::DigCell(CCell* cell)
{
    if (!cell || cell->Type != eCellType::Wall)
        return; // HardWall and open cells stay as they are
    // A wall with a room index becomes that room's floor. One without becomes an entrance if a
    // neighbour belongs to a room, else a corridor, and its own room index stays negative.
    if (cell->Room >= 0) {
        cell->Type = eCellType::Floor;
    } else {
        bool besideRoom = false;
        for (const CCell* neighbour : cell->Neighbours)
            besideRoom = besideRoom || (neighbour && neighbour->Room >= 0);
        cell->Type = besideRoom ? eCellType::Entrance : eCellType::Corridor;
    }
    // Comes after the type change, since the layer picks the neighbours' wall pieces by reading
    // this cell's new type.
    if (!Layers.empty())
        Layers.front()->RebuildCellAsFloor(cell->X, cell->Y);
}

// Covers a square centred on the object's cell: radius 1 tries 9 cells, its own included. Cells
// that GetCell does not find reach DigCell as null and are skipped.
void CDungeonMap::DigWallsAround(std::int32_t radius, const IGameObj* object)
{
    const GridPoint centre = object->cell;
    for (std::int32_t dy = -radius; dy <= radius; ++dy) {
        for (std::int32_t dx = -radius; dx <= radius; ++dx)
            DigCell(GetCell(centre.x + dx, centre.y + dy));
    }
}

void CDungeonMap::DigAcross(CCell* cell, std::int32_t count, std::int32_t direction)
{
    if (!cell)
        return;
    DigCell(cell);
    // Across an axis direction lie d - 2 and d + 2; across a diagonal, d - 3 and d + 3.
    const std::int32_t spread = (direction % 2 == 0) ? 2 : 3;
    for (const std::int32_t side : {direction - spread, direction + spread}) {
        // The remainder of a negative number is negative in C++, so 8 is added: direction 0 gives
        // sides -2 and 2, which become 6 and 2; direction 1 gives -2 and 4, which become 6 and 4.
        const auto d = static_cast<std::size_t>((side % 8 + 8) % 8);
        CCell* reached = cell;
        for (std::int32_t step = 0; step < count; ++step) {
            // Only a missing neighbour ends the walk. A HardWall or open cell is left as it is,
            // but still uses up a step.
            reached = reached->Neighbours[d];
            if (!reached)
                break;
            DigCell(reached);
        }
    }
}

void CDungeonMap::MakeSingleRoom()
{
    bool hadShop = false;
    bool hadMonsterHouse = false;
    for (std::size_t i = 0; i < Rooms.size(); ++i) {
        hadShop = hadShop || Rooms[i]->Kind == eRoomType::Shop;
        if (Rooms[i]->Kind == eRoomType::MonsterHouse) {
            hadMonsterHouse = true;
            // Must happen while index i still names a room in the old list.
            if (Leader)
                host_.EnterRoom(Leader, static_cast<std::int32_t>(i), host_.LastRoom(Leader));
        }
    }

    for (const auto& cell : Cells) {
        if (cell->Type == eCellType::HardWall)
            continue;
        // Water is turned into floor too; only the HardWall cells keep their type and room.
        cell->Type = eCellType::Floor;
        cell->Flags = 0;
        cell->Room = 0;
        if (!Layers.empty())
            Layers.front()->RebuildCellAsFloor(cell->X, cell->Y);
    }

    auto room = std::make_unique<CRoom>();
    // A shop wins over a monster house when the floor had both.
    room->Kind = hadShop ? eRoomType::Shop : (hadMonsterHouse ? eRoomType::MonsterHouse : eRoomType::Normal);
    if (width_ >= 2 && height_ >= 2) {
        // Inside the HardWall ring on every side.
        room->X0 = 1;
        room->Y0 = 1;
        // Both bounds are inclusive: a width of 50 gives columns 1 to 48.
        room->X1 = static_cast<std::int16_t>(width_ - 2);
        room->Y1 = static_cast<std::int16_t>(height_ - 2);
    }
    Rooms.clear();
    Rooms.push_back(std::move(room));

    if (hadShop) {
        GridPoint stairs{-1, -1};
        for (IGameObj* item : host_.FloorItems()) {
            if (host_.DescribeFloorItem(item).Category == kDungeonMapTerrainStairCategory) {
                stairs = item->cell;
                break;
            }
        }
        // Room 0 is the new single room, so the list must be replaced first. Without a stair item
        // the point stays (-1, -1).
        host_.BindShop(0, stairs);
    }

    for (IGameObj* actor : host_.Actors()) {
        host_.SetLastRoom(actor, kNoLastRoom);
        host_.UpdateRoom(actor);
    }
    dark_ = 0;
}
