#pragma once
// The engine's recursive lock, which knows its owner and how often it was entered.

#include "platform/RecursiveMutex.h"

#include <atomic>
#include <cstdint>

namespace Kavra::Thread {

class KaCriticalSection {
public:
    KaCriticalSection() = default;
    KaCriticalSection(const KaCriticalSection&) = delete;
    KaCriticalSection& operator=(const KaCriticalSection&) = delete;
    /// Throws KaRuntimeException when the section is still entered.
    virtual ~KaCriticalSection() noexcept(false);

    /// Blocks until the calling thread is inside; recursive for the owner.
    void Enter();
    /// Enters only when that needs no waiting; true when the caller is now inside.
    bool TryEnter();
    /// Leaves once. Throws KaRuntimeException when the section was not entered.
    void Leave();
    /// True when the calling thread is inside the section.
    bool IsOwnedByCurrentThread() const;

private:
    void MarkEntered();

    platform::RecursiveMutex mutex_;
    // Written only by the thread inside; read by anyone asking whether it is the owner.
    std::atomic<std::int32_t> owner_{-1};
    std::int32_t count_ = 0;
};

/// Holds a section for a scope and leaves it as often as it entered it.
class KaCriticalLock {
public:
    explicit KaCriticalLock(KaCriticalSection& section);
    KaCriticalLock(const KaCriticalLock&) = delete;
    KaCriticalLock& operator=(const KaCriticalLock&) = delete;
    virtual ~KaCriticalLock();

    /// Enters the section once more.
    void Enter();
    /// Leaves the section once, when this lock still holds it.
    void Leave();
    /// How often this lock has entered its section.
    std::int32_t Count() const { return count_; }

private:
    KaCriticalSection* section_;
    std::int32_t count_ = 0;
};

} // namespace Kavra::Thread
