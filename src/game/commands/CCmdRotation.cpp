/*
 * Sets the rotation from the elapsed share of the window.
 */
#include "game/commands/CCmdRotation.h"

#include "game/commands/CommandTiming.h"
#include "game/objects/IGameObj.h"

bool CCmdRotation::Update(float dt)
{
    if (!object_)
        return true;
    elapsed_ += dt;
    if (elapsed_ >= end_) {
        object_->rotation = to_;
        return true;
    }
    if (elapsed_ < start_)
        return false;
    // Plain interpolation without wrapping: from 350 to 10 it turns back through 180, not on
    // through 360.
    object_->rotation = from_ + (to_ - from_) * CommandTiming::Progress(elapsed_, start_, end_);
    return false;
}
