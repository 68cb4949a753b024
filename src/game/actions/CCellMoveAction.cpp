/*
 * Moves an actor on the map first and lets its drawing catch up. Prepare settles the final cell
 * and decides whether the walk is seen; Begin divides the time among the steps; Update then
 * alternates between setting up a step and sliding along it until the last one ends.
 */
#include "game/actions/CCellMoveAction.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "game/actions/PlayerDashing.h"
#include "game/commands/ICommandActor.h"

#include <algorithm>

namespace {
constexpr std::int32_t kSettingUp = 0;
constexpr std::int32_t kMoving = 1;

std::int32_t DirectionOf(GridPoint from, GridPoint to)
{
    return VectorToDirection(static_cast<float>(to.x - from.x), static_cast<float>(to.y - from.y));
}

bool IsPartyMember(const ICommandActor& actor)
{
    return actor.GetCategory() == 0 || actor.GetCategory() == 1;
}
} // namespace

CCellMoveAction::CCellMoveAction(IGameObj* walker, GridPoint destination) : MoveAction(walker)
{
    // Without a walker the path stays empty, and Prepare refuses it.
    if (walker)
        path_ = {walker->cell, destination};
}

bool CCellMoveAction::Prepare()
{
    ICommandActor* walker = AsCommandActor(actor);
    if (!walker || !map || path_.size() < 2)
        return false;
    // Only the last step matters here, so running Prepare again after AppendCell carries the actor
    // just one cell further.
    const GridPoint prev = path_[path_.size() - 2];
    const GridPoint last = path_.back();
    const std::int32_t direction = DirectionOf(prev, last);
    // appliedAtOnce stays false, so the turn of a bound actor is not reported as a move carried
    // out.
    if (walker->IsBound()) {
        walker->SetFacing(direction);
        walker->PlayMotion(direction);
        return false;
    }
    const bool visible =
        std::any_of(path_.begin(), path_.end(), [&](GridPoint cell) { return map->IsTileVisible(actor, cell); });
    map->MoveObjectToCell(last.x, last.y, actor);
    walker->SetFacing(direction);
    if (visible)
        return true;
    walker->PlayMotion(direction);
    const FloatPoint at = actor->CellToPosition(last);
    actor->SetPosition(at.x, at.y);
    if (IsPartyMember(*walker))
        map->RevealAround(last, &prev, actor);
    appliedAtOnce = true;
    return false;
}

void CCellMoveAction::Begin()
{
    MoveAction::Begin();
    elapsed_ = 0;
    // Walks merge only while queued, so the path is complete by now.
    stepCount_ = static_cast<std::int32_t>(path_.size()) - 1;
    subState_ = kSettingUp;
    stepIndex_ = 0;
    const float walkFactor = actor ? actor->playRate2 : 1.0f;
    // The whole walk shares one duration: at walk factor 1, one step takes 0.26 s and two take
    // 0.13 s each; factor 2 halves both.
    stepDuration_ = (1.0f / walkFactor) * kWalkSeconds / static_cast<float>(std::max(stepCount_, 1));
}

void CCellMoveAction::SetUpStep()
{
    if (PlayerDashing) {
        // Jump to the last step and finish it in this frame.
        elapsed_ = stepDuration_;
        stepIndex_ = stepCount_ - 1;
    }
    const GridPoint from = path_[static_cast<std::size_t>(stepIndex_)];
    const GridPoint to = path_[static_cast<std::size_t>(stepIndex_) + 1];
    ICommandActor* walker = AsCommandActor(actor);
    const std::int32_t facing = DirectionOf(from, to);
    walker->SetFacing(facing);
    // The facing rows are the walk motions.
    if (actor->currentAnim != facing)
        actor->SetAnim(facing);
    if (IsPartyMember(*walker))
        map->RevealAround(to, &from, actor);
    start_ = actor->CellToPosition(from);
    const FloatPoint end = actor->CellToPosition(to);
    delta_ = {end.x - start_.x, end.y - start_.y};
    subState_ = kMoving;
}

bool CCellMoveAction::Update(float dt)
{
    if (!AsCommandActor(actor) || !map || stepCount_ < 1)
        return true;
    if (subState_ == kSettingUp)
        SetUpStep();
    if (subState_ != kMoving)
        return false;
    // Clamping makes the step end exactly on its cell; time left over from the frame is not
    // carried into the next step.
    elapsed_ = std::min(elapsed_ + dt, stepDuration_);
    const float f = stepDuration_ > 0 ? elapsed_ / stepDuration_ : 1.0f;
    actor->SetPosition(start_.x + delta_.x * f, start_.y + delta_.y * f);
    if (elapsed_ < stepDuration_)
        return false;
    if (++stepIndex_ >= stepCount_)
        return true;
    elapsed_ = 0;
    subState_ = kSettingUp;
    return false;
}
