#pragma once
// One floor generator, and the carving operations every generator shares: rooms placed in
// areas, sides grown, entrances, corridors, the maze fill and the water features. Every draw
// goes through the map's generator, in the order the operations make them. Writes outside
// the grid or onto its HardWall ring are dropped, so no size of map carves out of it.

#include "dungeon/map/GeneratorRoom.h"
#include "dungeon/map/MapTypes.h"

#include <cstdint>
#include <deque>
#include <vector>

class CDungeonMap;
class CCell;

namespace Kavra::Random {
class IKavraRandomGenerator;
}

class IMapGenerator {
public:
    enum Feature : std::uint8_t { WantsMonsterHouse = 0x01, WantsShop = 0x02, WantsTreasure = 0x04, WaterAllowed = 0x08 };
    struct Size {
        std::int32_t Width = 0, Height = 0;
    };
    struct Area {
        std::int32_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    };

    virtual ~IMapGenerator() = default;
    /// Forgets the rooms and the map; fill terrain Wall, no features, no sizes.
    virtual void Reset();
    /// Carves the floor's rooms and corridors; false when it cannot.
    virtual bool Generate() = 0;

    /// Takes the map's cells and size and the fill terrain, changing nothing.
    void Attach(CDungeonMap& map, eCellType fill);
    /// Takes the map, fills its interior with the terrain, adds the water features a Wall fill
    /// allows, then generates; the result of Generate.
    bool FillAndGenerate(CDungeonMap& map, eCellType fill, bool waterAllowed);

    /// Appends a rectangular room of Floor cells with those bounds; returns it.
    GeneratorRoom& AddRoom(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    /// A room of random size and place inside the area, kept m cells off its edges; with grow,
    /// each side that keeps a gap to the margin grows once.
    GeneratorRoom& PlaceRoomInArea(Size minimum, Area area, Size maximum, bool grow, std::int32_t margin);
    /// Moves one side out by a column or row partly of Floor; sides shorter than 4 never grow.
    void GrowRoomSide(GeneratorRoom& room, std::int32_t side);
    /// Every cell from the smaller to the larger coordinate becomes Corridor.
    void CarveVertical(std::int32_t ya, std::int32_t yb, std::int32_t x);
    void CarveHorizontal(std::int32_t xa, std::int32_t xb, std::int32_t y);
    /// An entrance just outside the side; an entrance on the same line within 3 cells is reused.
    GridPoint MakeDoor(std::int32_t side, GeneratorRoom& room);
    /// A corridor of up to three straight runs, bending on a random middle line.
    void CarveCorridor(GridPoint from, GridPoint to, bool vertical);
    /// The same, bending on the rectangle's edge.
    void CarveCorridorVia(GridPoint from, GridPoint to, Area rectangle, bool vertical);
    /// Entrances on the facing sides of two rooms, joined by a corridor.
    void ConnectRooms(GeneratorRoom& a, GeneratorRoom& b, bool vertical);
    void ConnectRoomsVia(GeneratorRoom& a, GeneratorRoom& b, Area rectangle, bool vertical);
    /// Fills a room of even width and height of 4 or more, of kind 0, with a maze; false (nothing
    /// changed) for any other room.
    bool MakeMaze(GeneratorRoom& room);
    /// Up to two streams of Water from a point near the middle, each reaching the HardWall ring.
    void CarveWaterway();
    /// A round lake of Water inside the ring.
    void CarveLake();

    std::deque<GeneratorRoom> Rooms; ///< a room's place in this list is its room index
    std::int32_t Width = 0, Height = 0;
    eCellType FillTerrain = eCellType::Wall;
    std::uint8_t Features = 0;
    Size MonsterHouseSize, ShopSize, TreasureSize;

protected:
    /// The cell at (x, y), or null outside the grid (or with no map).
    CCell* Cell(std::int32_t x, std::int32_t y) const;
    /// The cell at (x, y) when it lies inside the ring, else null: the only cells carving writes.
    CCell* CarvableCell(std::int32_t x, std::int32_t y) const;
    /// Sets the type of the cell when it lies inside the ring.
    void SetType(std::int32_t x, std::int32_t y, eCellType type);
    std::int32_t RoomIndex(const GeneratorRoom& room) const;
    Kavra::Random::IKavraRandomGenerator& Random() const;

    // ---- Shared by the generators ----
    /// PlaceRoomInArea when the area leaves the room at least one cell each way inside its
    /// margins; null (nothing drawn, nothing carved) otherwise.
    GeneratorRoom* PlaceRoomIfFits(Size minimum, Area area, Size maximum, bool grow, std::int32_t margin);
    /// The meeting point of an area without room, drawn well inside it.
    GridPoint Crossroad(const Area& area);
    /// One room of kind 0 with even width and height above 3, chosen by Next, becomes a maze;
    /// nothing (and no draw) when there is none. Rooms before first are left out.
    void MazeRoll(std::size_t first = 0);
    /// Splits the area (0, 0, Width, Height) until it holds target areas: each time the area
    /// whose larger side is the largest and exceeds limit is cut across its larger side at a
    /// row or column at least edge cells from its ends and within 10 of its middle. Stops early
    /// when no side exceeds the limit.
    std::vector<Area> SplitAreas(std::size_t target, std::int32_t limit, std::int32_t edge);
    /// Which room numbers (of count) become the monster house and the shop, -1 for none: the
    /// house is Next mod count; the shop Next mod count, or with both wanted Next mod
    /// (count - 1) moved past the house.
    struct SpecialIndices {
        std::int32_t monsterHouse = -1, shop = -1;
    };
    SpecialIndices DrawSpecialIndices(std::int32_t count);
    /// An entrance on the room's side, moved one step out of the room.
    GridPoint StepOutDoor(std::int32_t side, GeneratorRoom& room);

    CDungeonMap* map_ = nullptr;

private:
    /// Entrances on the facing sides of two rooms (A's first), each end moved one cell out.
    void FacingEntrances(GeneratorRoom& a, GeneratorRoom& b, bool vertical, GridPoint& from, GridPoint& to);
    void CarveFromMiddle(GridPoint from, GridPoint to, std::int32_t middle, bool vertical);
    bool WalkStream(GridPoint start, std::uint8_t firstDirection);
};
