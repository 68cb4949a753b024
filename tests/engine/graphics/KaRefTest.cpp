/*
 * Checks reference ownership through a fake texture that adds to a counter when it is destroyed.
 * Adopt takes over the creator's reference, while Share and copying add one each. The raw pointer
 * stays readable as long as some holder in the inner scope is alive.
 */
#include "engine/graphics/KaRef.h"

#include "support/RecordingTextureManager.h"

#include <gtest/gtest.h>

#include <atomic>

namespace Kavra::Graphics {
namespace {

using Testing::FakeTexture;

TEST(KaRef, EveryHolderReleasesItsOwnReferenceOnce)
{
    std::atomic<int> released{0};
    auto* texture = new FakeTexture("t", &released); // count 1, adopted below
    {
        auto held = KaRef<IKavraTexture>::Adopt(texture);
        auto shared = KaRef<IKavraTexture>::Share(texture);
        KaRef<IKavraTexture> copy = shared;
        EXPECT_EQ(texture->GetRefCount(), 3);
        KaRef<IKavraTexture> moved = std::move(copy);
        EXPECT_EQ(texture->GetRefCount(), 3) << "a move hands the reference over";
        shared.Reset();
        // The second Reset finds an empty holder and must not take another count away.
        shared.Reset();
        EXPECT_EQ(texture->GetRefCount(), 2);
        EXPECT_EQ(released, 0);
    }
    EXPECT_EQ(released, 1);
}

TEST(KaRef, PutReleasesWhatWasHeldBeforeTakingANewReference)
{
    std::atomic<int> released{0};
    KaRef<IKavraTexture> slot = KaRef<IKavraTexture>::Adopt(new FakeTexture("old", &released));
    IKavraTexture** out = slot.Put();
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(slot);
    *out = new FakeTexture("new", &released);
    EXPECT_STREQ(slot->GetName(), "new");
    // Put's pointer was adopted without an extra count, so clearing the slot destroys the texture.
    slot = KaRef<IKavraTexture>();
    EXPECT_EQ(released, 2);
}

} // namespace
} // namespace Kavra::Graphics
