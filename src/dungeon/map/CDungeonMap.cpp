/*
 * Builds, resumes and clears a dungeon floor's cell grid, and answers lookups of cells and rooms.
 * InitFloor settles the size first, makes the cells, then fills them from the host or from the
 * saved data, and last makes the overlays and the open list for route searches. The map owns its
 * cells; neighbours, parents and the open list are plain pointers into them, so these must be
 * dropped or rebuilt whenever the cells are. The path resets rely on a list of marked cells, used
 * while it is known to be complete.
 */
#include "dungeon/map/CDungeonMap.h"

#include "app/Deserializer.h"
#include "app/GameProgressData.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/DarknessOverlay.h"
#include "dungeon/map/EnemyPackRow.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/Minimap.h"
#include "dungeon/map/IMapGenerator.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/objects/IGameObj.h"

#include <algorithm>

namespace {

struct GridSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

/// The grid a saved floor map record was written from, told by its cells: they come row by
/// row, each naming its own place, so only whole rows in order count (what follows the cells
/// cannot pass for a whole row). Zero when the cells show no second row. Reads a copy, so `in`
/// stays where it is.
GridSize SavedGridSize(Deserializer in)
{
    // For a saved 3 x 2 grid, x has reached 3 when cell (0, 1) arrives, which sets the width to 3
    // and the height to 1. After (2, 1), x is 3 again and the next read fits neither test, so the
    // loop ends and the height becomes 2. A last row cut short is not counted.
    GridSize grid;
    CCell cell;
    std::int32_t x = 0, y = 0;
    for (;;) {
        cell.Load(in);
        if (in.Failed())
            break;
        const bool nextInRow = cell.X == x && cell.Y == y && (grid.width == 0 || x < grid.width);
        // The first row may end at any length above 0, as the width is still 0; later rows must
        // end exactly at that width.
        const bool nextRow = x > 0 && cell.X == 0 && cell.Y == y + 1 && (grid.width == 0 || x == grid.width);
        if (nextRow) {
            grid.width = x;
            grid.height = y + 1;
            x = 0;
            ++y;
        } else if (!nextInRow) {
            break;
        }
        ++x;
    }
    if (grid.width != 0 && x == grid.width)
        grid.height = y + 1; // the last row is whole
    return grid;
}

} // namespace

CDungeonMap::CDungeonMap(IFloorMapHost& host, Kavra::Random::IKavraRandomGenerator& random)
    : host_(host), random_(random)
{
}

CDungeonMap::~CDungeonMap() { Clear(); }

void CDungeonMap::SetSize(std::int32_t width, std::int32_t height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
}

bool CDungeonMap::InitFloor(bool resume)
{
    const FloorDesc* floor = description_ ? &description_->Floor : nullptr;
    MapKind = floor ? floor->MapType : 0;
    FloorKind = floor ? floor->FloorType : 0;
    Generator = 0;
    SetSize(floor ? floor->Width : 0, floor ? floor->Height : 0);
    dark_ = floor && floor->EnableDimness ? 1 : 0;

    bool readBack = true;
    if (resume) {
        // The saved map is the floor: where the description now gives another size (the
        // content changed under a kept save), the grid takes the saved one.
        Deserializer& saved = host_.SavedFloorData();
        // The size must be settled before CreateCellGrid, which reads it. If none can be told from
        // the save, the description's size stays.
        const GridSize grid = SavedGridSize(saved);
        if (grid.width > 0 && grid.height > 0)
            SetSize(grid.width, grid.height);
        CreateCellGrid();
        ResumeFloor(saved);
        readBack = !saved.Failed();
    } else {
        CreateCellGrid();
        if (MapKind == ProceduralMap)
            host_.GenerateFloor(*this);
        else if (MapKind == FixedMap)
            host_.BuildFixedFloor(*this);
        // Runs once the cell types are set. A resumed floor does not need it, because the flag
        // byte is part of each saved cell.
        MarkWaterAndFireEdges();
    }

    CreateOverlays();
    // One slot for each cell, so this has to follow the final grid size. The marked list starts as
    // not known, which makes the next ResetMarkedPathData sweep the whole grid.
    OpenList.Cells.assign(Cells.size(), nullptr);
    OpenList.Count = 0;
    OpenList.Marked.clear();
    OpenList.MarkedKnown = false;

    if (!resume) {
        SetAllCellsSeen(0);
    } else {
        UpdateMinimapLayout();
        // The saved lit flag wins over the dimness that the description asked for above.
        if (host_.FloorFlags() & kFloorFlagLit)
            dark_ = 0;
    }
    // False tells that the saved data ran out or was bad; the overlays and the open list have been
    // set up even then.
    return readBack;
}

void CDungeonMap::CreateOverlays()
{
    minimap_ = std::make_unique<Minimap>(*this);
    darkness_ = std::make_unique<DarknessOverlay>(*this);
}

