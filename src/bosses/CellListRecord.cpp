/*
 * Stores cells as plain grid indices, so that a list of pointers can be rebuilt against another
 * map object. Both directions use the map's width, which therefore has to be the same when reading
 * as when writing.
 */
#include "bosses/CellListRecord.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"

#include <algorithm>
#include <cstdint>

namespace CellListRecord {

void Write(Serializer& out, const CDungeonMap* map, const std::vector<CCell*>& cells)
{
    out.WriteDword(static_cast<std::uint32_t>(cells.size()));
    const std::int32_t width = map ? map->GetWidth() : 0;
    // Entries must not be null here, as each one is dereferenced.
    for (const CCell* cell : cells)
        out.WriteDword(static_cast<std::uint32_t>(cell->Y * width + cell->X));
}

void Read(Deserializer& in, CDungeonMap* map, std::vector<CCell*>& cells, std::size_t most)
{
    cells.clear();
    const std::int32_t count = in.ReadInt();
    if (count <= 0)
        return;
    const std::int32_t width = map ? map->GetWidth() : 0;
    // The product is taken in 64 bits so it cannot overflow. Without a map it is 0, so a positive
    // count fails below and the loop never touches the map.
    const std::int64_t grid = static_cast<std::int64_t>(width) * (map ? map->GetHeight() : 0);
    // A count no grid or stream could hold is damage: the reader fails, nothing is read.
    if (count > grid || static_cast<std::uint64_t>(count) * 4 > in.Remaining()) {
        in.MarkFailed();
        return;
    }
    cells.reserve(std::min(static_cast<std::size_t>(count), most));
    for (std::int32_t n = 0; n < count; ++n) {
        const std::int32_t index = in.ReadInt();
        if (index < 0 || index >= grid || cells.size() >= most)
            continue;
        // With a width of 20, index 47 becomes x = 7, y = 2.
        if (CCell* cell = map->GetCell(index % width, index / width))
            cells.push_back(cell);
    }
}

} // namespace CellListRecord
