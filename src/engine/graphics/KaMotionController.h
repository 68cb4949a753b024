#pragma once
// The motion controller of a geometry or skinned mesh. Its owner's animated hierarchy is
// always empty (no loader fills it), so each operation answers the empty state.

#include "engine/graphics/IKavraMotionController.h"

namespace Kavra::Graphics {

class IKavraGeometry;

class KaMotionController final : public KaRefCounted<IKavraMotionController> {
public:
    explicit KaMotionController(IKavraGeometry* owner) : owner_(owner) {}

    std::uint32_t ReservedQuery(std::uint32_t) const override { return 0; }
    std::uint32_t GetAnimationCount() const override { return 0; }
    std::uint32_t ReservedOperation(std::uint32_t, std::uint32_t) override { return 0; }
    std::uint32_t ReservedBlend(std::uint32_t, std::uint32_t, float, float) override { return 0; }
    KaResult SelectAnimation(std::uint32_t, float, float) override { return kKaFailed; }
    std::uint32_t ReservedTrackQuery(std::uint32_t) const override { return 0; }
    std::uint32_t GetCurrentAnimation() const override { return 0; }
    float GetPosition() const override { return 0.0f; }
    void SetLooping(bool) override {}
    bool IsLooping() const override { return false; }
    IKavraGeometry* GetOwner() const { return owner_; }

private:
    ~KaMotionController() override = default;

    IKavraGeometry* owner_;
};

} // namespace Kavra::Graphics
