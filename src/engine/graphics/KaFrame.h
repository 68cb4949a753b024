/*
 * Keeps one node of a frame hierarchy as plain pointers to its parent, neighbours and first and
 * last child, of which only the children are released by the node.
 */
#pragma once
// A frame of a frame tree; it owns its children.

#include "engine/graphics/IKavraFrame.h"

#include <string>

namespace Kavra::Graphics {

class KaFrame final : public KaRefCounted<IKavraFrame> {
public:
    /// A frame of the owner under parent (null: a root).
    KaFrame(IKavraGeometry* owner, KaFrame* parent);

    IKavraGeometry* GetOwner() const override { return owner_; }
    // Null is stored as an empty name, so GetName never answers null.
    void SetName(const char* name) override { name_ = name ? name : ""; }
    const char* GetName() const override { return name_.c_str(); }
    IKavraFrame* GetParent() const override { return parent_; }
    IKavraFrame* CreateSibling() override;
    IKavraFrame* CreateChild() override;
    IKavraFrame* GetFirstChild() const override { return firstChild_; }
    IKavraFrame* GetLastChild() const override { return lastChild_; }
    IKavraFrame* GetPrevSibling() const override { return prevSibling_; }
    IKavraFrame* GetNextSibling() const override { return nextSibling_; }
    KaMeshContainer* GetMeshContainer() const override { return meshContainers_; }

private:
    ~KaFrame() override;

    // Not counted: the geometry holds the root frame, and a counted pointer back would keep both
    // alive.
    IKavraGeometry* owner_;
    std::string name_;
    KaFrame* parent_;
    KaFrame* prevSibling_ = nullptr;
    KaFrame* nextSibling_ = nullptr;
    KaFrame* firstChild_ = nullptr;
    // Null exactly when firstChild_ is; it lets CreateChild append without walking the list.
    KaFrame* lastChild_ = nullptr;
    KaMeshContainer* meshContainers_ = nullptr;
};

} // namespace Kavra::Graphics
