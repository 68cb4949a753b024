// The leader's two dashes: the plain dash along a direction, which stops where something
// happens (an actor or an object ahead, a junction, a room's doorway), and the room dash,
// which heads for the best exit or item of a room and then follows the corridor.
#include "game/actors/CPlayerController.h"

#include "app/eActorType.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CRoom.h"
#include "dungeon/map/MapPassage.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actions/PlayerDashing.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/IActorItemHost.h"
#include "game/actors/IFloorRunState.h"

#include <cstdint>
#include <limits>

namespace {

constexpr float kDashRate = 3.0f;
// A bit of FloorEffects(); while it is set, CanDash and StartDash both refuse.
constexpr std::uint32_t kFloorNoDash = 0x80;
constexpr std::int32_t kItemLayer = 2, kLandformLayer = 3;
constexpr std::int32_t kTrapCategory = 10;
constexpr std::int32_t kDashableTrapKind = 17;
// Halts only the room dash, one cell short of it; the plain dash stops for any object in the
// landform layer.
constexpr std::int32_t kDashStopLandform = 46;
// Closed neighbours that are exactly one side's three cells: a room's straight wall.
constexpr std::uint32_t kOneSideClosed[] = {0x38, 0xE0, 0x83, 0x0E};

// Null counts as closed, so a missing neighbour can be passed in unchecked.
bool IsOpen(const CCell* cell) { return cell && cell->IsFloor(); }

std::int32_t Sign(std::int32_t v) { return (v > 0) - (v < 0); }

// The direction of a unit offset (sx, sy), -1 for (0, 0).
std::int32_t DirectionOfSigns(std::int32_t sx, std::int32_t sy)
{
    for (std::size_t d = 0; d < kDirectionCount; ++d)
        if (kDirectionOffsets[d].x == sx && kDirectionOffsets[d].y == sy)
            return static_cast<std::int32_t>(d);
    return -1;
}

} // namespace

// Builds a mask with bit d for direction d, even directions being orthogonal. A straight corridor
// or a room corner has two orthogonals open and gives false; a T crossing has three and no
// diagonals and gives true.
bool IsJunctionCell(const CCell& cell)
{
    std::uint32_t open = 0;
    std::int32_t orthogonal = 0, diagonal = 0;
    for (std::size_t d = 0; d < kDirectionCount; ++d) {
        if (!IsOpen(cell.Neighbours[d]))
            continue;
        open |= 1u << d;
        (d % 2 == 0 ? orthogonal : diagonal) += 1;
    }
    const std::uint32_t closed = ~open & 0xFFu;
    // A cell along a straight wall also has three orthogonals and two diagonals open, so it is
    // sorted out by mask. With directions 3, 4 and 5 closed the mask is 0x38 and matches; a
    // doorway at 4 leaves 0x28, which does not match and counts as a junction.
    if (orthogonal >= 3 && diagonal <= 2) {
        for (std::uint32_t side : kOneSideClosed)
            if (closed == side)
                return false;
        return true;
    }
    // With four orthogonals open this is reached only for three or four diagonals: three make a
    // junction, four are plain open floor.
    return orthogonal >= 4 && diagonal <= 3;
}

// Lower is better: the fourth power of the distance over the cube of the projection on the
// direction, so straying sideways costs more than going far. For a unit of (1, 0), the offset (4,
// 0) gives 256 / 64 = 4 and (4, 3) gives 625 / 64 = 9, truncated.
std::int32_t DashScore(const CCell& cell, const CCell& origin, std::int32_t direction)
{
    const GridPoint unit = kDirectionOffsets[static_cast<std::size_t>(direction & 7)];
    const std::int64_t x = cell.X - origin.X, y = cell.Y - origin.Y;
    const std::int64_t ahead = x * unit.x + y * unit.y;
    // Also keeps the division below from dividing by zero. FindRoomDashTarget tests for this
    // maximum to drop the cell.
    if (ahead < 1)
        return std::numeric_limits<std::int32_t>::max();
    // An offset of (200, 100) gives 50000 here and 2500000000 once squared, past the 32-bit range,
    // hence the 64-bit arithmetic.
    const std::int64_t squared = x * x + y * y;
    return static_cast<std::int32_t>(squared * squared / (ahead * ahead * ahead));
}

// Gate for the room dash and its marker. Blind is refused here but not in StartDash, so a blind
// leader can still begin the plain dash.
bool CPlayerController::CanDash() const
{
    return !Has(Confusion) && !Has(Blind) && !Has(Starvation) && !Has(Debility) && !(FloorEffects() & kFloorNoDash);
}

