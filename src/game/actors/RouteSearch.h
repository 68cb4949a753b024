#pragma once
// The route an actor walks through a maze or toward its target: a best-first search over the
// eight-neighbour grid on the floor map's own scratch fields and heap, so a search allocates
// nothing per cell. The step costs follow the walker's passability and steer it around other
// actors, reserved cells and the cell it just left.

#include "game/objects/GridPoint.h"

#include <cstdint>
#include <deque>

class CCell;
class CDungeonMap;
class IGameObj;

class RouteSearch {
public:
    /// Added to a step into a cell another actor stands on (unless it is the goal), or that
    /// carries the actor-block flag; and to a step into the avoided cell.
    static constexpr float kOccupiedCost = 10.0f;
    static constexpr float kReservedCost = 10.0f;
    static constexpr float kAvoidedCost = 2.0f;

    /// A search for the owner (null: every step costs 1 and only walls and wall corners stop it).
    RouteSearch(CDungeonMap* map, const IGameObj* owner) : map_(map), owner_(owner) {}

    void SetMap(CDungeonMap* map) { map_ = map; }

    /// Searches from start to goal, costing `avoid` (may be null) a little more. False when
    /// there is no map, start equals goal, either is null, or the goal cannot be reached; the
    /// path then stays as the last search left it.
    bool Find(CCell* start, CCell* goal, const CCell* avoid);
    /// The path from the goal back to the first step: back() is the first step.
    const std::deque<GridPoint>& Path() const { return path_; }

private:
    float StepCost(const CCell* from, const CCell* to, const CCell* goal, const CCell* avoid) const;
    bool MayStep(const CCell* from, const CCell* to) const;
    void Push(CCell* cell);
    CCell* Pop();
    void BuildPath(const CCell* goal, const CCell* start);

    CDungeonMap* map_;
    const IGameObj* owner_;
    std::deque<GridPoint> path_;
};
