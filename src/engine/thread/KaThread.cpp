/*
 * Runs a bound function or an overridden Run on its own operating-system thread and lets other
 * threads stop, pause or interrupt it. Start and Join work under the thread manager's lock, while
 * section_ guards the run function, the exit handlers and the pause and interrupt state. The
 * controls only set flags and events, so a body has to call Sleep, WaitForStop or WaitIfPaused, or
 * test IsRunning, to notice them. An interrupt surfaces in those waits as KaInterruptedException,
 * a stop in their return value.
 */
#include "engine/thread/KaThread.h"

#include "engine/system/KaException.h"
#include "engine/system/singleton.h"
#include "engine/thread/KaCriticalSection.h"
#include "engine/thread/KaThreadManager.h"
#include "platform/Thread.h"
#include "platform/ThreadId.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace Kavra::Thread {

using Exception::KaInterruptedException;
using System::singleton;

namespace {

// Gives every exit handler of the process its own id; the first is 1.
std::atomic<std::int32_t> exitHandlerCounter{0};

std::uint32_t ForeverWhenZero(std::uint32_t milliseconds)
{
    return milliseconds == 0 ? platform::kWaitForever : milliseconds;
}

} // namespace

KaThread::~KaThread() noexcept
{
    Join();
}

void KaThread::Reserved(std::uint32_t) {}

void KaThread::Run() {}

void KaThread::ThrowIfInterrupted()
{
    if (Interrupted())
        throw KaInterruptedException();
}

bool KaThread::WaitIfPaused()
{
    ThrowIfInterrupted();
    // A time-out ends this wait although the pause is still on, so after Pause(500) a paused loop
    // gets one turn about every 500 ms.
    if (IsPaused()) {
        // The pause count is left alone: only Resume lowers it.
        platform::Event::WaitAny({&stopEvent_.Native(), &interruptEvent_.Native(),
                                  &resumeEvent_.Native()},
                                 ForeverWhenZero(pauseTimeout_));
    }
    {
        KaCriticalLock lock(section_);
        resumeEvent_.Reset();
    }
    ThrowIfInterrupted();
    return IsRunning();
}

void KaThread::RequestStop() { stopEvent_.Set(); }

// Reads the flag, not the signal: a wait that woke on the stop has used the signal up, yet this
// stays false until the event is reset.
bool KaThread::IsRunning() const { return !stopEvent_.IsSet(); }

bool KaThread::Sleep(std::uint32_t milliseconds)
{
    ThrowIfInterrupted();
    // The time goes to the wait as it is: 0 only looks whether a stop is pending.
    const int woken = platform::Event::WaitAny(
        {&stopEvent_.Native(), &interruptEvent_.Native()}, milliseconds);
    // The wait consumes the interrupt signal but not its flag, so this second test still sees an
    // interrupt that ended the wait and throws.
    ThrowIfInterrupted();
    return woken != platform::kWaitTimedOut;
}

bool KaThread::WaitForStop(std::uint32_t milliseconds)
{
    ThrowIfInterrupted();
    const int woken = platform::Event::WaitAny(
        {&stopEvent_.Native(), &interruptEvent_.Native()}, ForeverWhenZero(milliseconds));
    ThrowIfInterrupted();
    // The opposite sense of Sleep: here a stop gives false.
    return woken == platform::kWaitTimedOut;
}

void KaThread::Interrupt()
{
    KaCriticalLock lock(section_);
    interruptEvent_.Set();
}

bool KaThread::IsInterrupted() const { return interruptEvent_.IsSet(); }

bool KaThread::Interrupted()
{
    KaCriticalLock lock(section_);
    const bool interrupted = interruptEvent_.IsSet();
    if (interrupted)
        interruptEvent_.Reset();
    return interrupted;
}

std::uint32_t KaThread::WaitMonitor(std::uint32_t milliseconds)
{
    ThrowIfInterrupted();
    const std::uint32_t result = monitor_.Wait(milliseconds);
    ThrowIfInterrupted();
    return result;
}

void KaThread::Notify(std::int32_t threadId) { monitor_.Notify(threadId); }

void KaThread::NotifyAll() { monitor_.NotifyAll(); }

std::uint32_t KaThread::Pause(std::uint32_t milliseconds)
{
    KaCriticalLock lock(section_);
    // Nested pauses add up and keep the first time-out: Pause, Pause, Resume leaves the count at 1
    // and the thread still paused.
    if (pauseCount_ != 0) {
        ++pauseCount_;
        return 1;
    }
    pauseCount_ = 1;
    pauseTimeout_ = milliseconds;
    // A signal left from an earlier Resume would end the first wait of this new pause at once.
    resumeEvent_.Reset();
    return 0;
}