// Only arms the dash: the caller makes the first step, and InputNormal makes the later ones while
// dashing_ is set. When refused, nothing changes and the caller's move goes on as an ordinary
// step.
void CPlayerController::StartDash(std::int32_t direction)
{
    if (Has(Confusion) || Has(Starvation) || Has(Debility) || (FloorEffects() & kFloorNoDash))
        return;
    dashing_ = 1;
    // StopDash leaves this set, so a direction still held when the dash ends does not move the
    // leader again until it is let go.
    waitForRelease_ = 1;
    dashDirection_ = static_cast<std::uint8_t>(direction);
    PlayerDashing = true;
    Owner().playRate = kDashRate;
}

// Ends either dash, and is also called when none is running, as InputNormal does after a failed
// move.
void CPlayerController::StopDash()
{
    dashing_ = 0;
    dashDirection_ = kNoDashDirection;
    roomDash_ = 0;
    roomDashTarget_ = nullptr;
    PlayerDashing = false;
    Owner().PlayMotion(Owner().GetFacing());
    SetDisplayFlags(0x10, false);
}

// True means a step was pushed. On false the leader may still have turned, so walking against an
// obstacle changes the facing without using the turn.
bool CPlayerController::TryMove(std::int32_t direction)
{
    CActor& leader = Owner();
    CCell* own = OwnCell();
    if (!own || direction < 0)
        return false;
    if (Has(Confusion) && leader.run && leader.run->random) {
        std::int32_t x = 0, y = 0;
        // (0, 0) is drawn again because DirectionOfSigns would answer -1 for it.
        while (x == 0 && y == 0) {
            x = leader.run->random->NextIntRange(-1, 1);
            y = leader.run->random->NextIntRange(-1, 1);
        }
        direction = DirectionOfSigns(x, y);
    }
    CCell* target = CellAhead(own, direction);
    if (target && CanStepDiagonal(&leader, *Map(), target, own, false) && leader.GetBehaviour()) {
        leader.SetFacing(direction);
        return leader.GetBehaviour()->PushStep(target);
    }
    if (direction != leader.GetFacing())
        Face(direction);
    return false;
}

// Returns false for whatever cannot be swapped, so that InputNormal goes on to an ordinary move.
// InputNormal sets withBystanders while the dash button is held.
bool CPlayerController::TrySwap(std::int32_t direction, bool withBystanders)
{
    CActor& leader = Owner();
    CCell* own = OwnCell();
    CCell* target = CellAhead(own, direction);
    auto* other = target ? dynamic_cast<CActor*>(target->Occupant(0)) : nullptr;
    if (!other || !leader.run || !leader.run->actions)
        return false;
    const std::int32_t category = other->status.category;
    if (category != kActorFriend && !(withBystanders && category == kActorNonPlayer))
        return false;
    const auto type = static_cast<eActorType>(other->status.type);
    const bool keeper = type == eActorType::Guard || type == eActorType::Rinnosuke;
    if (keeper && leader.run->floorRun && leader.run->floorRun->ShopUnpaidTotal() > 0)
        return false;
    // Both halves of the exchange are tested, since the step rule depends on who moves and from
    // where.
    if (!CanStepDiagonal(&leader, *Map(), target, own, true) || !CanStepDiagonal(other, *Map(), own, target, true))
        return false;
    return leader.run->actions->swap(&leader, other);
}

bool CPlayerController::IsTrap(const IGameObj* floorItem) const
{
    const CActor& leader = Owner();
    return leader.run && leader.run->items && leader.run->items->FloorItemCategory(floorItem) == kTrapCategory;
}

// With no item host or no item found the answer is false, so the trap is treated as hidden.
bool CPlayerController::TrapVisible(const IGameObj* floorItem) const
{
    const CActor& leader = Owner();
    if (Has(Clairvoyance))
        return true;
    IActorItemHost* items = leader.run ? leader.run->items : nullptr;
    IItemImpl* trap = items ? items->FloorItemOf(const_cast<IGameObj*>(floorItem)) : nullptr;
    return trap && items->IsTrapRevealed(trap);
}

// Looks at the leader's own cell and the three in front; facing + 7 is one turn to the left. For
// facing 2 these are directions 1, 2 and 3, the first passed as 9, so CellAhead must accept sums
// past 7.
bool CPlayerController::ObjectStopsDash(std::int32_t layer) const
{
    const CCell* own = OwnCell();
    if (!own)
        return false;
    const std::int32_t facing = Owner().GetFacing();
    const CCell* cells[] = {own, CellAhead(own, facing), CellAhead(own, facing + 7), CellAhead(own, facing + 1)};
    for (const CCell* cell : cells) {
        const IGameObj* object = cell ? cell->Occupant(layer) : nullptr;
        if (!object)
            continue;
        if (layer == kItemLayer && IsTrap(object) && !TrapVisible(object))
            continue; // a hidden trap gives no warning
        return true;
    }
    return false;
}

