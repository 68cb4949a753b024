#pragma once
// A room as a floor generator carves it: inclusive bounds, its entrances, where entrances may
// go on each side, its future kind and whether it is still a plain rectangle.

#include "game/objects/GridPoint.h"

#include <array>
#include <cstdint>
#include <vector>

struct GeneratorRoom {
    enum Side : std::int32_t { West = 0, North = 1, East = 2, South = 3 };
    struct Range {
        std::int32_t First = 0, Last = 0;
    };

    std::int32_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    std::vector<GridPoint> Entrances;
    /// Per side: west and east hold a y range, north and south an x range.
    std::array<Range, 4> Sides{};
    std::int16_t Kind = 0; ///< the future eRoomType
    bool Rectangular = true;
};
