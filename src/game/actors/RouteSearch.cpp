#include "game/actors/RouteSearch.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapPassage.h"
#include "game/objects/IGameObj.h"

#include <array>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

constexpr std::uint8_t kClosed = 0x01;
constexpr std::uint8_t kOpen = 0x02;

float Manhattan(const CCell* a, const CCell* b)
{
    return static_cast<float>(std::abs(a->X - b->X) + std::abs(a->Y - b->Y));
}

float Total(const CCell* cell) { return cell->PathCost + cell->PathEstimate; }

// The open list (the map keeps its count): each entry's total and the index of its cell in the
// map's grid, and each open cell's place in the list. The heap compares totals side by side and
// moves entries without reading the cells they name. An open cell's total changes only where Find lowers its cost, which writes it here
// as well, so every comparison sees what the cells hold. Game thread only, like the map's own
// scratch; a plain object (no guard on each use) that each search sizes for its map.
struct OpenKey {
    float total;
    std::uint32_t index; ///< the cell's place in the map's grid
};

struct RouteHeapScratch {
    std::vector<OpenKey> keys;
    std::vector<std::uint32_t> places;
};

RouteHeapScratch routeHeapScratch;

std::uint32_t GridIndex(const CCell* cell, std::size_t width)
{
    return static_cast<std::uint32_t>(static_cast<std::size_t>(cell->Y) * width + static_cast<std::size_t>(cell->X));
}

// Writes the open list's entry at `at`, its cell's place following it.
inline void PlaceEntry(OpenKey* keys, std::uint32_t* places, OpenKey entry, std::size_t at)
{
    keys[at] = entry;
    places[entry.index] = static_cast<std::uint32_t>(at);
}

} // namespace

[[gnu::always_inline]] inline void RouteSearch::ReadNeighbourEntries(const CCell* from, std::array<std::uint32_t, 8>& entries) const
{
    for (std::size_t d = 0; d < entries.size(); ++d) {
        const CCell* cell = from->Neighbours[d];
        entries[d] = cell ? static_cast<std::uint32_t>(owner_->passability[static_cast<std::size_t>(cell->GetTerrainClass())]) : 0u;
    }
}

[[gnu::always_inline]] inline std::int32_t RouteSearch::OwnerStepEntry(const std::array<std::uint32_t, 8>& entries, std::size_t direction)
{
    // What CanStepDiagonal answers with the occupancy rules lifted: the walker must stand on
    // the cell and, stepping diagonally, cut past both corner cells, which are the orthogonal
    // neighbours on either side (a missing one has no entry and cannot be cut past).
    const std::uint32_t entry = entries[direction];
    if (!(entry & IGameObj::kStandBits))
        return -1;
    if (direction % 2 == 1 && (!(entries[(direction + 7) % 8] & IGameObj::kCornerBit) ||
                               !(entries[(direction + 1) % 8] & IGameObj::kCornerBit)))
        return -1;
    return static_cast<std::int32_t>(entry & IGameObj::kStandBits);
}

[[gnu::always_inline]] inline float RouteSearch::AddExtraCost(float cost, const CCell* to, const CCell* goal, const CCell* avoid) const
{
    const IGameObj* standing = to->Occupant(kGameObjActor);
    if (standing && standing != owner_ && to != goal)
        cost += kOccupiedCost;
    if (to == avoid)
        cost += kAvoidedCost;
    if (to->Search & CCell::kActorReserved)
        cost += kReservedCost;
    return cost;
}

[[gnu::always_inline]] inline void RouteSearch::Push(CCell* cell)
{
    auto& heap = map_->OpenList;
    OpenKey* keys = routeHeapScratch.keys.data();
    std::uint32_t* places = routeHeapScratch.places.data();
    // Every cell the search writes passes through here: the marked list names them all.
    heap.Marked.push_back(cell);
    const OpenKey entry{Total(cell), GridIndex(cell, width_)};
    // The parent moves down only while it is strictly dearer than the new cell (each parent
    // moved down where a swap would have put it; the cell is written once, where it stops).
    std::size_t i = ++heap.Count;
    while (i > 1 && keys[i / 2].total > entry.total) {
        PlaceEntry(keys, places, keys[i / 2], i);
        i /= 2;
    }
    PlaceEntry(keys, places, entry, i);
}

[[gnu::always_inline]] inline void RouteSearch::Lowered(const CCell* cell)
{
    routeHeapScratch.keys[routeHeapScratch.places[GridIndex(cell, width_)]].total = Total(cell);
}

