#pragma once
// The engine thread. A class that overrides Run must Join in its own destructor, before
// its members go away; KaThread's destructor joins as well.

#include "engine/thread/IKavraThread.h"
#include "engine/thread/KaCriticalSection.h"
#include "engine/thread/KaEvent.h"
#include "engine/thread/KaWaitSet.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Kavra::Thread {

class KaThread : public IKavraThread {
public:
    /// Start results.
    static constexpr std::int32_t kStarted = 0;
    static constexpr std::int32_t kAlreadyStarted = 1;
    static constexpr std::int32_t kStartFailed = -1;
    /// Join results.
    static constexpr std::int32_t kJoined = 0;
    static constexpr std::int32_t kJoinFailed = 1;
    static constexpr std::int32_t kJoinSelf = -1;

    KaThread() = default;
    KaThread(const KaThread&) = delete;
    KaThread& operator=(const KaThread&) = delete;
    /// Joins the thread (stop request and wait).
    ~KaThread() noexcept override;

    void Reserved(std::uint32_t value) override;
    void Run() override;
    bool WaitIfPaused() override;
    void RequestStop() override;
    bool IsRunning() const override;
    bool Sleep(std::uint32_t milliseconds) override;
    bool WaitForStop(std::uint32_t milliseconds) override;
    void Interrupt() override;
    bool IsInterrupted() const override;
    bool Interrupted() override;
    std::uint32_t WaitMonitor(std::uint32_t milliseconds) override;
    void Notify(std::int32_t threadId) override;
    void NotifyAll() override;
    std::uint32_t Pause(std::uint32_t milliseconds) override;
    void Resume() override;
    bool IsPaused() const override;
    void ClearRunFunction() override;
    void SetRunFunction(const RunFunction& function) override;
    bool HasRunFunction() const override;
    void ClearExitHandlers() override;
    std::int32_t AddExitHandler(const ExitHandler& handler) override;
    void RemoveExitHandler(std::int32_t id) override;
    ThreadHandle GetHandle() const override;
    std::int32_t GetThreadId() const override;
    KaEvent& GetStopEvent() override { return stopEvent_; }
    KaCriticalSection& GetCriticalSection() override { return section_; }
    KaWaitSet& GetWaitSet() override { return monitor_; }
    void SetHandle(ThreadHandle handle) override;
    void SetThreadId(std::int32_t id) override;
    bool CallRunFunction() override;
    void RunExitHandlers() override;

    /// Starts the thread: kStarted once it runs, kAlreadyStarted when it already has a
    /// thread (nothing is started), kStartFailed when no thread can be created.
    virtual std::int32_t Start();
    /// Requests a stop and waits for the thread to end: kJoined (also when nothing ran),
    /// kJoinSelf when called on the thread itself, kJoinFailed when the wait failed.
    virtual std::int32_t Join();

private:
    struct ExitHandlerEntry {
        ExitHandler handler;
        std::int32_t id;
    };

    void ThrowIfInterrupted();

    // The handle and id change under the thread manager's lock; handleMutex_ lets any
    // thread read the handle meanwhile.
    mutable std::mutex handleMutex_;
    ThreadHandle handle_;
    std::atomic<std::int32_t> threadId_{0};
    KaEvent stopEvent_;
    KaCriticalSection section_; // guards runFunction_, exitHandlers_, pause and interrupt state
    RunFunction runFunction_;
    std::atomic<bool> hasRunFunction_{false};
    std::vector<ExitHandlerEntry> exitHandlers_;
    KaWaitSet monitor_;
    KaEvent interruptEvent_;
    std::atomic<std::int32_t> pauseCount_{0};
    std::atomic<std::uint32_t> pauseTimeout_{0};
    KaEvent resumeEvent_;
};

} // namespace Kavra::Thread
