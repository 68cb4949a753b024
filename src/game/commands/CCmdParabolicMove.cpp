/*
 * Adds a parabolic lift to a straight line between the two points.
 */
#include "game/commands/CCmdParabolicMove.h"

#include "game/commands/CommandTiming.h"
#include "game/objects/IGameObj.h"

bool CCmdParabolicMove::Update(float dt)
{
    if (!object_)
        return true;
    elapsed_ += dt;
    if (elapsed_ >= end_) {
        object_->SetPosition(to_.x, to_.y);
        return true;
    }
    if (elapsed_ < start_)
        return false;
    const float t = CommandTiming::Progress(elapsed_, start_, end_);
    // The lift is 0 at both ends and negative between them: with height 40 it is -30 at t = 0.25
    // and -40 at t = 0.5.
    object_->SetPosition(from_.x + (to_.x - from_.x) * t,
                         from_.y + (to_.y - from_.y) * t + 4.0f * t * (t - 1.0f) * height_);
    return false;
}
