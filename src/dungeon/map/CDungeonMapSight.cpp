// What can be seen on the floor, and which cells the player has seen.

#include "dungeon/map/CDungeonMap.h"

#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/IMapCameraView.h"
#include "dungeon/map/Minimap.h"
#include "engine/graphics/KaRectF.h"
#include "game/objects/IGameObj.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Answers sight questions from room shape and distance, and records which cells the player has
// seen. Ordinary rooms are seen as a whole with their border, while mazes and cells outside rooms
// fall back on a square range around the viewer. The leader's cell drives the lighting of dark
// floors, and the camera decides what is on screen. Changes to the Seen flags end with a minimap
// layout update.
bool WithinRange(GridPoint a, GridPoint b, std::int32_t range)
{
    return std::abs(a.x - b.x) <= range && std::abs(a.y - b.y) <= range;
}

} // namespace

bool CDungeonMap::IsInSightRange(GridPoint from, GridPoint to, std::int32_t range) const
{
    // The viewer's room decides first. A viewer in a maze is judged by range alone, whatever room
    // the target is in.
    if (const CRoom* room = GetRoom(GetRoomIndexAt(from.x, from.y))) {
        if (room->Kind == eRoomType::Maze)
            return WithinRange(from, to, range);
        return room->ContainsWithBorder(to.x, to.y);
    }
    // Reached only when the viewer is in no room. For a target in an ordinary room the question is
    // turned round: a viewer on that room's border sees all of it, and one farther off sees none
    // of it, however short the distance.
    const CRoom* target = GetRoom(GetRoomIndexAt(to.x, to.y));
    if (target && target->Kind != eRoomType::Maze)
        return target->ContainsWithBorder(from.x, from.y);
    return WithinRange(from, to, range);
}

// Unlike IsInSightRange, this never looks at the target's room: a leader in a corridor or maze
// sees by the host's sight range only.
bool CDungeonMap::IsInLeaderSight(const IGameObj* object) const
{
    if (!Leader || !object)
        return false;
    const GridPoint leader = Leader->cell;
    const CRoom* room = GetRoom(GetRoomIndexAt(leader.x, leader.y));
    if (room && room->Kind != eRoomType::Maze)
        return room->ContainsWithBorder(object->cell.x, object->cell.y);
    return WithinRange(leader, object->cell, host_.SightRange(Leader));
}

bool CDungeonMap::IsOffScreen(const IGameObj* object, const FloatPoint& position) const
{
    // Without a camera nothing counts as off screen, so IsTileVisible then depends on lighting
    // alone.
    if (!camera_ || !object)
        return false;
    Kavra::Graphics::KaRectF sprite;
    object->GetSpriteRect(sprite, position);
    const IMapCameraView::ViewRect view = camera_->GetViewRect();
    // The edges are not treated alike. For a view from 0 to 480, a sprite whose right edge is at 0
    // is still on screen, but one whose left edge is at 480 is not.
    return view.Left > sprite.right || sprite.left >= view.Right || view.Top > sprite.bottom ||
           sprite.top >= view.Bottom;
}

bool CDungeonMap::IsTileVisible(const IGameObj* object, GridPoint cell) const
{
    // The object is placed in the given cell instead of its own, keeping its centre offset. It
    // must not be null, as the offset is read before IsOffScreen tests the pointer.
    const FloatPoint position{static_cast<float>(cell.x) * kCellSize + object->centre.x,
                              static_cast<float>(cell.y) * kCellSize + object->centre.y};
    return !IsOffScreen(object, position) && IsCellLit(cell);
}

bool CDungeonMap::IsCellLit(GridPoint cell) const
{
    if (!IsDark())
        return true;
    // On a dark floor the leader is the only source of light, so without one every cell is unlit.
    if (!Leader)
        return false;
    const GridPoint leader = Leader->cell;
    const CRoom* room = GetRoom(GetRoomIndexAt(leader.x, leader.y));
    if (room && room->Kind != eRoomType::Maze)
        return room->ContainsWithBorder(cell.x, cell.y);
    return WithinRange(leader, cell, host_.SightRange(Leader));
}

