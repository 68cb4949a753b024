/*
 * Serves scripted draws first in, first out from one deque, which Queue and QueueRange fill, Next
 * empties and ExpectAllDrawn checks.
 */
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>

ScriptedRandom::~ScriptedRandom() { ExpectAllDrawn(); }

void ScriptedRandom::Queue(std::initializer_list<std::uint32_t> values)
{
    queued_.insert(queued_.end(), values.begin(), values.end());
}

void ScriptedRandom::QueueRange(std::int32_t a, std::int32_t b, std::int32_t value)
{
    // The bounds may come in either order: (5, 2) with value 4 queues the offset 4 - 2 = 2.
    const std::int32_t low = std::min(a, b);
    const std::int32_t high = std::max(a, b);
    EXPECT_TRUE(value >= low && value <= high) << "scripted " << value << " outside [" << low << ", " << high << "]";
    if (low != high) // an empty range answers without drawing
        queued_.push_back(static_cast<std::uint32_t>(value - low));
}

void ScriptedRandom::ExpectAllDrawn()
{
    EXPECT_TRUE(queued_.empty()) << queued_.size() << " scripted random value(s) were never drawn";
    // Forgetting the leftovers keeps the destructor's own check from reporting them again.
    queued_.clear();
}

std::uint32_t ScriptedRandom::Next()
{
    // Counted before the queue is looked at, so fallback and failing draws count too.
    ++draws_;
    if (queued_.empty() && hasFallback_)
        return fallback_;
    if (queued_.empty()) {
        ADD_FAILURE() << "unexpected random draw #" << draws_ << ": nothing scripted";
        return 0;
    }
    const std::uint32_t value = queued_.front();
    queued_.pop_front();
    return value;
}
