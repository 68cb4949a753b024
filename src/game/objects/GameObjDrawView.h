#pragma once
// What the draw passes of the object manager need to know of the frame: the camera, the
// view rectangle and the facts about the leader and the floor that hide objects.

#include "engine/graphics/KaRectF.h"
#include "game/objects/FloatPoint.h"
#include "game/objects/GridPoint.h"

#include <functional>

class IGameObj;

struct GameObjDrawView {
    /// Subtracted from every pixel position.
    FloatPoint camera;
    /// The part of the floor on the screen, in pixels; objects outside are not drawn.
    Kavra::Graphics::KaRectF view;
    /// The map's leader actor, or null.
    IGameObj* leader = nullptr;
    bool leaderBlind = false;
    bool leaderClairvoyant = false;
    bool darkFloor = false;
    /// The run's hide-enemies bit.
    bool hideEnemies = false;
    /// Whether a cell is visible to the party; asked only on a dark floor (all cells are
    /// visible when it is empty).
    std::function<bool(const GridPoint&)> cellVisible;

    /// True unless the floor is dark and the cell is not visible.
    bool SeesCell(const GridPoint& cell) const { return !darkFloor || !cellVisible || cellVisible(cell); }
};
