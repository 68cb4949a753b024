#pragma once
// Two actors who meet turn to each other and stand.

#include "dungeon/map/MapGeometry.h"
#include "game/actors/CActor.h"

/// a faces b (the direction from a's cell to b's), b faces back; both play their standing motion.
inline void FaceEachOther(CActor& a, CActor& b)
{
    const std::int32_t d =
        VectorToDirection(static_cast<float>(b.cell.x - a.cell.x), static_cast<float>(b.cell.y - a.cell.y));
    a.SetFacing(d);
    b.SetFacing((d + 4) & 7);
    a.PlayMotion(a.GetFacing());
    b.PlayMotion(b.GetFacing());
}
