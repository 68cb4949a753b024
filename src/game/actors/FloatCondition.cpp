#include "game/actors/FloatCondition.h"

#include "game/actors/CActor.h"
#include "game/actors/TableCondition.h"

#include <cmath>

namespace {
constexpr std::uint32_t kRaceFloat = 2;
constexpr std::size_t kWaterTerrain = 5;
constexpr std::int32_t kEntryTopBit = static_cast<std::int32_t>(0x80000000u);
// The slot's extra byte remembers (with the saved slot) that the owner floated by nature.
constexpr std::uint8_t kNaturalFloat = 1;
} // namespace

bool FloatCondition::Start(std::int32_t)
{
    static const ConditionStartRule rule{1, 1, true, true, false, false, false, {-1, -1, -1}};
    const bool fresh = !(slot_->flags & kConditionActive);
    StartByRule(rule, *controller_, *slot_, owner_->IsPartyMember(), -1);
    std::int32_t& water = owner_->passability[kWaterTerrain];
    if (fresh) {
        waterBefore_ = water & ~kEntryTopBit;
        slot_->extra = owner_->status.HasRace(kRaceFloat) ? kNaturalFloat : 0;
    }
    owner_->status.raceBits |= 1u << kRaceFloat;
    water = (water & kEntryTopBit) | 1;
    return true;
}

void FloatCondition::UpdateIcon(float seconds)
{
    Condition::UpdateIcon(seconds);
    phase_ += seconds;
    while (phase_ >= 1.0f)
        phase_ -= 1.0f;
    swung_ = true;
}

float FloatCondition::Height() const
{
    // Worked out when drawn, not on every frame: a floor of floating actors paid a sine each,
    // a frame, drawn or not.
    return swung_ ? 20.0f + 11.0f * std::sin(phase_ * 6.2831855f + 4.71238911f) : 0.0f;
}

void FloatCondition::End()
{
    Condition::End();
    if (!(slot_->extra & kNaturalFloat))
        owner_->status.raceBits &= ~(1u << kRaceFloat);
    // Give back what the water entry was, so an actor that walks on water by nature keeps it.
    std::int32_t& water = owner_->passability[kWaterTerrain];
    water = (water & kEntryTopBit) | waterBefore_;
}
