/*
 * Changes an actor's four barrage powers by one stored amount. Use queues Apply for the delay, so
 * amount_ is read when the command runs. The amount is the item's sole extra state, and it is what
 * the record, copy and comparison methods carry.
 */
#include "items/kinds/CPowerImpl.h"

#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "items/ItemKindTexts.h"
#include "items/LookedUpCall.h"
#include "platform/ByteReader.h"

#include <algorithm>

namespace {

constexpr std::int32_t kCaps[4] = {5, 15, 25, 50};
constexpr std::int32_t kMaxPower = 300;

} // namespace

void CPowerImpl::Apply(CActor* actor)
{
    if (!actor)
        return;
    // With cap 5 and old value 20, an amount of 3 gives 23 and keeps 20, while -3 gives 17 and
    // drops to 5. Below the cap the sum stands: old 10 with cap 15 and amount 3 gives 13.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::int32_t old = actor->status.barragePower[i];
        std::int32_t value = old + amount_;
        if (value >= kCaps[i])
            value = amount_ > 0 ? std::max(old, kCaps[i]) : kCaps[i];
        // Clamping comes before the narrowing, so a negative sum becomes 0 instead of wrapping to
        // a large unsigned value.
        actor->status.barragePower[i] = static_cast<std::uint16_t>(std::clamp(value, 0, kMaxPower));
    }
}

void CPowerImpl::Use(CCommandController* commands, CActor* user, IItemImpl*, float delay)
{
    if (commands)
        commands->AddCommand(new CCmdCallFunction(NewLookedUpMethod(this, &CPowerImpl::Apply, user), delay));
}

void CPowerImpl::WriteExtraRecord(std::uint8_t* destination, std::uint16_t size) const
{
    if (!destination || size < 4)
        return;
    // Stored low byte first, matching what ReadExtraRecord takes back.
    const auto value = static_cast<std::uint32_t>(amount_);
    for (std::size_t i = 0; i < 4; ++i)
        destination[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

bool CPowerImpl::ReadExtraRecord(const std::uint8_t* source, std::uint16_t size)
{
    platform::ByteReader in(source, source ? size : 0);
    const std::int32_t amount = in.I32();
    amount_ = in.Ok() ? amount : 0;
    return true;
}

bool CPowerImpl::CopyFrom(const IItemImpl* other)
{
    if (!IItemImpl::CopyFrom(other))
        return false;
    amount_ = other->GetAmount();
    return true;
}

bool CPowerImpl::SameAs(const IItemImpl* other) const
{
    return IItemImpl::SameAs(other) && other->GetAmount() == amount_;
}

const char* CPowerImpl::GetName() const { return KindName(*this); }
const char* CPowerImpl::GetReading() const { return KindReading(*this); }
const char* CPowerImpl::GetDescription() const { return KindDescription(*this); }
