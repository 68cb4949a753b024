#pragma once
// The step choosers of an actor that the player does not steer: each answers one neighbour
// cell to walk into, or none. It keeps the neighbours the actor may enter this turn and the
// exits of the room it stands in; inside mazes and toward its target it asks the route search,
// elsewhere it takes the greedy step.

#include "game/objects/GridPoint.h"

#include <array>
#include <cstdint>
#include <vector>

class CActor;
class CCell;
class CDungeonMap;

namespace Kavra::Random {
class IKavraRandomGenerator;
}

class ActorMove {
public:
    ActorMove(CActor& owner, CDungeonMap* map) : owner_(owner), map_(map) {}

    void SetMap(CDungeonMap* map) { map_ = map; }
    /// Keeps each neighbour the owner may step into from its cell; true when any is kept.
    bool GatherNeighbours();
    /// Whether any neighbour is kept.
    bool HasNeighbour() const;
    /// The kept neighbour in a direction (0-7, taken mod 8), or null.
    CCell* Neighbour(std::int32_t direction) const { return neighbours_[static_cast<std::size_t>(direction & 7)]; }
    /// Forgets the neighbours and the exits.
    void Clear();

    /// The exits := the Entrance cells of the room; true when it has any (false for no room).
    bool GatherRoomExits(std::int32_t room);
    /// Forgets the exits.
    void ClearExits() { exits_.clear(); }
    const std::vector<CCell*>& Exits() const { return exits_; }
    /// None for no room, the same room or no exit; from another room a random exit; from a
    /// corridor a random exit other than the owner's entry (with one exit, that one).
    CCell* PickRoomExit(std::int32_t previousRoom, std::int32_t room);
    /// The exit nearest the owner (the first on ties), or none.
    CCell* NearestExit() const;

    /// A random kept neighbour, or none.
    CCell* RandomStep();
    /// A random kept neighbour among the five ahead (facing -2 .. +2), else among the three
    /// behind, else none.
    CCell* Wander();
    /// No goal: Wander. In a maze room, or toward the cell of the behaviour's target: the route
    /// step; otherwise the greedy step.
    CCell* StepToward(CCell* goal);
    /// StepToward where nothing on the floor has changed since the last step was chosen but the
    /// walker's facing (its step was pushed and left it where it stood): a route search from
    /// the same cell toward the same goal past the same avoided cell answers as the last did,
    /// and that answer is taken again.
    CCell* StepTowardAgain(CCell* goal);
    /// The kept neighbour nearest the goal (the first on ties); none when the owner stands
    /// strictly nearer than it or nothing is kept.
    CCell* GreedyStep(const CCell* goal) const;
    /// The first step of a route to the goal that avoids the owner's previous cell; Wander
    /// when there is no route or its first step is closed.
    CCell* RouteStep(CCell* goal);
    /// Away from the sum of the directions toward every gathered target; none without a kept
    /// neighbour in that direction or the two beside it on each side.
    CCell* Flee();
    /// The blend of StepToward and Flee.
    CCell* StepTowardWhileFleeing(CCell* goal);

private:
    CCell* OwnerCell() const;
    Kavra::Random::IKavraRandomGenerator& Random() const;
    /// The first kept neighbour among d, d+1, d-1, d+2, d-2.
    CCell* FanOut(std::int32_t direction) const;
    CCell* PickAmong(const std::vector<CCell*>& cells);
    /// One bit per direction the owner may step into from `from` now.
    std::uint8_t TakeableSteps(const CCell* from) const;

    /// The last route search's question and answer; valid only right after a StepToward that
    /// searched.
    struct LastRoute {
        bool valid = false;
        const CCell* from = nullptr;
        const CCell* goal = nullptr;
        const CCell* avoid = nullptr;
        std::uint8_t takeable = 0;
        std::int32_t direction = -1; ///< the first step taken, -1 for none
    };

    CActor& owner_;
    CDungeonMap* map_;
    LastRoute lastRoute_;
    bool askedAgain_ = false;
    std::array<CCell*, 8> neighbours_{};
    std::vector<CCell*> exits_;
};
