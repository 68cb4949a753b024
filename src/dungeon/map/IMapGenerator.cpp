/*
 * Prepares a floor's cell grid and carves rooms, doors and corridors into it for the derived
 * generators. FillAndGenerate attaches the map, fills the interior, rolls the water features and
 * hands over to Generate, which draws on the room and corridor operations here. They share the map
 * pointer, Width and Height, and the Rooms list, whose positions are also written into the cells
 * as room numbers. Type writes go through CarvableCell, so the outer ring keeps its cells. Each
 * random draw advances the map's one generator, so reordering calls changes the floor a given
 * random sequence yields.
 */
#include "dungeon/map/IMapGenerator.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::int32_t kDoorReuseDistance = 3;
constexpr std::int32_t kWaterwayChance = 20;
constexpr std::int32_t kLakeChance = 10;

} // namespace

// Clearing Rooms ends the life of every GeneratorRoom reference handed out so far. Random() must
// not be called again until a map is attached.
void IMapGenerator::Reset()
{
    Rooms.clear();
    map_ = nullptr;
    Width = Height = 0;
    FillTerrain = eCellType::Wall;
    Features = 0;
    MonsterHouseSize = ShopSize = TreasureSize = {};
}

// Rooms and Features stay as they are, so features requested beforehand survive, and so do rooms
// of an earlier floor unless Reset ran first.
void IMapGenerator::Attach(CDungeonMap& map, eCellType fill)
{
    map_ = &map;
    Width = map.GetWidth();
    Height = map.GetHeight();
    FillTerrain = fill;
}

bool IMapGenerator::FillAndGenerate(CDungeonMap& map, eCellType fill, bool waterAllowed)
{
    Attach(map, fill);
    for (std::int32_t y = 1; y <= Height - 2; ++y)
        for (std::int32_t x = 1; x <= Width - 2; ++x)
            SetType(x, y, fill);
    // Water goes in before any room, so rooms and corridors carved later cut through it. The
    // waterway precedes the lake because a stream is turned away by any cell that is neither Wall
    // nor HardWall, lake water included. Each chance takes its own draw.
    if (fill == eCellType::Wall && waterAllowed) {
        if (Random().Next() % 100 < kWaterwayChance)
            CarveWaterway();
        if (Random().Next() % 100 < kLakeChance)
            CarveLake();
    }
    // Set before Generate, because MakeMaze reads this flag to decide whether a maze may have
    // water walls. It is set for any fill terrain, not just Wall.
    if (waterAllowed)
        Features |= WaterAllowed;
    return Generate();
}

CCell* IMapGenerator::Cell(std::int32_t x, std::int32_t y) const
{
    return map_ ? map_->GetCell(x, y) : nullptr;
}

// With a Width of 10 the columns 1 to 8 pass, while 0 and 9 belong to the ring.
CCell* IMapGenerator::CarvableCell(std::int32_t x, std::int32_t y) const
{
    if (x < 1 || y < 1 || x > Width - 2 || y > Height - 2)
        return nullptr;
    return Cell(x, y);
}

void IMapGenerator::SetType(std::int32_t x, std::int32_t y, eCellType type)
{
    if (CCell* cell = CarvableCell(x, y))
        cell->Type = type;
}

// Compares addresses, so the argument must be the element of Rooms itself; a copy gives -1.
std::int32_t IMapGenerator::RoomIndex(const GeneratorRoom& room) const
{
    for (std::size_t i = 0; i < Rooms.size(); ++i)
        if (&Rooms[i] == &room)
            return static_cast<std::int32_t>(i);
    return -1;
}

// Needs an attached map: unlike Cell, it does not check the pointer.
Kavra::Random::IKavraRandomGenerator& IMapGenerator::Random() const
{
    return map_->Random();
}

// The bounds are stored as given even where cells on the ring were dropped. Where rooms overlap,
// the later one takes over the cells' room number. The returned reference survives further AddRoom
// calls, since appending to a deque does not move its elements.
GeneratorRoom& IMapGenerator::AddRoom(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    GeneratorRoom& room = Rooms.emplace_back();
    room.X0 = x0;
    room.Y0 = y0;
    room.X1 = x1;
    room.Y1 = y1;
    // Door ranges leave out the corners: rows 5 to 9 allow doors at rows 6 to 8.
    room.Sides = {{{y0 + 1, y1 - 1}, {x0 + 1, x1 - 1}, {y0 + 1, y1 - 1}, {x0 + 1, x1 - 1}}};
    const auto index = static_cast<std::int32_t>(Rooms.size() - 1);
    for (std::int32_t y = y0; y <= y1; ++y)
        for (std::int32_t x = x0; x <= x1; ++x)
            if (CCell* cell = CarvableCell(x, y)) {
                cell->Type = eCellType::Floor;
                cell->Room = index;
            }
    return room;
}

