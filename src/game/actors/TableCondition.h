#pragma once
// The condition kinds whose own work is only their start: the default limit for party members
// and for the others, whether each side counts floors, whether a second infliction restarts the
// count, and which kinds the start removes. Their effects are tests of the active bit elsewhere.

#include "game/actors/CActor.h"
#include "game/actors/Condition.h"

#include <cstdint>

/// How a kind of the shared set starts.
struct ConditionStartRule {
    std::int8_t partyLimit;   // default limit for party members
    std::int8_t otherLimit;   // default limit for the others; -1 writes none (ends at the next floor)
    bool partyFloors;         // counted in floors for party members
    bool otherFloors;         // counted in floors for the others
    bool otherAlways;         // the others ignore the turns passed
    bool refresh;             // a second infliction restarts the count
    bool removesOnlyForOthers;
    std::int8_t removes[3];   // kinds ended first; -1 none
};

/// The start rule of a kind of the shared set, or null for a kind with its own class.
const ConditionStartRule* FindConditionStartRule(std::int32_t kind);

/// A kind of the shared set; each kind is its own class by its kind value.
template <std::int32_t Kind> class TableCondition final : public Condition {
public:
    std::int32_t GetType() const override { return Kind; }
    bool Start(std::int32_t turns) override;
};

/// Starts a kind of the shared set on the condition's slot.
bool StartByRule(const ConditionStartRule& rule, ConditionController& controller, ConditionSlot& slot, bool party,
                 std::int32_t turns);

template <std::int32_t Kind> bool TableCondition<Kind>::Start(std::int32_t turns)
{
    return StartByRule(*FindConditionStartRule(Kind), *controller_, *slot_, owner_->IsPartyMember(), turns);
}

using ConfusionCondition = TableCondition<Confusion>;
using DrunkCondition = TableCondition<Drunk>;
using BlindCondition = TableCondition<Blind>;
using StrongCondition = TableCondition<Strong>;
using BerserkCondition = TableCondition<Berserk>;
using GoodCondition = TableCondition<Good>;
using BadCondition = TableCondition<Bad>;
using StealthCondition = TableCondition<Stealth>;
using ClairvoyanceCondition = TableCondition<Clairvoyance>;
using FullStomachCondition = TableCondition<FullStomach>;
using FortuneCondition = TableCondition<Fortune>;
using SleeplessCondition = TableCondition<Sleepless>;
using UnhingedCondition = TableCondition<Unhinged>;
using BindCondition = TableCondition<Bind>;
using SilenceCondition = TableCondition<Silence>;
using GravityCondition = TableCondition<Gravity>;
using MightyGuardCondition = TableCondition<MightyGuard>;
using SlowDigestionCondition = TableCondition<SlowDigestion>;
using AntibodyCondition = TableCondition<Antibody>;
using SedationCondition = TableCondition<Sedation>;
using StandLongUseCondition = TableCondition<StandLongUse>;
using SpeedrunCondition = TableCondition<Speedrun>;
using StrengtheningCondition = TableCondition<Strengthening>;
using HardeningCondition = TableCondition<Hardening>;
using MemoryDisorderCondition = TableCondition<MemoryDisorder>;
using BuddyCondition = TableCondition<Buddy>;
using DearCondition = TableCondition<Dear>;
