// The render queue's order: larger priorities first, equal ones newest first.

#include "engine/media/KaRenderQueue.h"
#include "engine/media/eDrawPriority.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kavra {
namespace {

TEST(KaRenderQueueTest, RunsFromTheBackAndKeepsFirstQueuedOnTop)
{
    std::vector<std::string> order;
    KaRenderQueue queue;
    queue.Add([&] { order.push_back("first 11"); }, GameObj);
    queue.Add([&] { order.push_back("13"); }, BackGround);
    queue.Add([&] { order.push_back("second 11"); }, GameObj);
    // The largest unsigned value, so it runs before everything else; compared as a signed -1 it
    // would run last instead.
    queue.Add([&] { order.push_back("-1"); }, 0xFFFFFFFFu);
    queue.Add([&] { order.push_back("menu"); }, GameMenu);
    queue.Sort();
    queue.Run();
    // Later calls paint over earlier ones: the two equal priorities run in reverse, leaving the
    // first queued on top.
    EXPECT_EQ(order, (std::vector<std::string>{"-1", "13", "second 11", "first 11", "menu"}));
}

TEST(KaRenderQueueTest, ClearDestroysWhatTheCallsHold)
{
    auto held = std::make_shared<int>(0);
    KaRenderQueue queue;
    // The capture is a copy, so the count of 2 is the test's pointer plus the queued one.
    queue.Add([held] {}, 0);
    EXPECT_EQ(held.use_count(), 2);
    queue.Clear();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(queue.Size(), 0u);
}

} // namespace
} // namespace Kavra
