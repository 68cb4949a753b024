#pragma once
// A cell of the floor grid: column x, row y (negative while off the map).

#include <cstdint>

struct GridPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};
