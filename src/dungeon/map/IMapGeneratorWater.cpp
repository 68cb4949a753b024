// The water features of a Wall-filled floor: waterways running to the ring, and a lake.
#include "dungeon/map/IMapGenerator.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/ShuffleBytes.h"
#include "engine/random/IKavraRandomGenerator.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::uint8_t kAxisDirections[4] = {0, 2, 4, 6};
constexpr std::int32_t kStreamsWanted = 2;

// An accepted straight piece of a stream, remembered so that a failed stream can be painted back
// to the fill terrain.
struct Run {
    GridPoint from;
    std::uint8_t direction;
    std::int32_t length; // cells painted
};

} // namespace

// Lays straight runs end to end until one meets the HardWall ring. Each round either extends the
// stream or gives up, and since water already laid blocks the way, a stream cannot cross itself
// and the loop must end.
bool IMapGenerator::WalkStream(GridPoint start, std::uint8_t firstDirection)
{
    GridPoint head = start;
    std::vector<Run> runs;
    std::vector<std::uint8_t> candidates = {firstDirection};
    for (;;) {
        // One length per round, shared by all directions tried in it, so a blocked direction costs
        // no further draw.
        const std::int32_t length = Random().NextIntRange(2, 8);
        bool moved = false;
        bool reachedRing = false;
        for (const std::uint8_t direction : candidates) {
            const GridPoint d = kDirectionOffsets[direction];
            GridPoint end = head;
            std::int32_t steps = 0;
            bool rejected = false;
            // The run is probed in full before anything is painted, so a rejected direction leaves
            // no water behind. The head itself is not tested, which lets a second stream leave
            // from a start that is already Water.
            while (steps < length) {
                const CCell* cell = Cell(end.x + d.x, end.y + d.y);
                if (!cell || (cell->Type != eCellType::Wall && cell->Type != eCellType::HardWall)) {
                    rejected = true;
                    break;
                }
                end = {end.x + d.x, end.y + d.y};
                ++steps;
                if (cell->Type == eCellType::HardWall) {
                    reachedRing = true;
                    break;
                }
            }
            if (rejected || steps == 0) {
                reachedRing = false;
                continue;
            }
            // Paints from the head up to the cell before the end. With the head at column 30 and 3
            // steps to the right, columns 30 to 32 become Water and 33 is the new head, painted by
            // the next run. At the ring, the end is the HardWall cell and stays as it is.
            for (std::int32_t i = 0; i < steps; ++i)
                SetType(head.x + d.x * i, head.y + d.y * i, eCellType::Water);
            runs.push_back({head, direction, steps});
            head = end;
            // Safe to refill the list being looped over only because the loop is left by the break
            // below, before its iterator is used again.
            candidates.clear();
            for (const std::uint8_t axis : kAxisDirections)
                if (axis != (direction + 4) % 8)
                    candidates.push_back(axis);
            ShuffleBytes(candidates.data(), candidates.size(), Random());
            moved = true;
            break;
        }
        if (moved && reachedRing)
            return true;
        if (!moved) {
            // Out of directions: the stream is undone.
            for (const Run& run : runs) {
                const GridPoint d = kDirectionOffsets[run.direction];
                for (std::int32_t i = 0; i < run.length; ++i)
                    SetType(run.from.x + d.x * i, run.from.y + d.y * i, FillTerrain);
            }
            return false;
        }
    }
}

void IMapGenerator::CarveWaterway()
{
    // The braces fix the draw order, column before row. The bounds stay in order from a Width of
    // 51 and a Height of 31 upwards.
    const GridPoint start{Random().NextIntRange(25, Width - 26), Random().NextIntRange(15, Height - 16)};
    std::uint8_t directions[4] = {kAxisDirections[0], kAxisDirections[1], kAxisDirections[2], kAxisDirections[3]};
    ShuffleBytes(directions, 4, Random());
    std::int32_t succeeded = 0;
    // Both streams share the start but leave it in different directions. Each direction is tried
    // at most once, so fewer than two may succeed.
    for (const std::uint8_t direction : directions) {
        if (succeeded == kStreamsWanted)
            break;
        if (WalkStream(start, direction))
            ++succeeded;
    }
}

// The centre may lie next to the ring, in which case the lake is cut off there. The radius bounds
// stay in order once the larger map side is at least 12.
void IMapGenerator::CarveLake()
{
    const std::int32_t cx = Random().NextIntRange(1, Width - 2);
    const std::int32_t cy = Random().NextIntRange(1, Height - 2);
    const std::int32_t r = Random().NextIntRange(6, std::max(Width, Height) / 2);
    for (std::int32_t y = 1; y <= Height - 2; ++y) {
        for (std::int32_t x = 1; x <= Width - 2; ++x) {
            const std::int32_t dx = x - cx;
            const std::int32_t dy = y - cy;
            // The strict comparison leaves out the rim: with r = 6, an offset of (5, 3) gives 34 <
            // 36 and is Water, while (6, 0) gives 36 and is not.
            if (std::abs(dx) <= r && std::abs(dy) <= r && dx * dx + dy * dy < r * r)
                SetType(x, y, eCellType::Water);
        }
    }
}
