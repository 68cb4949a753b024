/*
 * Answers queries about a skinned mesh from fixed values and stored pointers; the getters add no
 * reference, so a caller that keeps a part beyond the mesh's life needs its own.
 */
#pragma once
// A skinned mesh: its own controllers and root frame; its animated hierarchy stays empty.

#include "engine/graphics/IKavraMesh.h"

namespace Kavra::Graphics {

class KaSkinnedMesh final : public KaRefCounted<IKavraSkinnedMesh> {
public:
    explicit KaSkinnedMesh(IKavraGraphics* graphics);

    IKavraGraphics* GetGraphics() const override { return graphics_; }
    std::uint32_t GetKind() const override { return kKaMeshSkinned; }
    std::uint32_t GetReservedValue() const override { return 4; }
    bool HasHierarchy() const override { return false; }
    IKavraMotionController* GetMotionController() const override { return motion_; }
    IKavraSkinController* GetSkinController() const override { return skin_; }
    IKavraFrame* GetRootFrame() const override { return root_; }
    void Update(float) override {}

private:
    // Private, so the mesh ends through its reference count and can't be deleted directly or put
    // on the stack.
    ~KaSkinnedMesh() override;

    IKavraGraphics* graphics_;
    IKavraMotionController* motion_;
    IKavraSkinController* skin_;
    IKavraFrame* root_;
};

} // namespace Kavra::Graphics
