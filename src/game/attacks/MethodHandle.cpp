#include "game/attacks/MethodHandle.h"

#include "game/attacks/CAttackMethod.h"

#include <mutex>
#include <unordered_map>

namespace {

// The lock keeps the list whole whichever thread builds or drops a move.
struct LiveMethods {
    std::mutex lock;
    std::unordered_map<std::uint32_t, CAttackMethod*> bySerial;
    std::uint32_t next = 1;
};

LiveMethods& Live()
{
    // Never destroyed: a move that outlives the program's statics still leaves the list.
    static LiveMethods* live = new LiveMethods;
    return *live;
}

} // namespace

MethodHandle::MethodHandle(const CAttackMethod& method) : serial_(method.serial) {}

CAttackMethod* MethodHandle::Get() const
{
    LiveMethods& live = Live();
    const std::lock_guard<std::mutex> hold(live.lock);
    const auto found = live.bySerial.find(serial_);
    return found == live.bySerial.end() ? nullptr : found->second;
}

std::uint32_t MethodHandle::Enter(CAttackMethod* method)
{
    LiveMethods& live = Live();
    const std::lock_guard<std::mutex> hold(live.lock);
    if (live.next == 0)
        live.next = 1; // 0 names no move, even after the count wraps
    const std::uint32_t serial = live.next++;
    live.bySerial[serial] = method;
    return serial;
}

void MethodHandle::Leave(std::uint32_t serial)
{
    LiveMethods& live = Live();
    const std::lock_guard<std::mutex> hold(live.lock);
    live.bySerial.erase(serial);
}
