#pragma once
// What one load of script content may spend in all. Reading a dungeon's description, a floor, a
// character's status, the manual or an item table runs chunks, calls rules and walks lists,
// each under a bound of its own; but a thousand rules each inside its bound, or a list of
// tables that all share one long list, add up to minutes or gigabytes. A load therefore has
// one time limit that its script calls share (the time while any of them runs counts, and a
// call ends by what is left of it as by its own limit), and one budget of list rows, counted
// over everything it walks: a table met twice counts twice. A load past either is refused.
//
// A load lives on the stack of the thread that loads. A load begun inside another (a character
// made while its floor starts) counts its calls' time for the other too and ends by what the
// other has left, so the floor's limit holds whatever its characters' scripts do; its rows are
// its own.

#include <condition_variable> // std::chrono: <chrono> itself does not build under the Shift-JIS literals
#include <cstdint>
#include <string>

class ScriptLoad {
public:
    using Clock = std::chrono::steady_clock;

    /// The seconds of script time one load may spend in all.
    static constexpr int kSeconds = 5;
    /// The most list rows one load walks in all: some seventy times what the largest load of the
    /// game's own content walks (the 203 abilities with their exclusions).
    static constexpr std::int64_t kRowBudget = 16'384;
    /// What a call stopped by its load's time says; takes kSeconds.
    static constexpr const char* kPastTimeFormat = "the load's scripts ran past %d seconds in all";

    /// Begins a load on this thread; it ends when this goes.
    ScriptLoad();
    ~ScriptLoad();
    ScriptLoad(const ScriptLoad&) = delete;
    ScriptLoad& operator=(const ScriptLoad&) = delete;

    /// The innermost load under way on this thread, or null.
    static ScriptLoad* Current();

    /// The latest a script call of this load beginning `now` may end: what is left of this
    /// load's time or an enclosing load's, whichever is less.
    Clock::time_point CallDeadline(Clock::time_point now) const;
    /// A script call of this load begins or ends (calls nest); the time while any call runs
    /// counts against this load and those it is part of.
    void CallBegins(Clock::time_point now);
    void CallEnds(Clock::time_point now);

    /// Whether this load's time, or an enclosing load's, is spent; `why` then says so.
    bool PastTime(std::string& why) const;
    /// The same for the load under way on this thread; false when there is none.
    static bool CurrentPastTime(std::string& why);

    /// Counts `rows` rows of a list the load under way walks against its budget; false once
    /// the budget is past, with `why` saying so. Without a load under way every walk is allowed.
    static bool TakeRows(std::int64_t rows, std::string& why);

private:
    /// This load's own time left at `now`, the call under way included.
    Clock::duration Left(Clock::time_point now) const;

    Clock::duration left_ = std::chrono::seconds(kSeconds);
    int calls_ = 0;            ///< calls under way
    Clock::time_point since_;  ///< when the first of them began
    std::int64_t rowsLeft_ = kRowBudget;
    ScriptLoad* outer_;
};