void CDungeonMap::CreateCellGrid()
{
    Cells.clear();
    // The marked list points at the cells just destroyed, so it is emptied with them.
    OpenList.Marked.clear();
    OpenList.MarkedKnown = false;
    Cells.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (std::int32_t i = 0; i < width_ * height_; ++i)
        Cells.push_back(std::make_unique<CCell>());
    // A second pass, because GetCell gives null for a cell not made yet: linked during the first
    // pass, cells would lack their later neighbours. Beyond the border the link stays null. With a
    // width of 5, cell (1, 1) has index 6.
    for (std::int32_t y = 0; y < height_; ++y) {
        for (std::int32_t x = 0; x < width_; ++x) {
            CCell& cell = *Cells[static_cast<std::size_t>(x + y * width_)];
            cell.X = x;
            cell.Y = y;
            cell.TileIndex = static_cast<std::int16_t>(x + y * width_);
            cell.Occupants.fill(nullptr);
            cell.Event.reset();
            for (std::size_t d = 0; d < kDirectionCount; ++d)
                cell.Neighbours[d] = GetCell(x + kDirectionOffsets[d].x, y + kDirectionOffsets[d].y);
        }
    }
}

void CDungeonMap::MarkWaterAndFireEdges()
{
    for (const auto& cell : Cells) {
        if (cell->Type != eCellType::Water && cell->Type != eCellType::Fire)
            continue;
        const std::uint8_t bit = cell->Type == eCellType::Water ? CCell::kNextToWater : CCell::kNextToFire;
        for (CCell* neighbour : cell->Neighbours) {
            // Walls are marked as well as floor, and water beside fire gets the water bit while
            // that fire gets the fire bit. A floor cell near both carries both bits, and
            // GetTerrainClass then reports water, which it tests first.
            if (neighbour && neighbour->Type != cell->Type)
                neighbour->Flags |= bit;
        }
    }
}

void CDungeonMap::ResumeFloor(Deserializer& in)
{
    Load(in);
    // The floor flags are asked for after Load. The enemy pack row goes into the description's own
    // enemy list, so without a description there is nothing to extend.
    if (!(host_.FloorFlags() & kFloorFlagEnemyPack) || !description_)
        return;
    auto& enemies = description_->Floor.Enemies;
    enemies.push_back(EnemyPackRow(enemies, host_.FloorIndex()));
}

// The size and the description are kept, so a later GetCell can pass the inside test; its check
// against the number of cells then gives null.
void CDungeonMap::Clear()
{
    OpenList.Cells.clear();
    OpenList.Cells.shrink_to_fit();
    OpenList.Count = 0;
    OpenList.Marked.clear();
    OpenList.MarkedKnown = false;
    Rooms.clear();
    Layers.clear();
    minimap_.reset();
    darkness_.reset();
    Cells.clear();
    ShopRoom = -1;
    LastSpawnTurn = 0;
}

// True when a has the higher total, the reverse of the usual less-than, so a standard heap ordered
// by it has the cheapest cell on top. Costs 3 + 4 against 2 + 6 give false.
bool CDungeonMap::ComparePathCost(const CCell* a, const CCell* b)
{
    return a->PathCost + a->PathEstimate > b->PathCost + b->PathEstimate;
}

CCell* CDungeonMap::GetCell(std::int32_t x, std::int32_t y) const
{
    if (!IsInside(x, y))
        return nullptr;
    const std::size_t index = static_cast<std::size_t>(x + y * width_);
    return index < Cells.size() ? Cells[index].get() : nullptr;
}

std::int32_t CDungeonMap::GetRoomIndexAt(std::int32_t x, std::int32_t y) const
{
    const CCell* cell = GetCell(x, y);
    return cell ? cell->Room : -1;
}

CRoom* CDungeonMap::GetRoom(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= Rooms.size())
        return nullptr;
    return Rooms[static_cast<std::size_t>(index)].get();
}

namespace {

// Clears the two path marks and keeps the actor reservation in the same byte: 0x13 becomes 0x10.
void ClearPathData(CCell& cell)
{
    cell.Search &= static_cast<std::uint8_t>(~CCell::kPathMarks);
    cell.PathCost = 0;
    cell.PathEstimate = 0;
    cell.PathParent = nullptr;
}

} // namespace

void CDungeonMap::ResetPathData()
{
    for (const auto& cell : Cells)
        ClearPathData(*cell);
    OpenList.Marked.clear();
    // After a full sweep no cell is marked, so the empty list is complete and the next reset may
    // trust it.
    OpenList.MarkedKnown = true;
}

void CDungeonMap::ResetMarkedPathData()
{
    // A search on a large floor touches few of its cells: clearing only those keeps a crowd's
    // searches from sweeping the whole grid each time.
    if (!OpenList.MarkedKnown) {
        ResetPathData();
        return;
    }
    for (CCell* cell : OpenList.Marked)
        ClearPathData(*cell);
    OpenList.Marked.clear();
}

void CDungeonMap::ClearActorBlockFlags()
{
    // The counterpart of ClearPathData: 0x13 becomes 0x03, so path marks and costs survive and the
    // marked list stays right.
    for (const auto& cell : Cells)
        cell->Search &= static_cast<std::uint8_t>(~CCell::kActorReserved);
}
