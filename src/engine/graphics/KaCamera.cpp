/*
 * Keeps a camera's lens and placement as plain values and builds both matrices from them on each
 * request. Nothing is cached, so a changed value shows in the next matrix asked for. The
 * single-value setters answer the camera itself, without adding a reference, so that calls can be
 * chained.
 */
#include "engine/graphics/KaCamera.h"

#include "engine/graphics/IKavraGraphics.h"

#include <algorithm>
#include <numbers>

namespace Kavra::Graphics {

KaCamera::KaCamera(IKavraGraphics* graphics) : graphics_(KaAddRef(graphics))
{
    SetPerspective(std::numbers::pi_v<float> / 4, 4.0f / 3.0f, 1.0f, 10000.0f);
}

KaCamera::~KaCamera() { KaSafeRelease(graphics_); }

void KaCamera::GetProjectionMatrix(KaMatrix& out) const { out = KaPerspectiveMatrix(fov_, aspect_, near_, far_); }

void KaCamera::SetPerspective(float fov, float aspect, float nearZ, float farZ)
{
    fov_ = fov;
    aspect_ = aspect;
    near_ = nearZ;
    far_ = farZ;
    // Setting a perspective also clears the orthographic flag, so SetOrthographic(true) has to
    // come after this call to last.
    orthographic_ = false;
}

IKavraCamera* KaCamera::SetFov(float fov)
{
    fov_ = fov;
    return this;
}

void KaCamera::GetViewMatrix(KaMatrix& out) const { out = KaLookAtMatrix(position_, target_, up_); }

IKavraCamera* KaCamera::SetPosition(const float position[3])
{
    std::copy_n(position, 3, position_);
    return this;
}

IKavraCamera* KaCamera::SetTarget(const float target[3])
{
    std::copy_n(target, 3, target_);
    return this;
}

IKavraCamera* KaCamera::SetUp(const float up[3])
{
    std::copy_n(up, 3, up_);
    return this;
}

IKavraCamera* KaCamera::SetOrthographic(bool orthographic)
{
    orthographic_ = orthographic;
    return this;
}

} // namespace Kavra::Graphics
