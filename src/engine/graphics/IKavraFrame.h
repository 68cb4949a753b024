#pragma once
// A node of a frame tree: a name, its parent, its siblings and children, and mesh containers.

#include "engine/graphics/IKavraRefCountObject.h"
#include "engine/graphics/KaMeshContainer.h"

namespace Kavra::Graphics {

class IKavraGeometry;

class IKavraFrame : public IKavraRefCountObject {
public:
    virtual IKavraGeometry* GetOwner() const = 0;
    virtual void SetName(const char* name) = 0;
    virtual const char* GetName() const = 0;
    virtual IKavraFrame* GetParent() const = 0;
    /// A new child of this frame's parent; null for a frame without a parent.
    virtual IKavraFrame* CreateSibling() = 0;
    /// A new last child; this frame keeps the reference.
    virtual IKavraFrame* CreateChild() = 0;
    virtual IKavraFrame* GetFirstChild() const = 0;
    virtual IKavraFrame* GetLastChild() const = 0;
    virtual IKavraFrame* GetPrevSibling() const = 0;
    virtual IKavraFrame* GetNextSibling() const = 0;
    /// The first mesh container of the frame (null: none).
    virtual KaMeshContainer* GetMeshContainer() const = 0;
};

} // namespace Kavra::Graphics
