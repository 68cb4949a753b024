#pragma once
// The thread that holds script calls to their time limits whatever the script is doing. Lua
// looks at a bound only when a hook fires, and a hook set to count instructions fires seldom
// in a loop around a slow library call (compiling a long text, sorting a long list): hundreds of
// such calls run between two firings. At a call's deadline the watchdog marks it expired and
// makes the state's hook fire at its next instruction; lua_sethook is the one Lua function
// that may be called while another thread runs the state.

#include <atomic>
// std::chrono comes with <condition_variable>: <chrono> itself does not build under the
// Shift-JIS literals.
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

struct lua_State;
struct lua_Debug;

class ScriptWatchdog {
public:
    using Clock = std::chrono::steady_clock;
    using Hook = void (*)(lua_State*, lua_Debug*);

    /// One call's deadline. It stays where it is while armed: the watchdog holds its address.
    struct Deadline {
        lua_State* state = nullptr; ///< the state whose hook fires at the deadline
        Hook hook = nullptr;        ///< the hook set then, with its mask and a count of 1
        int hookMask = 0;
        Clock::time_point at;
        std::atomic<bool> expired{false}; ///< set by the watchdog, read by the hook
    };

    /// The process's watchdog; its thread starts with the first deadline armed.
    static ScriptWatchdog& Instance();
    /// Stops the thread and waits for it.
    ~ScriptWatchdog();
    ScriptWatchdog(const ScriptWatchdog&) = delete;
    ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

    /// Watches the deadline until it is disarmed. False when the thread cannot be started: the
    /// deadline is then not watched (the hook's own look at the clock still keeps it, late).
    bool Arm(Deadline& deadline);
    /// Stops watching the deadline. Once this returns the watchdog touches neither the
    /// deadline nor its state again, so both may go.
    void Disarm(Deadline& deadline);

private:
    ScriptWatchdog() = default;
    void Run();
    /// Expires every armed deadline that has passed; answers the earliest one still to come.
    Clock::time_point ExpirePassed();

    std::mutex lock_;
    std::condition_variable wake_;
    std::vector<Deadline*> armed_;                        // guarded by lock_
    Clock::time_point wakeAt_ = Clock::time_point::max(); // guarded by lock_: when the thread looks next
    bool stop_ = false;                                   // guarded by lock_
    std::thread thread_;                                  // started under lock_
};
