#pragma once
// The engine thread's interface: stop requests, interruptible waits, counted pauses, a
// monitor, a bindable run function and exit handlers.

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class Thread;
}

namespace Kavra::Thread {

class KaCriticalSection;
class KaEvent;
class KaWaitSet;

/// The operating-system thread behind an engine thread; null when none runs.
using ThreadHandle = std::shared_ptr<platform::Thread>;
/// A bound thread body; its result is not used.
using RunFunction = std::function<bool()>;
using ExitHandler = std::function<void()>;

class IKavraThread {
public:
    virtual ~IKavraThread() = default;

    /// Does nothing in every thread class.
    virtual void Reserved(std::uint32_t value) = 0;
    /// The thread body of classes that override it.
    virtual void Run() = 0;
    /// The pause point of a thread loop: stands still while paused; answers IsRunning().
    /// Throws KaInterruptedException when the thread is interrupted.
    virtual bool WaitIfPaused() = 0;
    /// Asks the thread to stop.
    virtual void RequestStop() = 0;
    /// True while no stop was requested.
    virtual bool IsRunning() const = 0;
    /// Sleeps, woken early by a stop request: true when woken, false when the time ran
    /// out (0 returns at once). Throws KaInterruptedException when interrupted.
    virtual bool Sleep(std::uint32_t milliseconds) = 0;
    /// Waits for a stop request or an interrupt (0: without limit): true on time-out.
    /// Throws KaInterruptedException when interrupted.
    virtual bool WaitForStop(std::uint32_t milliseconds) = 0;
    /// Marks the thread interrupted and wakes its interruptible waits.
    virtual void Interrupt() = 0;
    /// The interrupt flag.
    virtual bool IsInterrupted() const = 0;
    /// Tests and clears the interrupt flag.
    virtual bool Interrupted() = 0;
    /// Waits on the thread's monitor (its lock held); the wait set's result.
    /// Throws KaInterruptedException when interrupted before or after the wait.
    virtual std::uint32_t WaitMonitor(std::uint32_t milliseconds) = 0;
    virtual void Notify(std::int32_t threadId) = 0;
    virtual void NotifyAll() = 0;
    /// Pauses: 0 for the first pause (with the given time-out per paused wait, 0 none),
    /// 1 when already paused (the count rises).
    virtual std::uint32_t Pause(std::uint32_t milliseconds) = 0;
    /// Lowers the pause count; the last Resume lets the thread go on.
    virtual void Resume() = 0;
    virtual bool IsPaused() const = 0;
    virtual void ClearRunFunction() = 0;
    virtual void SetRunFunction(const RunFunction& function) = 0;
    virtual bool HasRunFunction() const = 0;
    virtual void ClearExitHandlers() = 0;
    /// Appends a handler run when the thread ends; answers its process-wide unique id.
    virtual std::int32_t AddExitHandler(const ExitHandler& handler) = 0;
    /// Removes the first handler with the id; nothing when none has it.
    virtual void RemoveExitHandler(std::int32_t id) = 0;
    virtual ThreadHandle GetHandle() const = 0;
    /// The kernel id of the running thread; 0 when none runs.
    virtual std::int32_t GetThreadId() const = 0;
    virtual KaEvent& GetStopEvent() = 0;
    virtual KaCriticalSection& GetCriticalSection() = 0;
    virtual KaWaitSet& GetWaitSet() = 0;
    virtual void SetHandle(ThreadHandle handle) = 0;
    virtual void SetThreadId(std::int32_t id) = 0;
    /// Calls the run function; throws std::bad_function_call when none is bound.
    virtual bool CallRunFunction() = 0;
    /// Calls every exit handler in order, under the thread's lock; they stay registered.
    virtual void RunExitHandlers() = 0;
};

} // namespace Kavra::Thread
