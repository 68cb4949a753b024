/*
 * Keeps a list of the started engine threads and the main thread, and ends them in order at
 * shutdown. BeginThread starts a thread and adds its record; ThreadProc runs the body, then the
 * exit handlers, and takes the record out again. The lock of monitor_ guards the list, and
 * Register and Unregister wake the shutdown waits so that they count again. EndMainThread comes
 * last: it stops the other threads, runs the main thread's exit handlers and empties the list.
 */
#include "engine/thread/KaThreadManager.h"

#include "engine/system/KaException.h"
#include "engine/system/singleton.h"
#include "engine/thread/KaCriticalSection.h"
#include "engine/thread/KaThread.h"
#include "platform/Thread.h"
#include "platform/ThreadId.h"

#include <algorithm>

namespace Kavra::Thread {

using System::singleton;

namespace {

KaThreadManager& Manager() { return *singleton<KaThreadManager>::GetInstance(); }

// The body of every started engine thread.
void ThreadProc(const KaThreadManager::Record& record)
{
    // The starter waits for this event holding the manager's lock: set it before any lock.
    KaThreadManager& manager = Manager();
    manager.GetStartEvent().Set();
    IKavraThread* thread = record->Thread();
    if (thread->HasRunFunction())
        thread->CallRunFunction();
    else
        thread->Run();
    thread->RequestStop();
    thread->RunExitHandlers();
    manager.Unregister(record);
}

} // namespace

IKavraThread* KaThreadManager::KaThreadData::Thread() const
{
    return thread ? thread : owner.get();
}

KaThreadManager::KaThreadManager()
{
    mainThread_ = std::make_shared<KaThread>();
    mainThread_->SetHandle(platform::Thread::Current());
    mainThread_->SetThreadId(platform::CurrentThreadId());
    auto record = std::make_shared<KaThreadData>();
    record->owner = mainThread_;
    Register(record);
}

KaThreadManager::~KaThreadManager() noexcept(false)
{
    if (!threads_.empty())
        throw Exception::KaRuntimeException(
            "WinMain()またはmain()から抜ける前にendMainThread()を呼び出さなければなりません。");
    mainThread_.reset();
}

std::int32_t KaThreadManager::BeginThread(const Record& record)
{
    // A body that returns at once still blocks in Unregister until this lock is released, so its
    // record cannot be taken out before it is added.
    KaCriticalLock lock(GetCriticalSection());
    // The reset comes before the start; done later it could erase the new thread's signal, and the
    // unlimited wait below would not end.
    startEvent_.Reset();
    IKavraThread* thread = record->Thread();
    ThreadHandle handle = platform::Thread::Start([record] { ThreadProc(record); });
    if (!handle)
        return KaThread::kStartFailed;
    thread->SetThreadId(handle->Id());
    thread->SetHandle(std::move(handle));
    Register(record);
    startEvent_.Wait(0);
    return KaThread::kStarted;
}

void KaThreadManager::Register(const Record& record)
{
    KaCriticalLock lock(GetCriticalSection());
    threads_.push_back(record);
    monitor_.NotifyAll();
}

void KaThreadManager::Unregister(const Record& record)
{
    KaCriticalLock lock(GetCriticalSection());
    auto found = std::find(threads_.begin(), threads_.end(), record);
    if (found != threads_.end()) {
        IKavraThread* thread = (*found)->Thread();
        thread->SetHandle(nullptr);
        thread->SetThreadId(0);
        threads_.erase(found);
    }
    monitor_.NotifyAll();
}

bool KaThreadManager::IsMainThread() const
{
    return mainThread_ && mainThread_->GetThreadId() == platform::CurrentThreadId();
}

void KaThreadManager::RequestStopAll()
{
    KaCriticalLock lock(GetCriticalSection());
    for (const Record& record : threads_)
        record->Thread()->RequestStop();
}

void KaThreadManager::WaitUntilOnlyMainAndCallerRemain()
{
    // The main thread stays registered; a caller that is another engine thread too.
    const std::size_t remaining = IsMainThread() ? 1 : 2;
    // With main, A and B registered, a call from main waits until one entry is left, a call from A
    // until two are, main and itself.
    while (threads_.size() > remaining)
        monitor_.Wait(0);
}

bool KaThreadManager::StopAll()
{
    if (stopping_)
        return false;
    KaCriticalLock lock(GetCriticalSection());
    // Another thread may have begun the stop while this one waited for the lock.
    if (stopping_)
        return false;
    stopping_ = true;
    const std::size_t remaining = IsMainThread() ? 1 : 2;
    for (;;) {
        // Asked again on each turn, since a thread registered during the wait wakes this loop and
        // needs its own stop request.
        RequestStopAll();
        if (threads_.size() <= remaining)
            break;
        monitor_.Wait(0);
    }
    return true;
}

void KaThreadManager::WaitForAll()
{
    KaCriticalLock lock(GetCriticalSection());
    WaitUntilOnlyMainAndCallerRemain();
}

void KaThreadManager::EndMainThread()
{
    // Stopping before the lock is taken: the wait inside leaves the lock only once.
    StopAll();
    KaCriticalLock lock(GetCriticalSection());
    if (mainThread_) {
        mainThread_->RunExitHandlers();
        mainThread_->ClearExitHandlers();
    }
    // Drops the main thread's own record too; the destructor throws if a record is left.
    threads_.clear();
    monitor_.NotifyAll();
    mainThread_.reset();
}

void RequestStopAllThreads() { Manager().RequestStopAll(); }

bool StopAllThreads() { return Manager().StopAll(); }

void WaitForAllThreads() { Manager().WaitForAll(); }

void endMainThread() { Manager().EndMainThread(); }

} // namespace Kavra::Thread
