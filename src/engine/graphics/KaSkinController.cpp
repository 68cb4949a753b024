/*
 * Owns a skin, a skeleton and an optional root bone, and finds a bone by its position in a
 * depth-first walk below that root.
 */
#include "engine/graphics/KaSkinController.h"

#include "engine/graphics/IKavraFrame.h"
#include "engine/graphics/KaSkeleton.h"
#include "engine/graphics/KaSkin.h"

namespace Kavra::Graphics {

namespace {

constexpr std::int32_t kNotNumbered = -1;

/// Numbers the frames below the first visited one from 0, children last to first, depth first.
IKavraFrame* Visit(IKavraFrame* frame, std::int32_t index, std::int32_t& counter)
{
    // The root itself is never returned. If its last child B has one child C and its first child
    // is A, then B is 0, C is 1 and A is 2.
    if (counter != kNotNumbered && counter == index)
        return frame;
    counter = counter == kNotNumbered ? 0 : counter + 1;
    for (IKavraFrame* child = frame->GetLastChild(); child; child = child->GetPrevSibling())
        if (IKavraFrame* found = Visit(child, index, counter))
            return found;
    return nullptr;
}

} // namespace

KaSkinController::KaSkinController(IKavraGeometry*)
    : skin_(new KaSkin()), skeleton_(new KaSkeleton())
{
}

KaSkinController::~KaSkinController()
{
    KaSafeRelease(rootBone_);
    KaSafeRelease(skeleton_);
    KaSafeRelease(skin_);
}

void KaSkinController::SetRootBone(IKavraFrame* root)
{
    // Counted before the old root is released, so setting the same frame again cannot destroy it
    // in between.
    KaAddRef(root);
    KaSafeRelease(rootBone_);
    rootBone_ = root;
}

IKavraFrame* KaSkinController::FindFrame(std::int32_t index) const
{
    std::int32_t counter = kNotNumbered;
    return rootBone_ ? Visit(rootBone_, index, counter) : nullptr;
}

} // namespace Kavra::Graphics
