#pragma once
// Leaves a raw critical section, entered before, when the scope ends (also when an
// exception passes).

#include "platform/RecursiveMutex.h"

namespace Kavra::AudioSystem {

class ScopedCriticalSection {
public:
    /// Holds the address of the section pointer; the section must be entered already.
    explicit ScopedCriticalSection(platform::RecursiveMutex* const* section) : section_(section) {}
    ScopedCriticalSection(const ScopedCriticalSection&) = delete;
    ScopedCriticalSection& operator=(const ScopedCriticalSection&) = delete;
    ~ScopedCriticalSection()
    {
        if (section_ != nullptr && *section_ != nullptr)
            (*section_)->Unlock();
    }

private:
    platform::RecursiveMutex* const* section_;
};

} // namespace Kavra::AudioSystem
