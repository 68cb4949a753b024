#pragma once
// A camera: projection and view matrices for the renderer.

#include "engine/graphics/IKavraRefCountObject.h"
#include "engine/graphics/KaMatrixMath.h"

namespace Kavra::Graphics {

class IKavraCamera : public IKavraRefCountObject {
public:
    virtual bool IsOrthographic() const = 0;
    /// The perspective projection for column vectors (the orthographic flag is not read).
    virtual void GetProjectionMatrix(KaMatrix& out) const = 0;
    /// Stores the four values and clears the orthographic flag.
    virtual void SetPerspective(float fov, float aspect, float nearZ, float farZ) = 0;
    virtual float GetFov() const = 0;
    virtual IKavraCamera* SetFov(float fov) = 0;
    virtual float GetAspect() const = 0;
    virtual float GetNearZ() const = 0;
    virtual float GetFarZ() const = 0;
    /// The view matrix for column vectors.
    virtual void GetViewMatrix(KaMatrix& out) const = 0;
    virtual const float* GetPosition() const = 0;
    virtual IKavraCamera* SetPosition(const float position[3]) = 0;
    virtual const float* GetTarget() const = 0;
    virtual IKavraCamera* SetTarget(const float target[3]) = 0;
    virtual const float* GetUp() const = 0;
    virtual IKavraCamera* SetUp(const float up[3]) = 0;
    /// Sets the flag only.
    virtual IKavraCamera* SetOrthographic(bool orthographic) = 0;
};

} // namespace Kavra::Graphics
