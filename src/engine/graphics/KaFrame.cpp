/*
 * Appends new frames to the end of their parent's doubly linked child list and releases that list
 * when the parent dies.
 */
#include "engine/graphics/KaFrame.h"

namespace Kavra::Graphics {

KaFrame::KaFrame(IKavraGeometry* owner, KaFrame* parent) : owner_(owner), parent_(parent) {}

KaFrame::~KaFrame()
{
    KaFrame* child = firstChild_;
    while (child) {
        // The link is read first, because Release may free the child.
        KaFrame* next = child->nextSibling_;
        child->Release();
        child = next;
    }
}

// The new frame goes to the end of the parent's list, not next to this one.
IKavraFrame* KaFrame::CreateSibling() { return parent_ ? parent_->CreateChild() : nullptr; }

IKavraFrame* KaFrame::CreateChild()
{
    auto* child = new KaFrame(owner_, this);
    if (lastChild_) {
        lastChild_->nextSibling_ = child;
        child->prevSibling_ = lastChild_;
    } else {
        firstChild_ = child;
    }
    lastChild_ = child;
    return child;
}

} // namespace Kavra::Graphics
