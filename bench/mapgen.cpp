// Floor generation: milliseconds per floor for each generator at 60 x 36 and 120 x 72 (the
// whole driver: ring, fill, water, carving, rooms, doors and the autotiled layer), and the
// ratio of time per cell between the two sizes, near 1 while generation stays linear.
#include "support/BenchReport.h"
#include "support/RecordingMapHost.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/KaXorshiftRandomGenerator.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 201;
constexpr const char* kNames[CDungeonMap::kGeneratorCount] = {
    "Racanhack", "NonePartition", "DualPartition", "QuadPartition", "TwelvePartition", "NPartition",
    "FourRooms", "SpiralWay",     "LinkedSpiralWay", "QuadrangleMap", "WarpMap"};

// <chrono> does not build with the Shift-JIS execution character set, so the monotonic
// clock is read directly.
double NowMicroseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The median time of one floor of that generator and size, each round on its own seed.
double MedianFloorMilliseconds(std::int32_t generator, std::int32_t width, std::int32_t height)
{
    DungeonDescription description;
    description.Floor.Width = width;
    description.Floor.Height = height;
    description.Floor.WallType = 4; // Wall, so the water features run too
    description.Floor.Generators = {{static_cast<std::int16_t>(generator), 1}};
    description.Floor.Layers = {LayerDesc{}};
    description.Dungeon.MonsterHouseRate = 50;
    description.Dungeon.ShopRate = 50;
    description.Dungeon.TreasureRate = 50;

    RecordingMapHost host;
    Kavra::Random::KaXorshiftRandomGenerator random;
    CDungeonMap map(host, random);
    map.BuildGeneratorTable(&description);
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        random.Seed(static_cast<std::uint32_t>(round + 1));
        map.Clear();
        map.SetSize(width, height);
        const double start = NowMicroseconds();
        map.CreateCellGrid();
        map.GenerateFloor();
        times.push_back(NowMicroseconds() - start);
    }
    std::nth_element(times.begin(), times.begin() + kRounds / 2, times.end());
    return times[kRounds / 2] / 1000.0;
}

} // namespace

int main()
{
    constexpr double kSmallCells = 60.0 * 36.0, kLargeCells = 120.0 * 72.0;
    double smallTotal = 0, largeTotal = 0;
    for (std::int32_t generator = 0; generator < static_cast<std::int32_t>(CDungeonMap::kGeneratorCount); ++generator) {
        const std::string name = std::string("mapgen ") + kNames[generator];
        const double small = MedianFloorMilliseconds(generator, 60, 36);
        const double large = MedianFloorMilliseconds(generator, 120, 72);
        bench::Report(name + " 60x36", small, "ms/floor");
        bench::Report(name + " 120x72", large, "ms/floor");
        bench::ReportRatio(name + " time per cell 120x72 vs 60x36", (large / kLargeCells) / (small / kSmallCells));
        smallTotal += small;
        largeTotal += large;
    }
    bench::ReportRatio("mapgen all generators time per cell 120x72 vs 60x36",
                       (largeTotal / kLargeCells) / (smallTotal / kSmallCells));
    return 0;
}
