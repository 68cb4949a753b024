/*
 * Exchanges two actors on the map first and lets the display catch up. Prepare does the swap, so
 * afterwards each actor's cell is its destination, while Begin and Update slide between the start
 * cells saved by the constructor. The action must therefore be built before the swap, and Prepare
 * must run before Begin.
 */
#include "game/turnactions/CSwapAction.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"

#include <algorithm>

namespace {
std::int32_t DirectionBetween(GridPoint from, GridPoint to)
{
    return VectorToDirection(static_cast<float>(to.x - from.x), static_cast<float>(to.y - from.y));
}
} // namespace

CSwapAction::CSwapAction(CActor* actor, CActor* other)
    : MoveAction(actor), self_(actor), other_(other), selfStart_(actor->cell), otherStart_(other->cell)
{
}

bool CSwapAction::Prepare()
{
    if (self_->conditions.IsActive(Bind)) {
        self_->SetFacing(DirectionBetween(selfStart_, otherStart_));
        self_->PlayMotion(self_->GetFacing());
        return false;
    }
    if (map)
        map->SwapObjects(self_, other_);
    // The floor at zero matters for small values: a gauge of 250 becomes 150, but 60 becomes 0
    // instead of -40.
    other_->gauge = static_cast<std::int16_t>(std::max(0, other_->gauge - 100));
    if (self_->run && self_->run->turns)
        self_->run->turns->ClassifyUnit(other_);
    return true;
}

void CSwapAction::Begin()
{
    elapsed_ = 0;
    duration_ = kDuration;
    running = true;
    selfStartPosition_ = self_->CellToPosition(selfStart_);
    otherStartPosition_ = other_->CellToPosition(otherStart_);
    // One offset serves both actors: self_ adds it and other_ subtracts it, so each ends on the
    // other's start.
    offset_ = {otherStartPosition_.x - selfStartPosition_.x, otherStartPosition_.y - selfStartPosition_.y};
    const std::int32_t facing = DirectionBetween(selfStart_, otherStart_);
    self_->SetFacing(facing);
    // Of eight directions, four steps are a half turn and the mask wraps the result: 6 + 4 = 10
    // becomes 2.
    other_->SetFacing((facing + 4) & 7);
    for (CActor* who : {self_, other_}) {
        if (who->currentAnim != who->GetFacing())
            who->SetAnim(who->GetFacing());
        who->playRate = 1.0f;
    }
    if (map && self_->IsPartyMember())
        map->RevealAround(self_->cell, nullptr, self_);
}

bool CSwapAction::Update(float dt)
{
    // Capping the time keeps a long frame from overshooting; at 0.13 s u is 0.5 and the two meet
    // halfway.
    elapsed_ = std::min(elapsed_ + dt, duration_);
    const float u = elapsed_ / duration_;
    self_->SetPosition(selfStartPosition_.x + offset_.x * u, selfStartPosition_.y + offset_.y * u);
    other_->SetPosition(otherStartPosition_.x - offset_.x * u, otherStartPosition_.y - offset_.y * u);
    return elapsed_ >= duration_;
}

void CSwapAction::StopDashUnlessOnItem(CActor& who)
{
    // A missing map or cell counts as no item, so the dash is stopped then too.
    const CCell* cell = map ? map->GetCell(who.cell.x, who.cell.y) : nullptr;
    if (cell && cell->Occupant(kGameObjItem))
        return;
    who.Manager().SendMessage(who.id, -1, 0, 0, 0);
}

void CSwapAction::End()
{
    self_->PlayMotion(self_->GetFacing());
    other_->PlayMotion(other_->GetFacing());
    StopDashUnlessOnItem(*self_);
    StopDashUnlessOnItem(*other_);
    running = false;
}