// Asked before each plain dash step after the first, which is made without it; a dash can
// therefore start from an item or a junction.
bool CPlayerController::DashShouldStop() const
{
    if (Has(Starvation) || Has(Debility))
        return true;
    const CActor& leader = Owner();
    const CCell* own = OwnCell();
    if (!own)
        return true;
    const std::int32_t facing = leader.GetFacing();
    for (std::int32_t turn : {7, 0, 1}) {
        const CCell* cell = CellAhead(own, facing + turn);
        const auto* other = cell ? dynamic_cast<const CActor*>(cell->Occupant(0)) : nullptr;
        if (other && other->status.category != kActorPlayer)
            return true;
    }
    if (ObjectStopsDash(kItemLayer) || ObjectStopsDash(kLandformLayer))
        return true;
    const CCell* previous = Map()->GetCell(leader.previousCell.x, leader.previousCell.y);
    const bool fromRoom = previous && previous->Room >= 0;
    // Each path returns here, so the tests below apply only when the last step began in a room.
    if (!fromRoom)
        return own->Room >= 0 || own->Type == eCellType::Entrance || IsJunctionCell(*own);
    if (own->Room < 0)
        return false; // leaving a room into its corridor goes on
    if (IsJunctionCell(*own))
        return true;
    for (const CCell* neighbour : own->Neighbours)
        if (neighbour && neighbour->Type == eCellType::Entrance)
            return true;
    return false;
}

// The lowest weighted score wins. An exit scoring 3 counts as 6: it beats an item at 7 and loses
// to one at 5. At equal weight the exit stays, being considered first under a strict comparison.
CCell* CPlayerController::FindRoomDashTarget(const CCell& from, std::int32_t direction) const
{
    const CRoom* room = Map()->GetRoom(from.Room);
    if (!room)
        return nullptr;
    CCell* best = nullptr;
    std::int64_t bestScore = std::numeric_limits<std::int32_t>::max();
    auto consider = [&](CCell* cell, std::int64_t factor) {
        const std::int32_t score = DashScore(*cell, from, direction);
        if (score == std::numeric_limits<std::int32_t>::max())
            return; // behind or beside the leader
        if (score * factor < bestScore) {
            bestScore = score * factor;
            best = cell;
        }
    };
    for (const GridPoint& exit : room->Entrances)
        if (CCell* cell = Map()->GetCell(exit.x, exit.y))
            consider(cell, 2); // exits count double
    IActorItemHost* items = Owner().run ? Owner().run->items : nullptr;
    for (std::int32_t y = room->Y0; y <= room->Y1; ++y)
        for (std::int32_t x = room->X0; x <= room->X1; ++x) {
            CCell* cell = Map()->GetCell(x, y);
            if (!cell)
                continue;
            bool wanted = cell->Event && cell->Event->mode == kEventModeOnCell;
            if (const IGameObj* item = cell->Occupant(kItemLayer)) {
                IItemImpl* held = items ? items->FloorItemOf(const_cast<IGameObj*>(item)) : nullptr;
                wanted = wanted || !IsTrap(item) || (held && items->Kind(held) == kDashableTrapKind);
            }
            if (wanted)
                consider(cell, 1);
        }
    return best;
}

bool CPlayerController::StartRoomDash(std::int32_t direction)
{
    if (!CanDash())
        return false;
    // Cleared before the early returns, so a failed start leaves no room dash for BeginAction to
    // carry on.
    roomDash_ = 0;
    stopAfterStep_ = 0;
    roomDashTarget_ = nullptr;
    CCell* own = OwnCell();
    CCell* ahead = CellAhead(own, direction);
    if (!own || !ahead)
        return false;
    const CRoom* room = own->Room >= 0 ? Map()->GetRoom(own->Room) : nullptr;
    if (!room && ahead->Room >= 0) {
        // The dash is a single step into the room; BeginAction reads this flag after the step and
        // ends it.
        stopAfterStep_ = 1;
    } else if (room && room->Kind != eRoomType::Maze && room->Kind != eRoomType::WaterMaze &&
               (IsOpen(CellAhead(ahead, direction + 2)) || IsOpen(CellAhead(ahead, direction + 6)))) {
        roomDashTarget_ = FindRoomDashTarget(*own, direction);
        if (roomDashTarget_) {
            direction = DirectionToDashTarget();
            if (direction < 0)
                return false;
            // Aiming at the target can change the direction, so the item test below needs the new
            // cell.
            ahead = CellAhead(own, direction);
        } else {
            stopAfterStep_ = 1;
        }
    }
    if (const IGameObj* item = ahead ? ahead->Occupant(kItemLayer) : nullptr; item && (!IsTrap(item) || TrapVisible(item)))
        stopAfterStep_ = 1;
    if (!TryMove(direction))
        return false;
    waitForRelease_ = 1;
    roomDash_ = 1;
    Owner().playRate = kDashRate;
    Owner().SetFacing(direction);
    PlayerDashing = true;
    return true;
}

