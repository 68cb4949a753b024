#pragma once
// A geometry: a frame tree with materials, skinning and animation, drawn by the renderer.

#include "engine/graphics/IKavraRenderObject.h"

namespace Kavra::Graphics {

class IKavraFrame;
class IKavraMaterialLibrary;
class IKavraMotionController;
class IKavraSkinController;

class IKavraGeometry : public IKavraRenderObject {
public:
    virtual IKavraMaterialLibrary* GetMaterialLibrary() const = 0;
    virtual IKavraMotionController* GetMotionController() const = 0;
    virtual IKavraSkinController* GetSkinController() const = 0;
    virtual IKavraFrame* GetRootFrame() const = 0;
    /// Advances the animation by time (frames of 1/80 s); nothing while no animation is loaded.
    virtual void Update(float time) = 0;
};

} // namespace Kavra::Graphics