GeneratorRoom& IMapGenerator::PlaceRoomInArea(Size minimum, Area area, Size maximum, bool grow, std::int32_t m)
{
    // Limits the wanted range to the space available. With least 5, most 9 and 7 cells available
    // it draws between 5 and 7; when the range has no spread it returns the upper limit without a
    // draw.
    const auto pickSide = [&](std::int32_t least, std::int32_t most, std::int32_t available) {
        const std::int32_t low = std::max(std::min(least, available), m);
        const std::int32_t high = std::min(most, available);
        return low < high ? Random().NextIntRange(low, high) : high;
    };
    const std::int32_t width = pickSide(minimum.Width, maximum.Width, area.X1 - 2 * m - area.X0 + 1);
    const std::int32_t height = pickSide(minimum.Height, maximum.Height, area.Y1 - 2 * m - area.Y0 + 1);
    // The upper bound subtracts the width so that the last column stays at or before area.X1 - m.
    const std::int32_t x0 = Random().NextIntRange(area.X0 + m, area.X1 - m + 1 - width);
    const std::int32_t y0 = Random().NextIntRange(area.Y0 + m, area.Y1 - m + 1 - height);
    GeneratorRoom& room = AddRoom(x0, y0, x0 + width - 1, y0 + height - 1);
    // A side already on the margin stays put. West and East go first, so North and South then span
    // the widened columns.
    if (grow) {
        if (room.X0 > area.X0 + m) GrowRoomSide(room, GeneratorRoom::West);
        if (room.X1 < area.X1 - m) GrowRoomSide(room, GeneratorRoom::East);
        if (room.Y0 > area.Y0 + m) GrowRoomSide(room, GeneratorRoom::North);
        if (room.Y1 < area.Y1 - m) GrowRoomSide(room, GeneratorRoom::South);
    }
    return room;
}

// Grow a side before making doors on it: the added line is the one just outside the room, where
// MakeDoor puts its entrances.
void IMapGenerator::GrowRoomSide(GeneratorRoom& room, std::int32_t side)
{
    const bool alongY = side == GeneratorRoom::West || side == GeneratorRoom::East;
    const std::int32_t first = alongY ? room.Y0 : room.X0;
    const std::int32_t last = alongY ? room.Y1 : room.X1;
    const std::int32_t full = last - first + 1;
    if (full < 4)
        return;
    // At least 3 cells and at most 4 fewer than the full side become Floor: a side of 10 gets 6 to
    // 10, a side of 6 gets 3 to 6.
    const std::int32_t length = Random().NextIntRange(std::max(3, full - 4), full);
    const std::int32_t start = Random().NextIntRange(first, last - length + 1);
    std::int32_t line = 0;
    switch (side) {
    case GeneratorRoom::West: line = --room.X0; break;
    case GeneratorRoom::North: line = --room.Y0; break;
    case GeneratorRoom::East: line = ++room.X1; break;
    default: line = ++room.Y1; break;
    }
    const std::int32_t index = RoomIndex(room);
    for (std::int32_t along = first; along <= last; ++along) {
        CCell* cell = alongY ? CarvableCell(line, along) : CarvableCell(along, line);
        if (!cell)
            continue;
        // The whole new line gets the room number, but cells outside the drawn stretch keep their
        // terrain.
        cell->Room = index;
        if (along >= start && along < start + length)
            cell->Type = eCellType::Floor;
    }
    // Doors on this side are now limited to the Floor stretch, so none opens onto leftover
    // terrain.
    room.Sides[static_cast<std::size_t>(side)] = {start, start + length - 1};
    room.Rectangular = false;
}

void IMapGenerator::CarveVertical(std::int32_t ya, std::int32_t yb, std::int32_t x)
{
    for (std::int32_t y = std::min(ya, yb); y <= std::max(ya, yb); ++y)
        SetType(x, y, eCellType::Corridor);
}

void IMapGenerator::CarveHorizontal(std::int32_t xa, std::int32_t xb, std::int32_t y)
{
    for (std::int32_t x = std::min(xa, xb); x <= std::max(xa, xb); ++x)
        SetType(x, y, eCellType::Corridor);
}

