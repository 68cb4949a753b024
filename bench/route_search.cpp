// Route search on the largest floors (127 x 127): microseconds per search corner to corner
// and between random cells, on an open floor and on a maze over the whole map, and the ratio
// of its time to a binary-heap search with the same step costs and rules. The
// route search runs on the map's own heap and scratch fields; the comparison allocates its
// queue and tables per search.
#include "support/BenchReport.h"
#include "support/RecordingMapHost.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapPassage.h"
#include "engine/random/KaXorshiftRandomGenerator.h"
#include "game/actors/RouteSearch.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t kSize = 127; // signed-byte coordinates: the largest floor
constexpr int kPairs = 64;
constexpr int kRounds = 15;

// <chrono> does not build with the Shift-JIS execution character set.
double NowMicroseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void FillOpen(CDungeonMap& map)
{
    for (const auto& cell : map.Cells) {
        const bool edge = cell->X == 0 || cell->Y == 0 || cell->X == kSize - 1 || cell->Y == kSize - 1;
        cell->Type = edge ? eCellType::HardWall : eCellType::Floor;
    }
}

// A perfect maze over the whole map: rooms on odd cells, passages carved by a depth-first walk.
void FillMaze(CDungeonMap& map, Kavra::Random::IKavraRandomGenerator& random)
{
    for (const auto& cell : map.Cells)
        cell->Type = eCellType::Wall;
    std::vector<GridPoint> stack{{1, 1}};
    map.GetCell(1, 1)->Type = eCellType::Floor;
    constexpr GridPoint kSteps[4] = {{0, -2}, {2, 0}, {0, 2}, {-2, 0}};
    while (!stack.empty()) {
        const GridPoint at = stack.back();
        GridPoint open[4];
        int count = 0;
        for (const GridPoint& step : kSteps) {
            const GridPoint next{at.x + step.x, at.y + step.y};
            if (next.x > 0 && next.y > 0 && next.x < kSize - 1 && next.y < kSize - 1 &&
                map.GetCell(next.x, next.y)->Type != eCellType::Floor)
                open[count++] = next;
        }
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        const GridPoint next = open[random.Next() % static_cast<std::uint32_t>(count)];
        map.GetCell((at.x + next.x) / 2, (at.y + next.y) / 2)->Type = eCellType::Floor;
        map.GetCell(next.x, next.y)->Type = eCellType::Floor;
        stack.push_back(next);
    }
}

// The comparison: a search over a binary heap of (total, cell) pairs with lazy
// deletion, the same neighbour rule and the same step cost (the walker's passability value
// for the cell's class).
class BinaryHeapRoutes {
public:
    BinaryHeapRoutes(const CDungeonMap& map, const IGameObj& walker) : map_(map), walker_(walker) {}

    std::size_t Find(const CCell* start, const CCell* goal) const
    {
        const std::size_t n = map_.Cells.size();
        std::vector<float> cost(n, -1.0f);
        std::vector<const CCell*> parent(n, nullptr);
        std::vector<bool> closed(n, false);
        using Entry = std::pair<float, const CCell*>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        cost[Index(start)] = 0;
        open.push({Estimate(start, goal), start});
        while (!open.empty()) {
            const CCell* t = open.top().second;
            open.pop();
            if (closed[Index(t)])
                continue;
            closed[Index(t)] = true;
            if (t == goal)
                return PathLength(parent, goal, start);
            for (const CCell* u : t->Neighbours) {
                if (!u || closed[Index(u)] || !CanStepDiagonal(&walker_, map_, u, t, true))
                    continue;
                const float step = static_cast<float>(
                    static_cast<std::uint32_t>(walker_.passability[static_cast<std::size_t>(u->GetTerrainClass())]) &
                    IGameObj::kStandBits);
                const float next = cost[Index(t)] + step;
                if (cost[Index(u)] >= 0 && cost[Index(u)] <= next)
                    continue;
                cost[Index(u)] = next;
                parent[Index(u)] = t;
                open.push({next + Estimate(u, goal), u});
            }
        }
        return 0;
    }

private:
    std::size_t Index(const CCell* cell) const { return static_cast<std::size_t>(cell->X + cell->Y * kSize); }
    static float Estimate(const CCell* a, const CCell* b)
    {
        return static_cast<float>(std::abs(a->X - b->X) + std::abs(a->Y - b->Y));
    }
    static std::size_t PathLength(const std::vector<const CCell*>& parent, const CCell* goal, const CCell* start)
    {
        std::size_t length = 0;
        for (const CCell* cell = goal; cell && cell != start; cell = parent[static_cast<std::size_t>(cell->X + cell->Y * kSize)])
            ++length;
        return length;
    }

    const CDungeonMap& map_;
    const IGameObj& walker_;
};

struct Pair {
    CCell* from;
    CCell* to;
};

std::vector<Pair> Pairs(const CDungeonMap& map, Kavra::Random::IKavraRandomGenerator& random)
{
    std::vector<CCell*> floor;
    for (const auto& cell : map.Cells)
        if (cell->Type == eCellType::Floor)
            floor.push_back(cell.get());
    std::vector<Pair> pairs{{map.GetCell(1, 1), map.GetCell(kSize - 2, kSize - 2)}};
    while (pairs.size() < static_cast<std::size_t>(kPairs))
        pairs.push_back({floor[random.Next() % floor.size()], floor[random.Next() % floor.size()]});
    return pairs;
}

template <class Search>
double MedianMicroseconds(const std::vector<Pair>& pairs, Search search)
{
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        const double start = NowMicroseconds();
        for (const Pair& pair : pairs)
            search(pair);
        times.push_back((NowMicroseconds() - start) / static_cast<double>(pairs.size()));
    }
    std::nth_element(times.begin(), times.begin() + kRounds / 2, times.end());
    return times[kRounds / 2];
}

void Measure(const std::string& name, CDungeonMap& map, const IGameObj& walker,
             Kavra::Random::IKavraRandomGenerator& random)
{
    const std::vector<Pair> pairs = Pairs(map, random);
    RouteSearch route(&map, &walker);
    const BinaryHeapRoutes heap(map, walker);
    std::size_t found = 0, comparedFound = 0;
    for (const Pair& pair : pairs) {
        found += route.Find(pair.from, pair.to, nullptr) ? 1 : 0;
        comparedFound += pair.from == pair.to || heap.Find(pair.from, pair.to) > 0 ? 1 : 0;
    }
    if (found + 1 < comparedFound) // the same start and goal is no route for the game's search
        std::printf("route search %s: %zu routes found, %zu by the comparison\n", name.c_str(), found, comparedFound);
    const double routeUs = MedianMicroseconds(pairs, [&](const Pair& p) { route.Find(p.from, p.to, nullptr); });
    const double heapUs = MedianMicroseconds(pairs, [&](const Pair& p) { heap.Find(p.from, p.to); });
    bench::Report("route search " + name, routeUs, "us/search");
    bench::Report("route search " + name + " binary heap", heapUs, "us/search");
    bench::ReportRatio("route search " + name + " vs binary heap", routeUs / heapUs);
}

} // namespace

int main()
{
    RecordingMapHost host;
    Kavra::Random::KaXorshiftRandomGenerator random;
    random.Seed(127);
    CDungeonMap map(host, random);
    map.SetSize(kSize, kSize);
    map.CreateCellGrid();
    const IGameObj& walker = host.MakeActor(3, "walker");

    FillOpen(map);
    Measure("open 127x127", map, walker, random);
    FillMaze(map, random);
    Measure("maze 127x127", map, walker, random);
    return 0;
}