// Follows the signs of the remaining offset, diagonally until one axis lines up: (5, 2) takes two
// diagonal steps and three straight ones. If that cell is blocked, only the directions one turn to
// either side are tried.
std::int32_t CPlayerController::DirectionToDashTarget() const
{
    const CActor& leader = Owner();
    if (!roomDashTarget_)
        return leader.GetFacing();
    const CCell* own = OwnCell();
    if (!own)
        return -1;
    const std::int32_t toward = DirectionOfSigns(Sign(roomDashTarget_->X - own->X), Sign(roomDashTarget_->Y - own->Y));
    if (toward < 0)
        return -1; // standing on it
    for (std::int32_t turn : {0, 7, 1}) {
        const std::int32_t direction = (toward + turn) % 8;
        const CCell* cell = CellAhead(own, direction);
        if (!cell || !CanStepDiagonal(&leader, *Map(), cell, own, true))
            continue;
        // Ends the search instead of trying the next turn, so the dash halts before a visible
        // trap.
        if (const IGameObj* item = cell->Occupant(kItemLayer); item && IsTrap(item) && TrapVisible(item))
            return -1;
        return direction;
    }
    return -1;
}

// Makes one step per call. After kPosted, BeginAction puts the machine back in this state unless
// stopAfterStep_ is set; the other exits go through StopDash.
std::int32_t CPlayerController::InputRoomDash(Kavra::InputSystem::KaVirtualKey& keys)
{
    if (Has(Starvation) || Has(Debility)) {
        StopDash();
        return kNormal;
    }
    if (keys.IsPressed(kButtonMenu)) {
        StopDash();
        OpenMenu(0);
        return kMenus;
    }
    dashing_ = keys.IsDown(kButtonDash) ? 1 : 0;
    CCell* own = OwnCell();
    if (!own) {
        StopDash();
        return kNormal;
    }
    std::int32_t direction = Owner().GetFacing();
    if (roomDashTarget_) {
        direction = DirectionToDashTarget();
        if (direction < 0) {
            StopDash();
            return kNormal;
        }
    } else {
        // Follow the corridor.
        const CCell* ahead = CellAhead(own, direction);
        const bool left = IsOpen(CellAhead(own, direction + 6)), right = IsOpen(CellAhead(own, direction + 2));
        bool stop = false;
        // With the way ahead open, a side opening or a change between room and corridor stops the
        // dash. With it closed, exactly one open side is a bend to follow: facing 6 with the left
        // open gives 12 % 8 = 4. A dead end or a fork stops.
        if (IsOpen(ahead))
            stop = left || right || ((own->Room >= 0) != (ahead->Room >= 0));
        else if (left != right)
            direction = (direction + (left ? 6 : 2)) % 8;
        else
            stop = true;
        if (stop) {
            StopDash();
            return kNormal;
        }
    }
    // Fetched again because a bend or the target may have changed the direction.
    const CCell* ahead = CellAhead(own, direction);
    // A plain item is stepped on and ends the dash there, a visible trap ends it one cell before,
    // and a hidden trap changes nothing.
    if (const IGameObj* item = ahead ? ahead->Occupant(kItemLayer) : nullptr) {
        if (!IsTrap(item))
            stopAfterStep_ = 1;
        else if (TrapVisible(item)) {
            StopDash();
            return kNormal;
        }
    }
    IFloorRunState* floorRun = Owner().run ? Owner().run->floorRun : nullptr;
    if (const IGameObj* landform = ahead ? ahead->Occupant(kLandformLayer) : nullptr;
        landform && floorRun && floorRun->LandformKind(landform) == kDashStopLandform) {
        StopDash();
        return kNormal;
    }
    if (TryMove(direction))
        return kPosted;
    StopDash();
    return kNormal;
}
