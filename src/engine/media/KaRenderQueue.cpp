/*
 * Collects draw calls in a list, sorts them by priority and runs them from the back without
 * removing them, so Run repeats them until Clear.
 */
#include "engine/media/KaRenderQueue.h"

namespace Kavra {

void KaRenderQueue::Add(DrawCall call, std::uint32_t priority)
{
    entries_.push_back({priority, std::move(call)});
}

void KaRenderQueue::Clear() { entries_.clear(); }

void KaRenderQueue::Sort()
{
    // std::list::sort is stable.
    entries_.sort([](const Entry& a, const Entry& b) { return a.priority < b.priority; });
}

void KaRenderQueue::Run()
{
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
        entry->call();
}

} // namespace Kavra
