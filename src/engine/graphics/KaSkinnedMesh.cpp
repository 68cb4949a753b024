/*
 * Builds a skinned mesh that creates its own motion controller, skin controller and root frame,
 * and gives them back together with the graphics reference when it is destroyed.
 */
#include "engine/graphics/KaSkinnedMesh.h"

#include "engine/graphics/IKavraGraphics.h"
#include "engine/graphics/KaFrame.h"
#include "engine/graphics/KaMotionController.h"
#include "engine/graphics/KaSkinController.h"

namespace Kavra::Graphics {

// The skinned mesh's parts have no owner geometry.
KaSkinnedMesh::KaSkinnedMesh(IKavraGraphics* graphics)
    : graphics_(KaAddRef(graphics)),
      motion_(new KaMotionController(nullptr)),
      skin_(new KaSkinController(nullptr)),
      root_(new KaFrame(nullptr, nullptr))
{
}

KaSkinnedMesh::~KaSkinnedMesh()
{
    // Releases in the reverse order of construction, so the graphics reference goes last.
    KaSafeRelease(root_);
    KaSafeRelease(skin_);
    KaSafeRelease(motion_);
    KaSafeRelease(graphics_);
}

} // namespace Kavra::Graphics
