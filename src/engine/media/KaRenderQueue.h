#pragma once
// The frame's draw calls with their priorities: sorted by priority and run from the back,
// so larger priorities are drawn first and, of equal ones, the call queued first ends on top.

#include <cstdint>
#include <functional>
#include <list>

namespace Kavra {

class KaRenderQueue {
public:
    using DrawCall = std::function<void()>;

    KaRenderQueue() = default;
    KaRenderQueue(const KaRenderQueue&) = delete;
    KaRenderQueue& operator=(const KaRenderQueue&) = delete;
    virtual ~KaRenderQueue() = default;

    /// Appends a call; it must not be empty. Any 32-bit priority is accepted.
    void Add(DrawCall call, std::uint32_t priority);
    /// Destroys every entry with what its call holds.
    void Clear();
    /// Stable sort by priority, ascending, unsigned.
    void Sort();
    /// Calls every entry from the last to the first.
    void Run();
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint32_t priority;
        DrawCall call;
    };
    std::list<Entry> entries_;
};

} // namespace Kavra
