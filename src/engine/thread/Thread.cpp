/*
 * Runs a callback on a platform thread; a held handle makes Start fail until Join drops it, and
 * the destructor joins so the callback members outlive the running thread.
 */
#include "engine/thread/Thread.h"

#include <utility>

Thread::~Thread()
{
    Join();
}

void Thread::Run()
{
    if (runCallback_)
        runCallback_(userData_);
}

bool Thread::Start()
{
    if (handle_)
        return false;
    handle_ = platform::Thread::Start([this] { Run(); }, kStackBytes);
    if (!handle_)
        return false;
    threadId_ = handle_->Id();
    return true;
}

void Thread::Join()
{
    if (!handle_)
        return;
    handle_->Join();
    handle_.reset();
}

void Thread::SetRunCallback(RunCallback callback, void* userData)
{
    runCallback_ = std::move(callback);
    userData_ = userData;
}
