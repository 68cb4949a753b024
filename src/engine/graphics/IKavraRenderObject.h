#pragma once
// A 3-D object the renderer draws; it keeps the graphics object that made it alive.

#include "engine/graphics/IKavraRefCountObject.h"

namespace Kavra::Graphics {

class IKavraGraphics;

class IKavraRenderObject : public IKavraRefCountObject {
public:
    /// The graphics object that made this one (no reference added).
    virtual IKavraGraphics* GetGraphics() const = 0;
};

} // namespace Kavra::Graphics
