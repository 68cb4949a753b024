#pragma once
// The route an actor walks through a maze or toward its target: a best-first search over the
// eight-neighbour grid on the floor map's own scratch fields and heap, so a search allocates
// nothing per cell. The step costs follow the walker's passability and steer it around other
// actors, reserved cells and the cell it just left.

#include "game/objects/GridPoint.h"

#include <array>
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
    /// The owner's passability entries of the eight neighbours of `from` (0 where none).
    void ReadNeighbourEntries(const CCell* from, std::array<std::uint32_t, 8>& entries) const;
    /// The owner's stand bits (the step's cost) for stepping to the neighbour in `direction`,
    /// or -1 when its passability forbids the step (occupants do not stop a route).
    static std::int32_t OwnerStepEntry(const std::array<std::uint32_t, 8>& entries, std::size_t direction);
    /// `cost` plus the dearer parts of a step: an occupied cell, the avoided cell, a reserved cell.
    float AddExtraCost(float cost, const CCell* to, const CCell* goal, const CCell* avoid) const;
    void Push(CCell* cell);
    CCell* Pop();
    /// An open cell's cost was lowered: its total in the open list follows.
    void Lowered(const CCell* cell);
    void BuildPath(const CCell* goal, const CCell* start);

    CDungeonMap* map_;
    const IGameObj* owner_;
    std::deque<GridPoint> path_;
    std::size_t width_ = 0; ///< the map's width during a search
};
