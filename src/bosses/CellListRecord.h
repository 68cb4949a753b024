#pragma once
// A boss's list of floor cells in its save record: the count, then each cell's index in the
// floor's grid (y x width + x).

#include <cstddef>
#include <limits>
#include <vector>

class CCell;
class CDungeonMap;
class Deserializer;
class Serializer;

namespace CellListRecord {

void Write(Serializer& out, const CDungeonMap* map, const std::vector<CCell*>& cells);
/// Reads what Write wrote into `cells` (emptied first). A count no grid or stream could hold
/// fails the reader and nothing is read; indices outside the grid are dropped, and only the
/// first `most` cells are kept (every index is read all the same).
void Read(Deserializer& in, CDungeonMap* map, std::vector<CCell*>& cells,
          std::size_t most = std::numeric_limits<std::size_t>::max());

} // namespace CellListRecord