[[gnu::always_inline]] inline CCell* RouteSearch::Pop()
{
    auto& heap = map_->OpenList;
    OpenKey* keys = routeHeapScratch.keys.data();
    std::uint32_t* places = routeHeapScratch.places.data();
    CCell* top = map_->Cells[keys[1].index].get();
    const std::size_t last = heap.Count--;
    if (heap.Count == 0)
        return top;
    // The last entry sinks from the top past every child strictly cheaper than it. The slot it
    // leaves holds an endless total, so a lone left child is chosen without asking whether its
    // right sibling is there (the dearer of the two is never taken, and a tie takes the left).
    const OpenKey sinking = keys[last];
    keys[last].total = std::numeric_limits<float>::infinity();
    const std::size_t count = heap.Count;
    std::size_t i = 1;
    for (;;) {
        std::size_t child = i * 2;
        if (child > count)
            break;
        // Both children's children lie side by side, one line: fetched while this level compares.
        __builtin_prefetch(&keys[child * 2]);
        child += keys[child].total > keys[child + 1].total ? 1 : 0;
        if (!(sinking.total > keys[child].total))
            break;
        PlaceEntry(keys, places, keys[child], i);
        i = child;
    }
    PlaceEntry(keys, places, sinking, i);
    return top;
}

bool RouteSearch::Find(CCell* start, CCell* goal, const CCell* avoid)
{
    if (!map_ || !start || !goal)
        return false;
    map_->ResetMarkedPathData();
    width_ = static_cast<std::size_t>(map_->GetWidth());
    auto& heap = map_->OpenList;
    // The heap is 1-based and holds each cell at most once; it is sized once per floor.
    // One slot more than the cells: the emptied slot past the last entry.
    if (routeHeapScratch.keys.size() < map_->Cells.size() + 2) {
        routeHeapScratch.keys.resize(map_->Cells.size() + 2);
        routeHeapScratch.places.resize(map_->Cells.size());
    }
    heap.Count = 0;
    if (start == goal)
        return false;
    // A goal the walker cannot stand on is never reached: no search over everything it can
    // reach (a water-bound kind after a target on land searched its whole lake every step).
    if (owner_ && !(owner_->passability[static_cast<std::size_t>(goal->GetTerrainClass())] & IGameObj::kStandBits))
        return false;

    start->PathEstimate = Manhattan(start, goal);
    start->Search |= kOpen;
    Push(start);
    while (heap.Count > 0) {
        CCell* t = Pop();
        ++heap.Taken;
        t->Search = static_cast<std::uint8_t>((t->Search & ~kOpen) | kClosed);
        if (t == goal) {
            BuildPath(goal, start);
            return true;
        }
        // The walker's passability entry of each neighbour, read once: the diagonal steps'
        // corner cells are the orthogonal neighbours.
        std::array<std::uint32_t, 8> entries{};
        if (owner_)
            ReadNeighbourEntries(t, entries);
        // No step costs less than 1: a neighbour already reached that cheaply is passed over
        // before its step is costed (the comparison below would skip it all the same).
        const float cheapest = t->PathCost + 1.0f;
        for (std::size_t d = 0; d < t->Neighbours.size(); ++d) {
            CCell* u = t->Neighbours[d];
            if (!u || ((u->Search & (kOpen | kClosed)) && u->PathCost <= cheapest))
                continue;
            // Another actor in the way does not close the route; it only makes it dearer.
            float step = 1.0f;
            if (owner_) {
                const std::int32_t entry = OwnerStepEntry(entries, d);
                if (entry < 0)
                    continue;
                step = static_cast<float>(entry);
            } else if (!CanPassDiagonal(u, t)) {
                continue;
            }
            step = AddExtraCost(step, u, goal, avoid);
            const float cost = t->PathCost + step;
            const bool open = u->Search & kOpen;
            const bool closed = u->Search & kClosed;
            if ((open || closed) && u->PathCost <= cost)
                continue;
            u->Search &= static_cast<std::uint8_t>(~kClosed);
            u->PathCost = cost;
            if (open) {
                // Kept as the search has always done it: the heap is not re-sifted, so an
                // improved open cell may come out later than its new cost says.
                Lowered(u);
                u->PathParent = t;
                continue;
            }
            u->PathEstimate = Manhattan(u, goal);
            u->PathParent = t;
            u->Search |= kOpen;
            Push(u);
        }
    }
    return false;
}

void RouteSearch::BuildPath(const CCell* goal, const CCell* start)
{
    path_.clear();
    for (const CCell* cell = goal; cell && cell != start; cell = cell->PathParent)
        path_.push_back({cell->X, cell->Y});
}
