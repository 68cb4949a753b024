#pragma once
// Handle slots: a slot holds one operating-system object (event, semaphore, thread, lock)
// or null. The closers delete the object and clear the slot; CreateNamedMutex fills one.

#include "platform/OsObject.h"
#include "platform/RecursiveMutex.h"

#include <cstdint>
#include <string>

/// Deletes the object in the slot and clears it; 1 when an object was closed, 0 when the
/// slot was empty.
std::int32_t CloseHandleAndClear(platform::Handle* slot);

/// Deletes the heap lock in the slot and clears it; nothing when the slot is empty.
void FreeCriticalSection(platform::RecursiveMutex** slot);

/// Creates a mutex in an empty slot. Unnamed: a lock of this process, held at once when
/// initially owned. Named: the lock of that name across processes (the single-instance
/// test), which is held while the slot keeps it, whatever initiallyOwned says.
/// Answers 1 when the slot now holds the mutex; -1 when the name is held already (the slot
/// stays empty); 0 when the slot was not empty or the mutex cannot be made, and then
/// failure (when given) says which lock file could not be made and why.
std::int32_t CreateNamedMutex(platform::Handle* slot, bool initiallyOwned, const char* name,
                              std::string* failure = nullptr);

/// Holds one handle; closes it when told to or when destroyed.
class HandleHolder {
public:
    HandleHolder() = default;
    explicit HandleHolder(platform::Handle handle) : handle_(handle) {}
    HandleHolder(const HandleHolder&) = delete;
    HandleHolder& operator=(const HandleHolder&) = delete;
    ~HandleHolder() { Close(); }

    /// As CloseHandleAndClear on the held handle.
    std::int32_t Close() { return CloseHandleAndClear(&handle_); }
    platform::Handle Get() const { return handle_; }
    /// The slot itself, for functions that fill one.
    platform::Handle* Slot() { return &handle_; }

private:
    platform::Handle handle_ = nullptr;
};
