/*
 * Picks the one neighbouring cell a self-steered actor walks into next, leaving the walk itself to
 * the caller. The greedy step, Wander, RandomStep and Flee read only the neighbours kept by
 * GatherNeighbours, so that has to run after each change of cell; GatherRoomExits does the same
 * for PickRoomExit and NearestExit. StepToward sends a goal to the route search or to the greedy
 * step, and a failed route falls back on Wander. A null answer means no step was found.
 */
#include "game/actors/ActorMove.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "dungeon/map/MapPassage.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"

namespace {

// Left squared because it only ranks cells: an offset of (3, 4) gives 25, and a root would not
// change the order.
std::int32_t SquaredDistance(const CCell* a, std::int32_t x, std::int32_t y)
{
    const std::int32_t dx = a->X - x, dy = a->Y - y;
    return dx * dx + dy * dy;
}

// The fan of a direction: straight on, then alternately right and left, one step wider each.
constexpr std::int32_t kFan[5] = {0, 1, -1, 2, -2};

} // namespace

CCell* ActorMove::OwnerCell() const { return map_ ? map_->GetCell(owner_.cell.x, owner_.cell.y) : nullptr; }

Kavra::Random::IKavraRandomGenerator& ActorMove::Random() const
{
    // The run's generator comes first; without one the map's is used, so a map must then be set.
    if (owner_.run && owner_.run->random)
        return *owner_.run->random;
    return map_->Random();
}

bool ActorMove::GatherNeighbours()
{
    // Emptied before the cell is looked up, so a failed call leaves no neighbours of an earlier
    // position behind.
    neighbours_.fill(nullptr);
    const CCell* from = OwnerCell();
    if (!from)
        return false;
    bool any = false;
    for (std::size_t d = 0; d < neighbours_.size(); ++d) {
        CCell* to = from->Neighbours[d];
        if (to && CanStepDiagonal(&owner_, *map_, to, from, false)) {
            neighbours_[d] = to;
            any = true;
        }
    }
    return any;
}

bool ActorMove::HasNeighbour() const
{
    for (const CCell* cell : neighbours_)
        if (cell)
            return true;
    return false;
}

void ActorMove::Clear()
{
    neighbours_.fill(nullptr);
    exits_.clear();
}

bool ActorMove::GatherRoomExits(std::int32_t room)
{
    // Emptied first, so an unknown room leaves no exits of the previous room to pick from.
    exits_.clear();
    const CRoom* found = map_ ? map_->GetRoom(room) : nullptr;
    if (!found)
        return false;
    for (const GridPoint& at : found->Entrances)
        if (CCell* cell = map_->GetCell(at.x, at.y))
            exits_.push_back(cell);
    return !exits_.empty();
}

CCell* ActorMove::PickAmong(const std::vector<CCell*>& cells)
{
    // An empty list returns before the draw and uses up no random number.
    if (cells.empty())
        return nullptr;
    const std::int32_t last = static_cast<std::int32_t>(cells.size()) - 1;
    return cells[static_cast<std::size_t>(Random().NextIntRange(0, last))];
}

CCell* ActorMove::PickRoomExit(std::int32_t previousRoom, std::int32_t room)
{
    if (room < 0 || room == previousRoom || exits_.empty())
        return nullptr;
    // A lone exit is taken even if the actor just came through it; filtering it out below would
    // leave a dead-end room without an answer.
    if (previousRoom >= 0 || exits_.size() == 1)
        return PickAmong(exits_);
    // From a corridor the way in is the cell it just left; it leaves by another one.
    std::vector<CCell*> others;
    for (CCell* exit : exits_)
        if (exit->X != owner_.previousCell.x || exit->Y != owner_.previousCell.y)
            others.push_back(exit);
    return PickAmong(others);
}

CCell* ActorMove::NearestExit() const
{
    CCell* best = nullptr;
    std::int32_t bestDistance = 0;
    for (CCell* exit : exits_) {
        const std::int32_t distance = SquaredDistance(exit, owner_.cell.x, owner_.cell.y);
        if (!best || distance < bestDistance) {
            best = exit;
            bestDistance = distance;
        }
    }
    return best;
}

CCell* ActorMove::RandomStep()
{
    std::vector<CCell*> kept;
    for (CCell* cell : neighbours_)
        if (cell)
            kept.push_back(cell);
    return PickAmong(kept);
}

CCell* ActorMove::Wander()
{
    const std::int32_t facing = owner_.GetFacing();
    std::vector<CCell*> kept;
    // The direction may run below 0 or past 7, and Neighbour wraps it. Facing 1 tries 7, 0, 1, 2
    // and 3 here and 4, 5 and 6 below, so the two loops cover the eight directions once each.
    for (std::int32_t d = facing - 2; d <= facing + 2; ++d)
        if (CCell* cell = Neighbour(d))
            kept.push_back(cell);
    if (kept.empty())
        for (std::int32_t d = facing + 3; d <= facing + 5; ++d)
            if (CCell* cell = Neighbour(d))
                kept.push_back(cell);
    return PickAmong(kept);
}

CCell* ActorMove::StepToward(CCell* goal)
{
    // A fresh question drops the remembered route even when this call ends in Wander or the greedy
    // step, so StepTowardAgain can never reuse an answer older than the last step chosen.
    if (!askedAgain_)
        lastRoute_.valid = false;
    if (!goal)
        return Wander();
    const CRoom* room = map_ ? map_->GetRoom(map_->GetRoomIndexAt(owner_.cell.x, owner_.cell.y)) : nullptr;
    const bool maze = room && (room->Kind == eRoomType::Maze || room->Kind == eRoomType::WaterMaze);
    const IActorImpl* behaviour = owner_.GetBehaviour();
    // Compares positions, so any goal cell that the target stands on counts, whoever passed it in.
    const bool towardTarget = behaviour && behaviour->target && behaviour->target->target &&
                              behaviour->target->target->cell == GridPoint{goal->X, goal->Y};
    if (maze || towardTarget)
        return RouteStep(goal);
    return GreedyStep(goal);
}

