// A fixed floor: cell types, rooms and tile layers read from the floor description's texts.
#include "dungeon/map/CDungeonMap.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CLayer.h"
#include "dungeon/FixedLayoutEntries.h"

#include <algorithm>

namespace {

// Builds a floor whose layout is given instead of generated. Text entry number i describes
// Cells[i], counted row by row, so the grid must have its size before the texts are read. Cell
// types are set first because the room pass looks for Entrance cells, and doors come last because
// they are worked out from the entrances each room has collected. The description's layers are
// then decoded one by one into Layers.
constexpr std::int32_t kPaletteWidth = 4; // the cell palette is four entries wide
constexpr std::int32_t kLastCellType = static_cast<std::int32_t>(eCellType::Door);

} // namespace

bool CDungeonMap::BuildFixedFloor()
{
    if (!description_)
        return false;
    const FloorDesc& floor = description_->Floor;
    LoadFixedCells(floor.LevelElements);
    LoadFixedRooms();
    // Marking doors changes cell types, so it waits until every room has finished looking for
    // Entrance cells.
    MarkDoors();
    for (const LayerDesc& desc : floor.Layers) {
        auto layer = std::make_unique<CLayer>(*this);
        layer->LoadBase64Tiles(desc.Base64Tiles, desc);
        Layers.push_back(std::move(layer));
    }
    return true;
}

void CDungeonMap::LoadFixedCells(std::string_view text)
{
    const FixedLayoutEntries entries(text);
    for (std::size_t i = 0; i < Cells.size(); ++i) {
        CCell& cell = *Cells[i];
        const FixedLayoutEntries::Entry entry = entries.At(i);
        // The palette is numbered row by row: column 3 of row 1 gives 3 + 4 * 1 = 7.
        const std::int32_t type = entry.column + kPaletteWidth * entry.row;
        // A palette place outside the ten cell types is solid rock, like an empty entry.
        const bool known = entry.used && entry.column >= 0 && entry.row >= 0 && type >= 0 && type <= kLastCellType;
        cell.Type = known ? static_cast<eCellType>(type) : eCellType::HardWall;
        // Room 0 fits the single room made when there are no room texts; a room text that marks
        // this cell replaces the index later.
        if (cell.Type == eCellType::Floor)
            cell.Room = 0;
    }
}

void CDungeonMap::LoadFixedRooms()
{
    const std::vector<std::string>& texts = description_->Floor.RoomTypes;
    // Without room texts one room reaches to the last column and row, and it gets no entrances and
    // so no doors.
    if (texts.empty()) {
        auto room = std::make_unique<CRoom>();
        room->X1 = static_cast<std::int16_t>(width_ - 1);
        room->Y1 = static_cast<std::int16_t>(height_ - 1);
        Rooms.push_back(std::move(room));
        return;
    }
    // Each text is a mask over the grid. A cell marked by two texts keeps the later index, though
    // it counts towards both boxes.
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const FixedLayoutEntries entries(texts[index]);
        // The box starts inside out, so the first marked cell sets all four sides. A text that
        // marks nothing leaves x0 > x1, which skips the entrance search; its room is still added
        // so that later texts keep their index.
        std::int32_t x0 = width_, y0 = height_, x1 = -1, y1 = -1;
        for (std::size_t i = 0; i < Cells.size(); ++i) {
            if (!entries.At(i).used)
                continue;
            const auto x = static_cast<std::int32_t>(i % static_cast<std::size_t>(width_));
            const auto y = static_cast<std::int32_t>(i / static_cast<std::size_t>(width_));
            Cells[i]->Room = static_cast<std::int32_t>(index);
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        auto room = std::make_unique<CRoom>();
        room->X0 = static_cast<std::int16_t>(x0);
        room->Y0 = static_cast<std::int16_t>(y0);
        room->X1 = static_cast<std::int16_t>(x1);
        room->Y1 = static_cast<std::int16_t>(y1);
        // Entrances: the Entrance cells of the ring around the box, row by row.
        if (x0 <= x1) {
            // A box of columns 2 to 4 and rows 3 to 5 is scanned over columns 1 to 5 and rows 2 to
            // 6, and only the outer ring is looked up.
            for (std::int32_t y = y0 - 1; y <= y1 + 1; ++y)
                for (std::int32_t x = x0 - 1; x <= x1 + 1; ++x) {
                    const bool ring = x == x0 - 1 || x == x1 + 1 || y == y0 - 1 || y == y1 + 1;
                    const CCell* cell = ring ? GetCell(x, y) : nullptr;
                    if (cell && cell->Type == eCellType::Entrance)
                        room->Entrances.push_back({x, y});
                }
        }
        Rooms.push_back(std::move(room));
    }
}
