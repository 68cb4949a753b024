/*
 * Keeps one counted reference to the graphics object from construction to destruction.
 */
#include "engine/graphics/KaStaticMesh.h"

#include "engine/graphics/IKavraGraphics.h"

namespace Kavra::Graphics {

KaStaticMesh::KaStaticMesh(IKavraGraphics* graphics) : graphics_(KaAddRef(graphics)) {}

KaStaticMesh::~KaStaticMesh() { KaSafeRelease(graphics_); }

} // namespace Kavra::Graphics
