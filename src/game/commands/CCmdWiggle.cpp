/*
 * Computes the alpha from the elapsed share of the window as a clamped sum of two sines.
 */
#include "game/commands/CCmdWiggle.h"

#include "game/commands/CommandTiming.h"
#include "game/objects/IGameObj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

bool CCmdWiggle::Update(float dt)
{
    if (!object_)
        return true;
    elapsed_ += dt;
    if (elapsed_ >= end_)
        return true;
    if (elapsed_ < start_)
        return false;
    const float t = CommandTiming::Progress(elapsed_, start_, end_);
    // t runs from 0 to 1, so the frequency counts cycles per window, not per second: 2 gives two
    // slow waves and eight fast ones.
    const float omega = 2.0f * std::numbers::pi_v<float> * frequency_;
    // Negative swings are cut off at the floor, which must be at most 1 for std::clamp.
    const float v = std::clamp(floor_ + amplitude_ * (std::sin(4.0f * omega * t) + std::sin(omega * t)), floor_, 1.0f);
    // The one byte write that rounds.
    object_->alpha = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    return false;
}
