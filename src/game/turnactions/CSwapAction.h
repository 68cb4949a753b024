#pragma once
// The leader trades places with a partner: both slide past each other in 0.26 s, together
// with the other moves of the turn.

#include "game/actions/MoveAction.h"
#include "game/objects/GridPoint.h"

class CActor;
class ITurnHooks;
class CGameObjManager;

class CSwapAction : public MoveAction {
public:
    static constexpr float kDuration = 0.26f;

    /// Remembers both start cells.
    CSwapAction(CActor* actor, CActor* other);
    std::int32_t GetType() const override { return 1; }
    /// A bound actor only turns (false); otherwise the two exchange cells, the other loses 100
    /// of its gauge (not below 0) and is queued for the arrival checks.
    bool Prepare() override;
    /// Both face each other and start sliding; a party member reveals around its new cell.
    void Begin() override;
    /// Slides both; true once the duration has passed.
    bool Update(float dt) override;
    /// Both stand; whoever arrived on a cell without an item stops dashing.
    void End() override;

private:
    void StopDashUnlessOnItem(CActor& who);

    CActor* self_;
    CActor* other_;
    float elapsed_ = 0;
    float duration_ = kDuration;
    GridPoint selfStart_;
    GridPoint otherStart_;
    FloatPoint selfStartPosition_;
    FloatPoint otherStartPosition_;
    FloatPoint offset_;
};
