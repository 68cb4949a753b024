#pragma once
// How the renderer draws the 3-D objects: geometry (its frame tree), particle sets and
// meshes. The renderer's DrawGeometry, DrawParticles and DrawMesh answer what these answer.

#include "engine/graphics/KaResult.h"

namespace Kavra::Graphics {

class IKavraBaseMesh;
class IKavraFrame;
class IKavraGeometry;
class IKavraParticles;
class IKavraRenderer;

/// Draws every mesh container of the tree: the frame's own, then its next sibling's tree,
/// then its first child's tree. False when a part fails.
bool KaDrawFrameTree(IKavraRenderer* renderer, IKavraFrame* frame);
/// kKaInvalidArgument for null; draws the geometry's frame tree, world back to identity; kKaOk.
KaResult KaDrawGeometry(IKavraRenderer* renderer, IKavraGeometry* geometry);
/// Each visible particle as a camera-facing square (lighting by the set's flag, no depth
/// writes); kKaFailed at the first failed draw. Lighting and depth writes end on.
KaResult KaDrawParticles(IKavraRenderer* renderer, IKavraParticles* particles);
/// kKaCreateFailed for null; kKaFailed for another kind or an empty hierarchy (always, as
/// nothing loads one).
KaResult KaDrawMesh(IKavraRenderer* renderer, IKavraBaseMesh* mesh);

} // namespace Kavra::Graphics