CCell* ActorMove::StepTowardAgain(CCell* goal)
{
    // Raised only for this one call; left up, later plain StepToward calls would keep the old
    // route.
    askedAgain_ = true;
    CCell* step = StepToward(goal);
    askedAgain_ = false;
    return step;
}

CCell* ActorMove::GreedyStep(const CCell* goal) const
{
    CCell* best = nullptr;
    std::int32_t bestDistance = 0;
    for (CCell* cell : neighbours_) {
        if (!cell)
            continue;
        const std::int32_t distance = SquaredDistance(cell, goal->X, goal->Y);
        if (!best || distance < bestDistance) {
            best = cell;
            bestDistance = distance;
        }
    }
    // Distances may be equal: with the goal at offset (2, -1), the owner and a neighbour at (1, 1)
    // are both at 5, and that step is still allowed. An owner standing on the goal is at 0 and
    // gets none.
    if (!best || SquaredDistance(goal, owner_.cell.x, owner_.cell.y) < bestDistance)
        return nullptr;
    return best;
}

std::uint8_t ActorMove::TakeableSteps(const CCell* from) const
{
    std::uint8_t takeable = 0;
    if (!from)
        return takeable;
    // Bit d stands for Neighbours[d], so open directions 0 and 2 give 5. This tests the passages
    // now and does not read the kept neighbours.
    for (std::size_t d = 0; d < from->Neighbours.size(); ++d)
        if (CanStepDiagonal(&owner_, *map_, from->Neighbours[d], from, false))
            takeable = static_cast<std::uint8_t>(takeable | 1u << d);
    return takeable;
}

CCell* ActorMove::RouteStep(CCell* goal)
{
    CCell* from = OwnerCell();
    const CCell* avoid = map_ ? map_->GetCell(owner_.previousCell.x, owner_.previousCell.y) : nullptr;
    owner_.route.SetMap(map_);
    // Only a first step the walker can take now is walked; any other, or no route, wanders. A
    // walker hemmed in on every side wanders whatever the route, so it searches none.
    const std::uint8_t takeable = TakeableSteps(from);
    LastRoute& last = lastRoute_;
    // The old answer counts only if every input of the search is the same, including which steps
    // are open; the facing is left out because the search does not take it.
    if (!(askedAgain_ && last.valid && last.from == from && last.goal == goal && last.avoid == avoid &&
          last.takeable == takeable)) {
        // Stored with direction -1 before searching, so a failed search is remembered too and a
        // repeated question goes straight to Wander.
        last = {true, from, goal, avoid, takeable, -1};
        if (takeable && owner_.route.Find(from, goal, avoid) && !owner_.route.Path().empty()) {
            // The path is read from its far end: back() is the step next to the walker.
            const GridPoint first = owner_.route.Path().back();
            for (std::size_t d = 0; d < from->Neighbours.size(); ++d)
                if ((takeable >> d & 1) && GridPoint{from->Neighbours[d]->X, from->Neighbours[d]->Y} == first)
                    last.direction = static_cast<std::int32_t>(d);
        }
    }
    // A direction is set only when some step was takeable, which needs a cell under the owner, so
    // from is not null here.
    if (last.direction >= 0)
        return from->Neighbours[static_cast<std::size_t>(last.direction)];
    return Wander();
}

CCell* ActorMove::FanOut(std::int32_t direction) const
{
    // Adding 8 keeps the index from going negative for directions 0 to 7. Direction 6 tries 6, 7,
    // 5, 0 and 4 in that order.
    for (std::int32_t offset : kFan)
        if (CCell* cell = Neighbour(direction + offset + 8))
            return cell;
    return nullptr;
}

CCell* ActorMove::Flee()
{
    if (!HasNeighbour())
        return nullptr;
    float x = 0, y = 0;
    // The offsets are summed at full length, so a distant target pulls harder than a near one.
    // From (5, 5), targets at (7, 5) and (5, 4) sum to (2, -1), and the flight heads along (-2,
    // 1).
    if (const IActorImpl* behaviour = owner_.GetBehaviour())
        for (const TargetCandidate& candidate : behaviour->candidates) {
            x += static_cast<float>(candidate.target->cell.x - owner_.cell.x);
            y += static_cast<float>(candidate.target->cell.y - owner_.cell.y);
        }
    return FanOut(VectorToDirection(-x, -y));
}

CCell* ActorMove::StepTowardWhileFleeing(CCell* goal)
{
    CCell* a = StepToward(goal);
    CCell* b = Flee();
    if (!a)
        return b ? b : Wander();
    if (!b || a == b)
        return a;
    // Adds the two steps as offsets from the owner: (1, 0) and (0, 1) blend into the diagonal (1,
    // 1). Opposite steps cancel to (0, 0), which has no direction, so a random neighbour is taken
    // instead.
    const std::int32_t x = (a->X - owner_.cell.x) + (b->X - owner_.cell.x);
    const std::int32_t y = (a->Y - owner_.cell.y) + (b->Y - owner_.cell.y);
    if (x == 0 && y == 0)
        return RandomStep();
    return FanOut(VectorToDirection(static_cast<float>(x), static_cast<float>(y)));
}