// The position is drawn before the search for an old entrance, so reuse costs a draw too.
GridPoint IMapGenerator::MakeDoor(std::int32_t side, GeneratorRoom& room)
{
    const GeneratorRoom::Range range = room.Sides[static_cast<std::size_t>(side)];
    const bool alongY = side == GeneratorRoom::West || side == GeneratorRoom::East;
    // A side shorter than 3 has an inverted range; keep the entrance beside the room anyway.
    const std::int32_t along = std::clamp(Random().NextIntRange(range.First, range.Last), alongY ? room.Y0 : room.X0,
                                          std::max(alongY ? room.Y1 : room.X1, alongY ? room.Y0 : room.X0));
    GridPoint door;
    switch (side) {
    case GeneratorRoom::West: door = {room.X0 - 1, along}; break;
    case GeneratorRoom::North: door = {along, room.Y0 - 1}; break;
    case GeneratorRoom::East: door = {room.X1 + 1, along}; break;
    default: door = {along, room.Y1 + 1}; break;
    }
    // With an entrance at row 10, a draw of row 13 on the same side returns the old one, while row
    // 14 makes a new one.
    for (const GridPoint& entrance : room.Entrances) {
        const bool sameLine = alongY ? entrance.x == door.x : entrance.y == door.y;
        const std::int32_t apart = alongY ? entrance.y - door.y : entrance.x - door.x;
        if (sameLine && std::abs(apart) <= kDoorReuseDistance)
            return entrance;
    }
    SetType(door.x, door.y, eCellType::Entrance);
    room.Entrances.push_back(door);
    return door;
}

// Both ends of each run are carved, so the runs meet at the corners. From (5, 3) to (12, 11),
// vertical with middle 7: column 12 rows 7 to 11, column 5 rows 3 to 7, then row 7 columns 5 to
// 12.
void IMapGenerator::CarveFromMiddle(GridPoint from, GridPoint to, std::int32_t middle, bool vertical)
{
    if (vertical) {
        CarveVertical(middle, to.y, to.x);
        CarveVertical(middle, from.y, from.x);
        CarveHorizontal(from.x, to.x, middle);
    } else {
        CarveHorizontal(middle, to.x, to.y);
        CarveHorizontal(middle, from.x, from.y);
        CarveVertical(from.y, to.y, middle);
    }
}

void IMapGenerator::CarveCorridor(GridPoint from, GridPoint to, bool vertical)
{
    // Ends already in line need no bend, so no draw is made and the vertical flag is ignored.
    if (from.x == to.x)
        return CarveVertical(from.y, to.y, from.x);
    if (from.y == to.y)
        return CarveHorizontal(from.x, to.x, from.y);
    const std::int32_t middle = vertical ? Random().NextIntRange(to.y, from.y) : Random().NextIntRange(to.x, from.x);
    CarveFromMiddle(from, to, middle, vertical);
}

void IMapGenerator::CarveCorridorVia(GridPoint from, GridPoint to, Area rectangle, bool vertical)
{
    if (from.x == to.x)
        return CarveVertical(from.y, to.y, from.x);
    if (from.y == to.y)
        return CarveHorizontal(from.x, to.x, from.y);
    // Going from row 30 up to row 5 past a rectangle of rows 10 to 20 bends at row 20; the
    // opposite trip bends at row 10. No draw is made.
    const std::int32_t middle = vertical ? (to.y < from.y ? rectangle.Y1 : rectangle.Y0)
                                         : (to.x < from.x ? rectangle.X1 : rectangle.X0);
    CarveFromMiddle(from, to, middle, vertical);
}

void IMapGenerator::FacingEntrances(GeneratorRoom& a, GeneratorRoom& b, bool vertical, GridPoint& from, GridPoint& to)
{
    if (!vertical) {
        const bool aFirst = a.X0 < b.X0;
        from = MakeDoor(aFirst ? GeneratorRoom::East : GeneratorRoom::West, a);
        to = MakeDoor(aFirst ? GeneratorRoom::West : GeneratorRoom::East, b);
        // The ends move off the doors because corridor runs include their end cells and would turn
        // Entrance into Corridor.
        from.x += aFirst ? 1 : -1;
        to.x += aFirst ? -1 : 1;
    } else {
        const bool aFirst = a.Y0 < b.Y0;
        from = MakeDoor(aFirst ? GeneratorRoom::South : GeneratorRoom::North, a);
        to = MakeDoor(aFirst ? GeneratorRoom::North : GeneratorRoom::South, b);
        from.y += aFirst ? 1 : -1;
        to.y += aFirst ? -1 : 1;
    }
}

void IMapGenerator::ConnectRooms(GeneratorRoom& a, GeneratorRoom& b, bool vertical)
{
    GridPoint from, to;
    FacingEntrances(a, b, vertical, from, to);
    CarveCorridor(from, to, vertical);
}

void IMapGenerator::ConnectRoomsVia(GeneratorRoom& a, GeneratorRoom& b, Area rectangle, bool vertical)
{
    GridPoint from, to;
    FacingEntrances(a, b, vertical, from, to);
    CarveCorridorVia(from, to, rectangle, vertical);
}
