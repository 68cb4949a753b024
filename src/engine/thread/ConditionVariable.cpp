#include "engine/thread/ConditionVariable.h"

void ConditionVariable::Init() {}

void ConditionVariable::Destroy() {}

void ConditionVariable::Lock() { mutex_.lock(); }

void ConditionVariable::Unlock() { mutex_.unlock(); }

void ConditionVariable::Wait()
{
    std::unique_lock lock(mutex_, std::adopt_lock);
    condition_.wait(lock);
    // The caller keeps holding the lock it came with.
    lock.release();
}

void ConditionVariable::Broadcast() { condition_.notify_all(); }
