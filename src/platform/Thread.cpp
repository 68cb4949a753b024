#include "platform/Thread.h"

#include "platform/ThreadId.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace platform {

namespace {

// Handed to the new thread, which deletes it.
struct StartBlock {
    std::function<void()> body;
};

// Where the new thread leaves its id for its creator. The creator sleeps on it: a wait that
// spun kept the game thread busy for milliseconds on a loaded machine each time a sound
// started its thread.
struct IdGate {
    std::mutex mutex;
    std::condition_variable learnt;
    std::int32_t id = 0; // guarded by mutex
};

void* ThreadEntry(void* argument)
{
    std::unique_ptr<StartBlock> block(static_cast<StartBlock*>(argument));
    block->body();
    return nullptr;
}

} // namespace

std::unique_ptr<Thread> Thread::Start(std::function<void()> body, std::size_t stackBytes)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return nullptr;
    if (stackBytes != 0)
        pthread_attr_setstacksize(&attributes, std::max(stackBytes, kMinimumStackBytes));

    // The id is learnt by the new thread; the creator waits for it so Id() is valid at once.
    auto gate = std::make_shared<IdGate>();
    auto* block = new StartBlock{[gate, body = std::move(body)]() mutable {
        {
            std::lock_guard lock(gate->mutex);
            gate->id = CurrentThreadId();
        }
        gate->learnt.notify_all();
        body();
    }};
    pthread_t handle;
    const int error = pthread_create(&handle, &attributes, ThreadEntry, block);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        delete block;
        return nullptr;
    }
    std::unique_ptr<Thread> thread(new Thread(handle, true));
    std::unique_lock lock(gate->mutex);
    gate->learnt.wait(lock, [&] { return gate->id != 0; });
    thread->id_ = gate->id;
    return thread;
}

std::unique_ptr<Thread> Thread::Current()
{
    std::unique_ptr<Thread> thread(new Thread(pthread_self(), false));
    thread->id_ = CurrentThreadId();
    return thread;
}

Thread::~Thread()
{
    if (joinable_)
        pthread_detach(thread_);
}

bool Thread::Join()
{
    if (!joinable_ || IsCurrent())
        return false;
    if (pthread_join(thread_, nullptr) != 0)
        return false;
    joinable_ = false;
    return true;
}

bool Thread::IsCurrent() const
{
    return pthread_equal(thread_, pthread_self()) != 0;
}

} // namespace platform
