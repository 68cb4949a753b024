/*
 * Links the loads of a thread into a chain through a thread-local pointer, and walks it outwards
 * to charge script time and find the earliest deadline. Each CallBegins needs its CallEnds, while
 * rows are charged to the innermost load alone.
 */
#include "app/ScriptLoad.h"

#include <algorithm>
#include <cstdio>

namespace {

thread_local ScriptLoad* tCurrentLoad = nullptr;

} // namespace

ScriptLoad::ScriptLoad() : outer_(tCurrentLoad)
{
    tCurrentLoad = this;
}

ScriptLoad::~ScriptLoad()
{
    // Right only when loads end in the reverse order of their beginning, as stack objects do.
    tCurrentLoad = outer_;
}

ScriptLoad* ScriptLoad::Current()
{
    return tCurrentLoad;
}

ScriptLoad::Clock::duration ScriptLoad::Left(Clock::time_point now) const
{
    // With 5 s in left_ and a call running for 2 s, this gives 3 s; left_ itself shrinks only when
    // the outermost call ends.
    return calls_ > 0 ? left_ - (now - since_) : left_;
}

ScriptLoad::Clock::time_point ScriptLoad::CallDeadline(Clock::time_point now) const
{
    Clock::duration left = Left(now);
    for (const ScriptLoad* load = outer_; load; load = load->outer_)
        left = std::min(left, load->Left(now));
    return now + left;
}

void ScriptLoad::CallBegins(Clock::time_point now)
{
    // Only the first of nested calls sets the start, so overlapping time is not counted twice.
    for (ScriptLoad* load = this; load; load = load->outer_)
        if (load->calls_++ == 0)
            load->since_ = now;
}

void ScriptLoad::CallEnds(Clock::time_point now)
{
    for (ScriptLoad* load = this; load; load = load->outer_)
        if (--load->calls_ == 0)
            load->left_ -= now - load->since_;
}

bool ScriptLoad::PastTime(std::string& why) const
{
    const Clock::time_point now = Clock::now();
    if (CallDeadline(now) > now)
        return false;
    char text[96];
    std::snprintf(text, sizeof text, kPastTimeFormat, kSeconds);
    why = text;
    return true;
}

bool ScriptLoad::CurrentPastTime(std::string& why)
{
    return tCurrentLoad && tCurrentLoad->PastTime(why);
}

bool ScriptLoad::TakeRows(std::int64_t rows, std::string& why)
{
    ScriptLoad* load = tCurrentLoad;
    if (!load || rows <= 0)
        return true;
    if (rows <= load->rowsLeft_) {
        load->rowsLeft_ -= rows;
        return true;
    }
    load->rowsLeft_ = -1; // once past, every later walk is refused too
    why = "its lists hold more than the " + std::to_string(kRowBudget) + " rows one load may walk in all";
    return false;
}
