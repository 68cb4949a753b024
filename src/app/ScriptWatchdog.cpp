#include "app/ScriptWatchdog.h"

#include <lua.hpp>

#include <algorithm>
#include <system_error>

ScriptWatchdog& ScriptWatchdog::Instance()
{
    static ScriptWatchdog watchdog;
    return watchdog;
}

ScriptWatchdog::~ScriptWatchdog()
{
    {
        const std::lock_guard<std::mutex> guard(lock_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

bool ScriptWatchdog::Arm(Deadline& deadline)
{
    std::unique_lock<std::mutex> guard(lock_);
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    armed_.push_back(&deadline);
    // The thread sleeps until the earliest deadline it knew of; it is woken only when this one
    // comes sooner, so a run of calls of one kind costs no wake-up each.
    const bool sooner = deadline.at < wakeAt_;
    if (sooner)
        wakeAt_ = deadline.at;
    guard.unlock();
    if (sooner)
        wake_.notify_one();
    return true;
}

void ScriptWatchdog::Disarm(Deadline& deadline)
{
    const std::lock_guard<std::mutex> guard(lock_);
    const auto found = std::find(armed_.rbegin(), armed_.rend(), &deadline);
    if (found != armed_.rend())
        armed_.erase(std::next(found).base());
}

ScriptWatchdog::Clock::time_point ScriptWatchdog::ExpirePassed()
{
    const Clock::time_point now = Clock::now();
    Clock::time_point next = Clock::time_point::max();
    for (Deadline* deadline : armed_) {
        if (deadline->expired.load())
            continue;
        if (deadline->at <= now) {
            // The flag first: the hook that fires reads it.
            deadline->expired.store(true);
            lua_sethook(deadline->state, deadline->hook, deadline->hookMask, 1);
        } else {
            next = std::min(next, deadline->at);
        }
    }
    return next;
}

void ScriptWatchdog::Run()
{
    std::unique_lock<std::mutex> guard(lock_);
    while (!stop_) {
        wakeAt_ = ExpirePassed();
        if (wakeAt_ == Clock::time_point::max())
            wake_.wait(guard);
        else
            wake_.wait_until(guard, wakeAt_);
    }
}
