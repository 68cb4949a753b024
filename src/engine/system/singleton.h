#pragma once
// Process-wide objects created on first use. While the engine is alive the creation is
// serialised by a lock of the type's own; an instance still alive at process exit is
// destroyed then.

#include "engine/system/KaEngineRecord.h"
#include "engine/system/KaException.h"
#include "platform/DebugOutput.h"

#include <atomic>
#include <mutex>

namespace Kavra::System {

template <class T>
class singleton {
public:
    /// The instance, created when none exists yet.
    static T* GetInstance()
    {
        T* instance = instance_.load(std::memory_order_acquire);
        return instance ? instance : CreateInstance();
    }

    /// Creates the instance when none exists; answers it.
    static T* CreateInstance()
    {
        // The engine record and the lock are made before the exit holder, so that they
        // outlive it: it uses both.
        const bool alive = IsEngineAlive();
        Lock();
        ExitHolder();
        if (!alive)
            return CreateIfMissing();
        std::lock_guard lock(Lock());
        return CreateIfMissing();
    }

    /// Deletes the instance, when there is one, and forgets it.
    static void DestroyInstance()
    {
        if (!IsEngineAlive()) {
            DeleteInstance();
            return;
        }
        std::lock_guard lock(Lock());
        DeleteInstance();
    }

    /// The instance or null; creates nothing.
    static T* PeekInstance() { return instance_.load(std::memory_order_acquire); }

private:
    // Destroys a still existing instance with the other static objects at process exit.
    struct Holder {
        virtual ~Holder()
        {
            try {
                DestroyInstance();
            } catch (const Exception::KaException& e) {
                // Nothing can be thrown out of the exit sequence; say what went wrong.
                platform::DebugOutput(e.GetText() + "\n");
            }
        }
    };

    static Holder& ExitHolder()
    {
        static Holder holder;
        return holder;
    }

    // Recursive: an instance being destroyed may still reach its own singleton.
    static std::recursive_mutex& Lock()
    {
        static std::recursive_mutex section;
        return section;
    }

    static T* CreateIfMissing()
    {
        T* instance = instance_.load(std::memory_order_acquire);
        if (!instance) {
            instance = new T;
            instance_.store(instance, std::memory_order_release);
        }
        return instance;
    }

    static void DeleteInstance()
    {
        // The pointer stays valid while the instance is destroyed: its destructor may
        // still reach it.
        if (T* instance = instance_.load(std::memory_order_acquire)) {
            delete instance;
            instance_.store(nullptr, std::memory_order_release);
        }
    }

    static inline std::atomic<T*> instance_{nullptr};
};

} // namespace Kavra::System
