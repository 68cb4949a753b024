/*
 * Computes the position afresh on each update from the summed time, either between the two end
 * points or from the offset table.
 */
#include "game/commands/CCmdMoveLocation.h"

#include "game/commands/CommandTiming.h"
#include "game/objects/IGameObj.h"

namespace {
constexpr float kRowsPerSecond = 60.0f;
}

bool CCmdMoveLocation::Update(float dt)
{
    if (!object_)
        return true;
    elapsed_ += dt;
    // The end is tested first, so Progress only sees a window longer than zero, and a long frame
    // still lands exactly on the target.
    if (elapsed_ >= end_) {
        object_->SetPosition(to_.x, to_.y);
        return true;
    }
    if (elapsed_ < start_)
        return false;
    const float t = CommandTiming::Progress(elapsed_, start_, end_);
    const float f = curve_ == Smooth ? CommandTiming::Smoothstep(t) : t;
    // With no rows, rows_ - 1 in TableOffset would wrap round to a huge index.
    if (offsets_ && rows_ > 0) {
        const FloatPoint offset = TableOffset(f);
        object_->SetPosition(from_.x + offset.x, from_.y + offset.y);
    } else {
        object_->SetPosition(from_.x + (to_.x - from_.x) * f, from_.y + (to_.y - from_.y) * f);
    }
    return false;
}

FloatPoint CCmdMoveLocation::TableOffset(float f) const
{
    // The row comes from the clock; a window longer than the table stays on its last row
    // instead of reading past it.
    std::size_t row = static_cast<std::size_t>(elapsed_ * kRowsPerSecond);
    if (row > rows_ - 1)
        row = rows_ - 1;
    // On the last row both ends are the same, so the offset holds still.
    const std::size_t next = row + 1 < rows_ ? row + 1 : row;
    const FloatPoint& a = offsets_[row];
    const FloatPoint& b = offsets_[next];
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}
