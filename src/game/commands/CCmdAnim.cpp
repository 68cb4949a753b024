/*
 * Rebuilds an object's position, scale, rotation and alpha each frame from the sum of its keys.
 * Update moves each key's clock on and Contribution turns that time into an amount. The object's
 * former values are not kept, so a channel without keys is written as 0, scale and alpha included.
 */
#include "game/commands/CCmdAnim.h"

#include "game/commands/CommandTiming.h"
#include "game/objects/IGameObj.h"

#include <cmath>

namespace {
constexpr std::size_t kKeyBlock = 32;
}

void CCmdAnim::AddKey(const Key& key)
{
    if (keys_.size() == keys_.capacity())
        keys_.reserve(keys_.size() + kKeyBlock);
    keys_.push_back(key);
}

float CCmdAnim::Contribution(const Key& key)
{
    if (key.elapsed < key.start)
        return 0;
    // Past its end a key goes on adding its full amount, the wave included, so later keys build on
    // it.
    if (key.elapsed >= key.end)
        return key.amount;
    const float t = CommandTiming::Progress(key.elapsed, key.start, key.end);
    switch (key.curve) {
    case Step:
        return key.amount;
    case Linear:
        return key.amount * t;
    case EaseIn:
        return key.amount * t * t;
    case EaseOut:
        return key.amount * t * (2.0f - t);
    case Smooth:
        return key.amount * CommandTiming::Smoothstep(t);
    case Wave: {
        const float cycles = key.period > 0 ? (key.elapsed - key.start) / key.period : 0.0f;
        // The fraction of the current cycle: at 0.25 the result is about 0.97 of the amount, at
        // 0.5 it is 0, and at 0.75 about -0.97.
        const float u = cycles - std::floor(cycles);
        // 6 sqrt 3 scales the cubic's extremes to -1 and 1.
        return key.amount * 6.0f * std::sqrt(3.0f) * u * (2.0f * u - 1.0f) * (u - 1.0f);
    }
    }
    return 0;
}

bool CCmdAnim::Update(float dt)
{
    if (!object_)
        return true;
    elapsed_ += dt;
    if (elapsed_ < start_)
        return false;
    sums_.fill(0);
    bool running = false;
    for (Key& key : keys_) {
        // Key times count from the command's start, but the first active frame adds its whole dt:
        // with start 1 and frames of 0.6, the keys stand at 0.6 when the command stands at 1.2.
        key.elapsed += dt;
        sums_[key.channel] += Contribution(key);
        running = running || key.elapsed < key.end;
    }
    const FloatPoint base = baseOffset_ ? *baseOffset_ : FloatPoint{};
    object_->SetPosition(sums_[X] + base.x, sums_[Y] + base.y);
    object_->SetScale(sums_[ScaleX], sums_[ScaleY]);
    object_->rotation = sums_[Rotation];
    object_->alpha = CommandTiming::TruncatedByte(sums_[Alpha] * 255.0f);
    return !running;
}
