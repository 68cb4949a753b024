#pragma once
// Walks one actor along a path of cells. The actor occupies its last cell as soon as the
// walk is prepared; the action then carries the drawn position from cell to cell, 0.26 s
// for the whole walk at walk factor 1. An unseen walk is instant and never queued.

#include "game/actions/MoveAction.h"
#include "game/objects/GridPoint.h"

#include <vector>

class CCellMoveAction : public MoveAction {
public:
    static constexpr float kWalkSeconds = 0.26f;

    /// A walk of the actor from its cell to the destination.
    CCellMoveAction(IGameObj* actor, GridPoint destination);

    std::int32_t GetType() const override { return 0; }
    /// Moves the actor onto the last cell and faces it along the last step; true when some
    /// cell of the path is seen (the walk is to be drawn). A bound actor only turns (false);
    /// an unseen walk puts the actor's drawing on the last cell at once (false).
    bool Prepare() override;
    /// Plays from the first step; the step time is the walk time over the step count.
    void Begin() override;
    /// One frame of the current step; true when the last step has ended.
    bool Update(float dt) override;

    /// Lengthens the walk by one cell (the queue merges the actor's next step this way).
    void AppendCell(GridPoint cell) { path_.push_back(cell); }
    const std::vector<GridPoint>& GetPath() const { return path_; }

private:
    void SetUpStep();

    float elapsed_ = 0;
    float stepDuration_ = 0;
    std::int32_t subState_ = 0;
    std::int32_t stepIndex_ = 0;
    FloatPoint start_;
    FloatPoint delta_;
    std::int32_t stepCount_ = 0;
    std::vector<GridPoint> path_;
};