// Appends to the list without clearing it and returns only the number added: two entries before
// and five after give 3. A maze counts as a whole room here.
std::int32_t CDungeonMap::CollectNearbyActors(std::vector<IGameObj*>& out, const IGameObj* actor) const
{
    const CCell* cell = GetCell(actor->cell.x, actor->cell.y);
    if (!cell)
        return 0;
    const std::size_t before = out.size();
    if (const CRoom* room = GetRoom(cell->Room)) {
        for (IGameObj* other : host_.Actors()) {
            if (other != actor && room->ContainsWithBorder(other->cell.x, other->cell.y))
                out.push_back(other);
        }
    }
    // Neighbours catch adjacent actors the room pass missed, such as those around a corridor cell.
    // The search covers the whole list, so an actor found by the room pass is not added twice.
    for (const CCell* neighbour : cell->Neighbours) {
        IGameObj* other = neighbour ? neighbour->Occupant(kGameObjActor) : nullptr;
        if (other && std::find(out.begin(), out.end(), other) == out.end())
            out.push_back(other);
    }
    return static_cast<std::int32_t>(out.size() - before);
}

std::int32_t CDungeonMap::GetNeighbourOccupants(const CCell* cell, std::array<IGameObj*, kDirectionCount>& out,
                                                std::int32_t kind) const
{
    std::int32_t count = 0;
    for (std::size_t d = 0; d < kDirectionCount; ++d) {
        const CCell* neighbour = cell->Neighbours[d];
        // Every slot is written, null included, so the caller need not clear the array and can use
        // the index as the direction.
        out[d] = neighbour ? neighbour->Occupant(kind) : nullptr;
        if (out[d])
            ++count;
    }
    return count;
}

void CDungeonMap::SetAllCellsSeen(std::uint8_t value)
{
    for (const auto& cell : Cells)
        cell->Seen = value;
    UpdateMinimapLayout();
}

void CDungeonMap::UpdateMinimapLayout()
{
    if (minimap_)
        minimap_->UpdateLayout();
}

// The caller may pass null for either pointer: without a previous position the shortcut is not
// taken, and without an actor the condition is not checked.
void CDungeonMap::RevealAround(GridPoint position, const GridPoint* previous, const IGameObj* actor)
{
    CCell* cell = GetCell(position.x, position.y);
    if (!cell || (actor && host_.HasCondition(actor, IFloorMapHost::ActorCondition::MemoryDisorder)))
        return;
    const CRoom* room = GetRoom(cell->Room);
    if (room && room->Kind != eRoomType::Maze) {
        const CCell* before = previous ? GetCell(previous->x, previous->y) : nullptr;
        // Moving on within a room from a cell already seen changes nothing, so the sweep and the
        // minimap update are both skipped.
        if (before && before->Seen && before->Room == cell->Room)
            return;
        // The sweep includes a ring one cell wide around the room, clipped to the grid: X0 = 0 and
        // X1 = 4 on a wide map gives columns 0 to 5.
        for (std::int32_t y = std::max(room->Y0 - 1, 0); y <= std::min(room->Y1 + 1, height_ - 1); ++y) {
            for (std::int32_t x = std::max(room->X0 - 1, 0); x <= std::min(room->X1 + 1, width_ - 1); ++x) {
                CCell* inside = GetCell(x, y);
                if (inside && inside->IsFloor())
                    inside->Seen = 1;
            }
        }
    } else {
        for (CCell* neighbour : cell->Neighbours) {
            if (neighbour && neighbour->IsFloor())
                neighbour->Seen = 1;
        }
        cell->Seen = 1;
    }
    UpdateMinimapLayout();
}
