#pragma once
// The engine's geometry: a root frame, a material library and the two controllers.

#include "engine/graphics/IKavraGeometry.h"

namespace Kavra::Graphics {

class KaGeometry final : public KaRefCounted<IKavraGeometry> {
public:
    /// Holds a reference to graphics; makes the library, controllers and root frame.
    explicit KaGeometry(IKavraGraphics* graphics);

    IKavraGraphics* GetGraphics() const override { return graphics_; }
    IKavraMaterialLibrary* GetMaterialLibrary() const override { return materials_; }
    IKavraMotionController* GetMotionController() const override { return motion_; }
    IKavraSkinController* GetSkinController() const override { return skin_; }
    IKavraFrame* GetRootFrame() const override { return root_; }
    void Update(float) override {}

private:
    ~KaGeometry() override;

    IKavraGraphics* graphics_;
    IKavraMaterialLibrary* materials_;
    IKavraMotionController* motion_;
    IKavraSkinController* skin_;
    IKavraFrame* root_;
};

} // namespace Kavra::Graphics