void KaThread::Resume()
{
    KaCriticalLock lock(section_);
    if (pauseCount_ == 0)
        return;
    if (--pauseCount_ == 0)
        resumeEvent_.Set();
}

bool KaThread::IsPaused() const { return pauseCount_ != 0; }

void KaThread::ClearRunFunction()
{
    KaCriticalLock lock(section_);
    runFunction_ = nullptr;
    hasRunFunction_ = false;
}

void KaThread::SetRunFunction(const RunFunction& function)
{
    KaCriticalLock lock(section_);
    runFunction_ = function;
    hasRunFunction_ = static_cast<bool>(function);
}

bool KaThread::HasRunFunction() const { return hasRunFunction_; }

void KaThread::ClearExitHandlers()
{
    KaCriticalLock lock(section_);
    exitHandlers_.clear();
}

std::int32_t KaThread::AddExitHandler(const ExitHandler& handler)
{
    KaCriticalLock lock(section_);
    const std::int32_t id = exitHandlerCounter.fetch_add(1) + 1;
    exitHandlers_.push_back({handler, id});
    return id;
}

void KaThread::RemoveExitHandler(std::int32_t id)
{
    KaCriticalLock lock(section_);
    auto found = std::find_if(exitHandlers_.begin(), exitHandlers_.end(),
                              [id](const ExitHandlerEntry& entry) { return entry.id == id; });
    if (found != exitHandlers_.end())
        exitHandlers_.erase(found);
}

ThreadHandle KaThread::GetHandle() const
{
    std::lock_guard lock(handleMutex_);
    return handle_;
}

std::int32_t KaThread::GetThreadId() const { return threadId_; }

void KaThread::SetHandle(ThreadHandle handle)
{
    std::lock_guard lock(handleMutex_);
    handle_ = std::move(handle);
}

void KaThread::SetThreadId(std::int32_t id) { threadId_ = id; }

bool KaThread::CallRunFunction()
{
    RunFunction function;
    {
        KaCriticalLock lock(section_);
        // The call is made from a copy outside the lock, since the body may run for the thread's
        // whole life and Pause, Resume and Interrupt need section_ meanwhile.
        function = runFunction_;
    }
    // An empty function throws std::bad_function_call, as an unbound call must.
    return function();
}

void KaThread::RunExitHandlers()
{
    KaCriticalLock lock(section_);
    // The copy keeps the loop valid when a handler adds or removes handlers, which the recursive
    // lock allows; one removed meanwhile is still called.
    const std::vector<ExitHandlerEntry> handlers = exitHandlers_;
    for (const ExitHandlerEntry& entry : handlers)
        entry.handler();
}

std::int32_t KaThread::Start()
{
    KaThreadManager* manager = singleton<KaThreadManager>::GetInstance();
    // Held from the handle test to the end of BeginThread, so two callers cannot both find no
    // handle and start the thread twice.
    KaCriticalLock lock(manager->GetCriticalSection());
    auto record = std::make_shared<KaThreadManager::KaThreadData>();
    record->thread = this;
    if (GetHandle())
        return kAlreadyStarted;
    // A thread that ended may start again; its pause count and interrupt flag stay.
    stopEvent_.Reset();
    return manager->BeginThread(record);
}

std::int32_t KaThread::Join()
{
    // Without a registry no thread was ever started: nothing to wait for.
    KaThreadManager* manager = singleton<KaThreadManager>::PeekInstance();
    if (!manager) {
        RequestStop();
        return kJoined;
    }
    // A caller that already holds this lock would keep the ending thread out of Unregister,
    // because the Leave below gives up a single entry; both would then wait forever.
    KaCriticalLock lock(manager->GetCriticalSection());
    RequestStop();
    ThreadHandle handle = GetHandle();
    if (!handle)
        return kJoined;
    // Waiting for itself would never end. The stop stays requested, and Unregister clears the
    // handle once the body has returned.
    if (GetThreadId() == platform::CurrentThreadId())
        return kJoinSelf;
    SetHandle(nullptr);
    SetThreadId(0);
    // The ending thread needs the manager's lock to unregister itself.
    lock.Leave();
    const bool ended = handle->Join();
    lock.Enter();
    return ended ? kJoined : kJoinFailed;
}

} // namespace Kavra::Thread
