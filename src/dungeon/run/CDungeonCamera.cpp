/*
 * Moves the dungeon view each frame: the look-at point eases or jumps to the target, a decaying
 * shake offset is worked out beside it, and both are then combined into the view's top-left
 * origin. Setters that move or resize the view recompute the origin at once, while a new target or
 * shake shows from the next update.
 */
#include "dungeon/run/CDungeonCamera.h"

#include "game/objects/CGameObjManager.h"
#include "game/objects/IGameObj.h"

#include <cmath>
#include <numbers>

namespace {

/// One wave of the shake over u in [0, 1): starts and ends at 0, peaks at +-1.
float ShakeWave(float u)
{
    // The bare cubic peaks at √3/18, near u = 0.211 and 0.789, so this factor of 6√3 scales the
    // peaks to +1 and -1.
    const float k = 6.0f * std::sqrt(3.0f);
    return k * u * (2.0f * u - 1.0f) * (u - 1.0f);
}

float Fract(float v)
{
    return v - std::floor(v);
}

} // namespace

void CDungeonCamera::Update(float dt)
{
    if (follow_)
        FollowStep(dt);
    if (shaking_)
        ShakeStep(dt);
    UpdateOrigin();
}

void CDungeonCamera::FollowStep(float dt)
{
    // Without a target the last known position stays, so the camera still settles there.
    if (target_)
        targetPosition_ = target_->position;
    if (!smooth_) {
        lookAt_ = previousTarget_ = targetPosition_;
        return;
    }
    const float dx = lookAt_.x - targetPosition_.x;
    const float dy = lookAt_.y - targetPosition_.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Already on the target: the direction below would divide by zero.
    if (length < 0.00001f)
        return;
    const float ux = dx / length;
    const float uy = dy / length;
    const float velocity = ((previousTarget_.x - targetPosition_.x) * dt) * ux +
                           ((previousTarget_.y - targetPosition_.y) * dt) * uy;
    // The direction points from target to camera, so a negative step closes the gap. With rest
    // distance 0, stiffness 10, a still target and dt 0.02, a gap of 100 shrinks by 20.
    const float step = dt * (damping_ * velocity + stiffness_ * (restDistance_ - length));
    lookAt_.x += ux * step;
    lookAt_.y += uy * step;
    previousTarget_ = targetPosition_;
}

void CDungeonCamera::ShakeStep(float dt)
{
    shakeElapsed_ += dt;
    // Frame times summed in float fall a hair short of the duration they add up to: the
    // frame that reaches it within that rounding ends the shake.
    constexpr float kRounding = 1e-4f;
    if (shakeElapsed_ >= shakeDuration_ - kRounding) {
        shakeElapsed_ = shakeDuration_;
        shaking_ = false;
        shake_ = {};
        return;
    }
    // The envelope falls from full amplitude to zero: halfway through, amplitude 10 leaves about
    // 2.9.
    const float decay =
        shakeAmplitude_ * (1.0f - std::sin(std::numbers::pi_v<float> / 2.0f * shakeElapsed_ / shakeDuration_));
    shake_.x = shakePeriodX_ > 0 ? ShakeWave(Fract(shakeElapsed_ / shakePeriodX_)) * decay : 0.0f;
    shake_.y = shakePeriodY_ > 0 ? ShakeWave(Fract(shakeElapsed_ / shakePeriodY_)) * decay : 0.0f;
}

void CDungeonCamera::UpdateOrigin()
{
    origin_.x = lookAt_.x + shake_.x - width_ / 2.0f;
    origin_.y = lookAt_.y + shake_.y - height_ / 2.0f - verticalOffset_;
}

void CDungeonCamera::SnapTo(float x, float y)
{
    if (!follow_) {
        lookAt_ = {x, y};
    } else {
        const FloatPoint at = target_ ? target_->position : FloatPoint{x, y};
        // Setting all three points together leaves the spring no gap to close.
        lookAt_ = targetPosition_ = previousTarget_ = at;
    }
    UpdateOrigin();
}

void CDungeonCamera::SetViewSize(std::int32_t width, std::int32_t height)
{
    width_ = static_cast<std::int16_t>(width);
    height_ = static_cast<std::int16_t>(height);
    UpdateOrigin();
}

IMapCameraView::ViewRect CDungeonCamera::GetViewRect() const
{
    // Leaves the shake out, unlike the origin, so the rectangle holds steady while the picture
    // trembles.
    ViewRect rect;
    rect.Left = lookAt_.x - width_ / 2.0f;
    rect.Right = lookAt_.x + width_ / 2.0f;
    rect.Top = lookAt_.y - height_ / 2.0f - verticalOffset_;
    rect.Bottom = lookAt_.y + height_ / 2.0f - verticalOffset_;
    return rect;
}

void CDungeonCamera::SetFollowTarget(std::int32_t objectId)
{
    target_ = (objectId >= 0 && objects_) ? objects_->FindById(objectId) : nullptr;
}

void CDungeonCamera::Shake(float amplitude, float duration, float period)
{
    // Ignoring this request leaves a running shake untouched and keeps the decay's divisor above
    // zero.
    if (duration <= 0)
        return;
    shakeAmplitude_ = amplitude;
    shakeDuration_ = duration;
    shakeElapsed_ = 0;
    shakePeriodX_ = shakePeriodY_ = period;
    shaking_ = true;
}
