#pragma once
// The skin controller of a geometry or skinned mesh.

#include "engine/graphics/IKavraSkinController.h"

namespace Kavra::Graphics {

class IKavraGeometry;

class KaSkinController final : public KaRefCounted<IKavraSkinController> {
public:
    /// Makes the skin and the skeleton; no root bone.
    explicit KaSkinController(IKavraGeometry* owner);

    IKavraSkin* GetSkin() const override { return skin_; }
    IKavraSkeleton* GetSkeleton() const override { return skeleton_; }
    std::uint32_t GetHierarchyValue() const override { return 0; }
    IKavraFrame* FindFrame(std::int32_t index) const override;
    /// Replaces the root bone frame (counted; null allowed).
    void SetRootBone(IKavraFrame* root);

private:
    ~KaSkinController() override;

    IKavraSkin* skin_;
    IKavraSkeleton* skeleton_;
    IKavraFrame* rootBone_ = nullptr;
};

} // namespace Kavra::Graphics
