/*
 * Blends each colour channel separately and writes the result into the object's tint bytes.
 */
#include "game/commands/CCmdSetColor.h"

#include "game/commands/CommandTiming.h"
#include "game/objects/IGameObj.h"

void CCmdSetColor::Write(float red, float green, float blue) const
{
    // The object keeps its tint as blue, green, red.
    object_->tint[0] = CommandTiming::TruncatedByte(blue * 255.0f);
    object_->tint[1] = CommandTiming::TruncatedByte(green * 255.0f);
    object_->tint[2] = CommandTiming::TruncatedByte(red * 255.0f);
}

bool CCmdSetColor::Update(float dt)
{
    if (!object_)
        return true;
    elapsed_ += dt;
    if (elapsed_ >= end_) {
        Write(to_[0], to_[1], to_[2]);
        return true;
    }
    if (elapsed_ < start_)
        return false;
    const float t = CommandTiming::Progress(elapsed_, start_, end_);
    Write(from_[0] + (to_[0] - from_[0]) * t, from_[1] + (to_[1] - from_[1]) * t, from_[2] + (to_[2] - from_[2]) * t);
    return false;
}
