/*
 * Closes what a handle slot holds and fills empty slots with a mutex, which is a recursive lock of
 * this process when no name is given and a lock file taken by name otherwise.
 */
#include "engine/thread/HandleHolder.h"

#include "platform/InstanceLock.h"
#include "platform/TextEncoding.h"

#include <memory>

std::int32_t CloseHandleAndClear(platform::Handle* slot)
{
    if (!*slot)
        return 0;
    delete *slot;
    *slot = nullptr;
    return 1;
}

void FreeCriticalSection(platform::RecursiveMutex** slot)
{
    delete *slot;
    *slot = nullptr;
}

std::int32_t CreateNamedMutex(platform::Handle* slot, bool initiallyOwned, const char* name, std::string* failure)
{
    // Overwriting an occupied slot would lose the object it holds.
    if (*slot)
        return 0;
    if (!name || !*name) {
        auto* mutex = new platform::RecursiveMutex;
        if (initiallyOwned)
            mutex->Lock();
        *slot = mutex;
        return 1;
    }
    std::unique_ptr<platform::InstanceLock> lock;
    // Names are the program's own Shift-JIS text; the lock file is named in UTF-8.
    switch (platform::InstanceLock::Acquire(platform::Cp932ToUtf8(name), lock, failure)) {
    // The slot takes over the lock here, so the name stays held until the slot is closed.
    case platform::InstanceLock::Result::Acquired:
        *slot = lock.release();
        return 1;
    case platform::InstanceLock::Result::HeldElsewhere:
        return -1;
    case platform::InstanceLock::Result::Failed:
        break;
    }
    return 0;
}
