#pragma once
// The dungeon camera: follows the leader with a damped spring (or snaps to it), shakes on
// request, and answers the rectangle of the world the screen shows. The run owns it.

#include "dungeon/map/IMapCameraView.h"
#include "game/commands/ICameraControl.h"
#include "game/objects/FloatPoint.h"

#include <cstdint>

class CGameObjManager;
class IGameObj;

class CDungeonCamera : public IMapCameraView, public ICameraControl {
public:
    /// A camera over a view of 1280 x 720 following nothing; `objects` resolves follow targets.
    explicit CDungeonCamera(CGameObjManager* objects = nullptr) : objects_(objects) {}

    /// Follow step, shake step, then the view origin, over dt seconds.
    void Update(float dt);
    /// In fixed mode looks at (x, y); in follow mode at the target's position ((x, y) without one).
    void SnapTo(float x, float y);
    /// Sets the view size and recomputes the origin.
    void SetViewSize(std::int32_t width, std::int32_t height);
    void SetVerticalOffset(float offset) { verticalOffset_ = offset; }
    /// Follows the object (null: nothing to follow).
    void SetTarget(IGameObj* target) { target_ = target; }
    IGameObj* GetTarget() const { return target_; }
    /// 0 snaps to the target each step; otherwise the spring eases towards it.
    void SetSmooth(bool smooth) { smooth_ = smooth; }

    ViewRect GetViewRect() const override;
    FloatPoint GetOrigin() const override { return origin_; }
    float GetVerticalOffset() const override { return verticalOffset_; }
    /// Follows the listed object of that id; -1 or an unknown id follows nothing.
    void SetFollowTarget(std::int32_t objectId) override;

    void Shake(float amplitude, float duration, float period) override;
    std::int32_t GetFollow() const override { return follow_; }
    void SetFollow(std::int32_t follow) override { follow_ = follow; }

    FloatPoint GetLookAt() const { return lookAt_; }
    FloatPoint GetShakeOffset() const { return shake_; }
    bool IsShaking() const { return shaking_; }

private:
    void FollowStep(float dt);
    void ShakeStep(float dt);
    void UpdateOrigin();

    CGameObjManager* objects_;
    std::int16_t width_ = 1280;
    std::int16_t height_ = 720;
    float verticalOffset_ = 0;
    FloatPoint lookAt_;
    FloatPoint origin_;
    FloatPoint targetPosition_;
    FloatPoint previousTarget_;
    IGameObj* target_ = nullptr;
    float restDistance_ = 0;
    float stiffness_ = 10;
    float damping_ = 1;
    std::int32_t follow_ = 1;
    bool smooth_ = true;
    bool shaking_ = false;
    float shakeDuration_ = 0;
    float shakeElapsed_ = 0;
    float shakeAmplitude_ = 0;
    float shakePeriodX_ = 0;
    float shakePeriodY_ = 0;
    FloatPoint shake_;
};
