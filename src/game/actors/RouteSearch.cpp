#include "game/actors/RouteSearch.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapPassage.h"
#include "game/objects/IGameObj.h"

#include <cstdlib>

namespace {

constexpr std::uint8_t kClosed = 0x01;
constexpr std::uint8_t kOpen = 0x02;

float Manhattan(const CCell* a, const CCell* b)
{
    return static_cast<float>(std::abs(a->X - b->X) + std::abs(a->Y - b->Y));
}

float Total(const CCell* cell) { return cell->PathCost + cell->PathEstimate; }

} // namespace

bool RouteSearch::MayStep(const CCell* from, const CCell* to) const
{
    if (!to)
        return false;
    // Another actor in the way does not close the route; it only makes it dearer.
    if (owner_)
        return CanStepDiagonal(owner_, *map_, to, from, true);
    return CanPassDiagonal(to, from);
}

float RouteSearch::StepCost(const CCell* from, const CCell* to, const CCell* goal, const CCell* avoid) const
{
    (void)from;
    float cost = 1.0f;
    if (owner_) {
        const auto entry = static_cast<std::uint32_t>(owner_->passability[static_cast<std::size_t>(to->GetTerrainClass())]);
        cost = static_cast<float>(entry & IGameObj::kStandBits);
    }
    const IGameObj* standing = to->Occupant(kGameObjActor);
    if (standing && standing != owner_ && to != goal)
        cost += kOccupiedCost;
    if (to == avoid)
        cost += kAvoidedCost;
    if (to->Search & CCell::kActorReserved)
        cost += kReservedCost;
    return cost;
}

void RouteSearch::Push(CCell* cell)
{
    auto& heap = map_->OpenList;
    // Every cell the search writes passes through here: the marked list names them all.
    heap.Marked.push_back(cell);
    std::size_t i = ++heap.Count;
    heap.Cells[i] = cell;
    // The parent moves down only while it is strictly dearer than the child.
    while (i > 1 && Total(heap.Cells[i / 2]) > Total(heap.Cells[i])) {
        std::swap(heap.Cells[i / 2], heap.Cells[i]);
        i /= 2;
    }
}

CCell* RouteSearch::Pop()
{
    auto& heap = map_->OpenList;
    CCell* top = heap.Cells[1];
    heap.Cells[1] = heap.Cells[heap.Count];
    heap.Cells[heap.Count--] = nullptr;
    std::size_t i = 1;
    for (;;) {
        std::size_t child = i * 2;
        if (child > heap.Count)
            break;
        if (child + 1 <= heap.Count && Total(heap.Cells[child]) > Total(heap.Cells[child + 1]))
            ++child;
        if (!(Total(heap.Cells[i]) > Total(heap.Cells[child])))
            break;
        std::swap(heap.Cells[i], heap.Cells[child]);
        i = child;
    }
    return top;
}

bool RouteSearch::Find(CCell* start, CCell* goal, const CCell* avoid)
{
    if (!map_ || !start || !goal)
        return false;
    map_->ResetMarkedPathData();
    auto& heap = map_->OpenList;
    // The heap is 1-based and holds each cell at most once; it is sized once per floor.
    if (heap.Cells.size() < map_->Cells.size() + 1)
        heap.Cells.resize(map_->Cells.size() + 1, nullptr);
    heap.Count = 0;
    if (start == goal)
        return false;

    start->PathEstimate = Manhattan(start, goal);
    start->Search |= kOpen;
    Push(start);
    while (heap.Count > 0) {
        CCell* t = Pop();
        t->Search = static_cast<std::uint8_t>((t->Search & ~kOpen) | kClosed);
        if (t == goal) {
            BuildPath(goal, start);
            return true;
        }
        for (CCell* u : t->Neighbours) {
            if (!MayStep(t, u))
                continue;
            const float cost = t->PathCost + StepCost(t, u, goal, avoid);
            const bool open = u->Search & kOpen;
            const bool closed = u->Search & kClosed;
            if ((open || closed) && u->PathCost <= cost)
                continue;
            u->Search &= static_cast<std::uint8_t>(~kClosed);
            u->PathCost = cost;
            if (open) {
                // Kept as the search has always done it: the heap is not re-sifted, so an
                // improved open cell may come out later than its new cost says.
                u->PathParent = t;
                continue;
            }
            u->PathEstimate = Manhattan(u, goal);
            u->PathParent = t;
            u->Search |= kOpen;
            Push(u);
        }
    }
    return false;
}

void RouteSearch::BuildPath(const CCell* goal, const CCell* start)
{
    path_.clear();
    for (const CCell* cell = goal; cell && cell != start; cell = cell->PathParent)
        path_.push_back({cell->X, cell->Y});
}
