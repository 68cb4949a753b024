#pragma once
// Meshes the renderer draws: a static mesh (kind 1) and a skinned mesh (kind 2).

#include "engine/graphics/IKavraRenderObject.h"

#include <cstdint>

namespace Kavra::Graphics {

class IKavraFrame;
class IKavraMotionController;
class IKavraSkinController;

/// Kinds answered by IKavraBaseMesh::GetKind.
enum KaMeshKind : std::uint32_t { kKaMeshStatic = 1, kKaMeshSkinned = 2 };

class IKavraBaseMesh : public IKavraRenderObject {
public:
    virtual std::uint32_t GetKind() const = 0;
    /// Reserved; answers 4 in both kinds.
    virtual std::uint32_t GetReservedValue() const = 0;
    /// True while the mesh's animated hierarchy holds frames (never, as nothing loads one).
    virtual bool HasHierarchy() const = 0;
};

class IKavraMesh : public IKavraBaseMesh {};

class IKavraStaticMesh : public IKavraMesh {};

class IKavraSkinnedMesh : public IKavraMesh {
public:
    virtual IKavraMotionController* GetMotionController() const = 0;
    virtual IKavraSkinController* GetSkinController() const = 0;
    virtual IKavraFrame* GetRootFrame() const = 0;
    virtual void Update(float time) = 0;
};

} // namespace Kavra::Graphics
