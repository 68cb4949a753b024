/*
 * Builds the parts of a geometry, each with a pointer back to it, and releases them again when the
 * geometry goes.
 */
#include "engine/graphics/KaGeometry.h"

#include "engine/graphics/IKavraGraphics.h"
#include "engine/graphics/KaFrame.h"
#include "engine/graphics/KaMaterialLibrary.h"
#include "engine/graphics/KaMotionController.h"
#include "engine/graphics/KaSkinController.h"

namespace Kavra::Graphics {

KaGeometry::KaGeometry(IKavraGraphics* graphics)
    : graphics_(KaAddRef(graphics)),
      materials_(new KaMaterialLibrary(this)),
      motion_(new KaMotionController(this)),
      skin_(new KaSkinController(this)),
      root_(new KaFrame(this, nullptr))
{
}

KaGeometry::~KaGeometry()
{
    // Reverse order of construction: the graphics reference goes last, so it is still held while
    // the parts are released.
    KaSafeRelease(root_);
    KaSafeRelease(skin_);
    KaSafeRelease(motion_);
    KaSafeRelease(materials_);
    KaSafeRelease(graphics_);
}

} // namespace Kavra::Graphics
