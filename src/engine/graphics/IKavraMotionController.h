#pragma once
// Keyframe animation of a geometry or skinned mesh, forwarded to its animated hierarchy.
// The engine loads no animation, so every answer is the empty hierarchy's.

#include "engine/graphics/IKavraRefCountObject.h"
#include "engine/graphics/KaResult.h"

#include <cstdint>

namespace Kavra::Graphics {

class IKavraMotionController : public IKavraRefCountObject {
public:
    /// Reserved query; answers 0.
    virtual std::uint32_t ReservedQuery(std::uint32_t value) const = 0;
    virtual std::uint32_t GetAnimationCount() const = 0;
    /// Reserved operation; answers 0.
    virtual std::uint32_t ReservedOperation(std::uint32_t a, std::uint32_t b) = 0;
    /// Reserved operation; answers 0.
    virtual std::uint32_t ReservedBlend(std::uint32_t a, std::uint32_t b, float c, float d) = 0;
    /// kKaOk when the hierarchy takes the animation, kKaFailed otherwise.
    virtual KaResult SelectAnimation(std::uint32_t index, float blendDuration, float position) = 0;
    /// Reserved query; answers 0.
    virtual std::uint32_t ReservedTrackQuery(std::uint32_t value) const = 0;
    virtual std::uint32_t GetCurrentAnimation() const = 0;
    /// Ticks of 1/4800 s.
    virtual float GetPosition() const = 0;
    virtual void SetLooping(bool looping) = 0;
    virtual bool IsLooping() const = 0;
};

} // namespace Kavra::Graphics
