/*
 * Sets the alpha from the elapsed share of the window, bent by a quadratic curve.
 */
#include "game/commands/CCmdSetAlpha.h"

#include "game/commands/CommandTiming.h"
#include "game/objects/IGameObj.h"

bool CCmdSetAlpha::Update(float dt)
{
    if (!object_)
        return true;
    elapsed_ += dt;
    if (elapsed_ >= end_) {
        object_->alpha = to_;
        return true;
    }
    if (elapsed_ < start_)
        return false;
    const float t = CommandTiming::Progress(elapsed_, start_, end_);
    // Halfway, g is 0.75 for a rise and 0.25 for a fall, so both 0 to 200 and 200 to 0 pass 150.
    const float g = from_ < to_ ? t * (2.0f - t) : t * t;
    object_->alpha = CommandTiming::TruncatedByte(from_ + (static_cast<float>(to_) - from_) * g);
    return false;
}
