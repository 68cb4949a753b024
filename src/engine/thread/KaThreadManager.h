#pragma once
// The process-wide registry of engine threads and the shutdown that ends them in order.
// The thread that first reaches the registry is taken as the main thread.

#include "engine/thread/KaEvent.h"
#include "engine/thread/KaWaitSet.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

namespace Kavra::Thread {

class IKavraThread;
class KaThread;

class KaThreadManager {
public:
    /// One registered thread: a started thread (not owned) or the main thread (owned).
    struct KaThreadData {
        IKavraThread* thread = nullptr;
        std::shared_ptr<KaThread> owner;
        IKavraThread* Thread() const;
    };
    using Record = std::shared_ptr<KaThreadData>;

    /// Registers the calling thread as the main thread.
    KaThreadManager();
    KaThreadManager(const KaThreadManager&) = delete;
    KaThreadManager& operator=(const KaThreadManager&) = delete;
    /// Throws KaRuntimeException when threads are still registered (endMainThread was
    /// not called).
    virtual ~KaThreadManager() noexcept(false);

    /// Starts the record's thread and registers it; 0 once it runs, -1 when the thread
    /// cannot be created (nothing is registered).
    std::int32_t BeginThread(const Record& record);
    /// Appends the record and wakes the waits on the registry.
    void Register(const Record& record);
    /// Removes the record, clears its thread's handle and id, and wakes the waits.
    void Unregister(const Record& record);

    /// The manager's monitor; its critical section is the manager's lock.
    KaWaitSet& GetWaitSet() { return monitor_; }
    KaCriticalSection& GetCriticalSection() { return monitor_.GetCriticalSection(); }
    /// The object standing for the main thread; null after EndMainThread.
    std::shared_ptr<KaThread> GetMainThread() const { return mainThread_; }
    /// The event a new thread sets as its first act.
    KaEvent& GetStartEvent() { return startEvent_; }
    /// The number of registered threads, the main thread included. Under the lock.
    std::size_t ThreadCount() const { return threads_.size(); }

    /// The functions below; each takes the manager's lock.
    void RequestStopAll();
    bool StopAll();
    void WaitForAll();
    void EndMainThread();

private:
    void WaitUntilOnlyMainAndCallerRemain();
    bool IsMainThread() const;

    KaWaitSet monitor_;
    std::list<Record> threads_; // registration order, the main thread first
    KaEvent startEvent_;
    std::shared_ptr<KaThread> mainThread_;
    std::atomic<bool> stopping_{false};
};

/// RequestStop on every registered thread, the main thread included.
void RequestStopAllThreads();
/// Stops every thread but the main thread and the caller and waits for them; false when a
/// stop already ran.
bool StopAllThreads();
/// Waits until every thread but the main thread and the caller has ended.
void WaitForAllThreads();
/// Ends the main thread's registration: runs its exit handlers and empties the registry.
/// Called on the main thread after WaitForAllThreads, before the process entry returns.
void endMainThread();

} // namespace Kavra::Thread
