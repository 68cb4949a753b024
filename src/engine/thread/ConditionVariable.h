#pragma once
// A condition with its own external lock: callers Lock, test their state, Wait or
// Broadcast, and Unlock. Every notification wakes all waiters.

#include <condition_variable>
#include <mutex>

class ConditionVariable {
public:
    ConditionVariable() = default;
    ConditionVariable(const ConditionVariable&) = delete;
    ConditionVariable& operator=(const ConditionVariable&) = delete;

    /// Makes the condition ready for use; the record is usable at once after construction
    /// too, so Init only forgets stale waiters.
    void Init();
    /// Releases what Init made; nothing here holds operating-system resources.
    void Destroy();

    /// Takes the external lock (not recursive).
    void Lock();
    void Unlock();
    /// Called with the lock held: releases it, waits for a Broadcast and takes it again.
    /// May also return without one; callers test their state in a loop.
    void Wait();
    /// Called with the lock held: wakes every current waiter; they take the lock after the
    /// caller releases it.
    void Broadcast();

private:
    std::mutex mutex_;
    std::condition_variable condition_;
};
