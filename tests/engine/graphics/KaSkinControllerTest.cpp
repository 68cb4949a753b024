// Numbering of the bone frames below the root bone, and the empty controllers of a geometry.

#include "engine/graphics/IKavraMotionController.h"
#include "engine/graphics/KaFrame.h"
#include "engine/graphics/KaGeometry.h"
#include "engine/graphics/KaSkinController.h"

#include <gtest/gtest.h>

#include <string>

namespace Kavra::Graphics {
namespace {

// The children of a frame are numbered from the last to the first, and a frame comes before its
// own child. Root has A, B, C in order of creation and A has A1, which gives C = 0, B = 1, A = 2,
// A1 = 3.
TEST(KaSkinControllerTest, FramesAreNumberedLastChildFirstBelowTheRoot)
{
    auto* root = new KaFrame(nullptr, nullptr);
    root->SetName("root");
    IKavraFrame* a = root->CreateChild();
    a->SetName("A");
    root->CreateChild()->SetName("B");
    root->CreateChild()->SetName("C");
    a->CreateChild()->SetName("A1");
    auto* controller = new KaSkinController(nullptr);
    EXPECT_EQ(controller->FindFrame(0), nullptr); // no root bone yet
    controller->SetRootBone(root);
    root->Release(); // the controller keeps it

    const char* expected[] = {"C", "B", "A", "A1"};
    for (int i = 0; i < 4; ++i) {
        IKavraFrame* found = controller->FindFrame(i);
        ASSERT_NE(found, nullptr) << i;
        // Wrapped in a string to compare the text and not the pointers.
        EXPECT_EQ(std::string(found->GetName()), expected[i]);
    }
    EXPECT_EQ(controller->FindFrame(4), nullptr);
    EXPECT_EQ(controller->FindFrame(-1), nullptr); // the root is never answered
    // The skin and skeleton exist even though the controller was made with a null argument.
    EXPECT_NE(controller->GetSkin(), nullptr);
    EXPECT_NE(controller->GetSkeleton(), nullptr);
    controller->Release();
}

TEST(KaSkinControllerTest, FramesLinkSiblingsAndChildren)
{
    auto* root = new KaFrame(nullptr, nullptr);
    // A sibling hangs below the same parent, so a frame without a parent cannot get one.
    EXPECT_EQ(root->CreateSibling(), nullptr);
    IKavraFrame* first = root->CreateChild();
    // The new sibling goes behind first and so also becomes the root's last child.
    IKavraFrame* second = first->CreateSibling();
    EXPECT_EQ(root->GetFirstChild(), first);
    EXPECT_EQ(root->GetLastChild(), second);
    EXPECT_EQ(first->GetNextSibling(), second);
    EXPECT_EQ(second->GetPrevSibling(), first);
    EXPECT_EQ(second->GetParent(), root);
    EXPECT_EQ(first->GetMeshContainer(), nullptr);
    root->Release(); // releases both children
}

// The parts exist from the start and answer for an empty model. They are used without being
// released; the test gives back the geometry alone.
TEST(KaSkinControllerTest, GeometryPartsAnswerTheEmptyHierarchy)
{
    auto* geometry = new KaGeometry(nullptr);
    ASSERT_NE(geometry->GetRootFrame(), nullptr);
    EXPECT_EQ(geometry->GetRootFrame()->GetOwner(), geometry);
    IKavraMotionController* motion = geometry->GetMotionController();
    EXPECT_EQ(motion->GetAnimationCount(), 0u);
    // With no animations even index 0 is out of range.
    EXPECT_EQ(motion->SelectAnimation(0, 1.0f, 0.0f), kKaFailed);
    // Accepted without effect, as the next check shows.
    motion->SetLooping(true);
    EXPECT_FALSE(motion->IsLooping());
    EXPECT_EQ(motion->GetPosition(), 0.0f);
    EXPECT_EQ(geometry->GetSkinController()->FindFrame(0), nullptr);
    geometry->Release();
}

} // namespace
} // namespace Kavra::Graphics
