#pragma once
// The engine's camera; the renderer makes one as its default camera.

#include "engine/graphics/IKavraCamera.h"

namespace Kavra::Graphics {

class IKavraGraphics;

class KaCamera final : public KaRefCounted<IKavraCamera> {
public:
    /// Holds a reference to the graphics object; position (160, 90, 160) looking at the
    /// origin, field of view pi/4, aspect 4:3, near 1, far 10000.
    explicit KaCamera(IKavraGraphics* graphics);

    bool IsOrthographic() const override { return orthographic_; }
    void GetProjectionMatrix(KaMatrix& out) const override;
    void SetPerspective(float fov, float aspect, float nearZ, float farZ) override;
    float GetFov() const override { return fov_; }
    IKavraCamera* SetFov(float fov) override;
    float GetAspect() const override { return aspect_; }
    float GetNearZ() const override { return near_; }
    float GetFarZ() const override { return far_; }
    void GetViewMatrix(KaMatrix& out) const override;
    const float* GetPosition() const override { return position_; }
    IKavraCamera* SetPosition(const float position[3]) override;
    const float* GetTarget() const override { return target_; }
    IKavraCamera* SetTarget(const float target[3]) override;
    const float* GetUp() const override { return up_; }
    IKavraCamera* SetUp(const float up[3]) override;
    IKavraCamera* SetOrthographic(bool orthographic) override;

private:
    ~KaCamera() override;

    IKavraGraphics* graphics_;
    float fov_ = 0, aspect_ = 0, near_ = 0, far_ = 0;
    bool orthographic_ = false;
    float position_[3] = {160, 90, 160};
    float target_[3] = {0, 0, 0};
    float up_[3] = {0, 1, 0};
};

} // namespace Kavra::Graphics
