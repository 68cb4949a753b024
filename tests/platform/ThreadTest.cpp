/*
 * Checks that platform::Thread runs its body on a stack of at least the size asked, reports the
 * same id inside and outside the thread, and joins once, never from the thread itself.
 */
#include "platform/Thread.h"
#include "platform/ThreadId.h"

#include <gtest/gtest.h>

#include <pthread.h>

using platform::Thread;

namespace {

std::size_t OwnStackSize()
{
    pthread_attr_t attributes;
    // Reads the attributes of the running thread, a GNU extension; they must be destroyed after
    // use.
    pthread_getattr_np(pthread_self(), &attributes);
    std::size_t size = 0;
    pthread_attr_getstacksize(&attributes, &size);
    pthread_attr_destroy(&attributes);
    return size;
}

} // namespace

TEST(Thread, RunsTheBodyWithTheStackSizeAsked)
{
    struct Case {
        std::size_t asked;
        std::size_t atLeast;
    };
    const Case cases[] = {
        {4u << 20, 4u << 20},
        {64u << 10, Thread::kMinimumStackBytes}, // too small for the libraries: raised
    };
    for (const Case& c : cases) {
        std::size_t seen = 0;
        std::int32_t seenId = 0;
        auto thread = Thread::Start([&] {
            seen = OwnStackSize();
            seenId = platform::CurrentThreadId();
        }, c.asked);
        ASSERT_TRUE(thread);
        const std::int32_t id = thread->Id();
        // The body writes seen and seenId through references, so they may be read only after this
        // join.
        EXPECT_TRUE(thread->Join());
        EXPECT_GE(seen, c.atLeast);
        EXPECT_EQ(id, seenId);
        EXPECT_FALSE(thread->Join()) << "a thread is joined once";
    }
}

TEST(Thread, TheCurrentThreadCannotBeJoined)
{
    auto self = Thread::Current();
    EXPECT_TRUE(self->IsCurrent());
    EXPECT_EQ(self->Id(), platform::CurrentThreadId());
    EXPECT_FALSE(self->Join());
}
