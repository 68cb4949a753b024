/*
 * Keeps one start rule per shared condition kind and applies it to a controller's slot. A
 * TableCondition looks up its row by kind and hands it to StartByRule, which first ends the kinds
 * that conflict, then either leaves a running slot in place or fills a fresh one with flags and a
 * limit.
 */
#include "game/actors/TableCondition.h"

#include "game/actors/CActor.h"

#include <algorithm>

namespace {
// Kinds Silence leaves in place.
constexpr std::initializer_list<std::int32_t> kSilenceKeeps = {
    Starvation, Invincible, Clairvoyance, FullStomach, Fortune, Sleepless, Silence, Gravity, MightyGuard,
    SlowDigestion, Antibody, Sedation, StandLongUse, Speedrun, MemoryDisorder};

// limits party/other, floors party/other, other always, refresh, removes only for others, removes.
struct KindRule {
    std::int32_t kind;
    ConditionStartRule rule;
};
// Each kind used as a TableCondition needs a row here, because its Start dereferences the lookup's
// result.
constexpr KindRule kRules[] = {
    {Confusion, {10, 20, false, false, false, false, false, {-1, -1, -1}}},
    {Drunk, {20, -1, false, true, false, true, false, {-1, -1, -1}}},
    {Blind, {15, 15, false, false, false, true, false, {-1, -1, -1}}},
    {Strong, {20, 1, false, true, true, false, false, {-1, -1, -1}}},
    {Berserk, {20, 1, false, true, true, false, true, {Unhinged, -1, -1}}},
    {Good, {30, 30, false, false, false, true, false, {-1, -1, -1}}},
    {Bad, {30, 30, false, false, false, true, false, {Good, -1, -1}}},
    {Stealth, {20, 20, false, false, false, true, false, {-1, -1, -1}}},
    {Clairvoyance, {1, 1, true, true, false, false, false, {-1, -1, -1}}},
    {FullStomach, {1, 1, true, true, false, false, false, {-1, -1, -1}}},
    {Fortune, {1, 1, true, true, false, false, false, {-1, -1, -1}}},
    {Sleepless, {3, 1, true, true, false, false, false, {Sleep, Dozing, Hibernation}}},
    {Unhinged, {1, 1, true, true, false, false, false, {-1, -1, -1}}},
    {Bind, {10, 10, false, false, false, false, false, {-1, -1, -1}}},
    {Silence, {1, 1, true, true, false, false, false, {-1, -1, -1}}},
    {Gravity, {1, 1, true, true, false, false, false, {-1, -1, -1}}},
    {MightyGuard, {1, 1, true, true, false, false, false, {-1, -1, -1}}},
    {SlowDigestion, {1, 1, true, true, false, false, false, {-1, -1, -1}}},
    {Antibody, {1, 1, true, true, false, false, false, {Flaccid, -1, -1}}},
    {Sedation, {1, 1, true, true, false, false, false, {Confusion, -1, -1}}},
    {StandLongUse, {1, 1, true, true, false, false, false, {-1, -1, -1}}},
    {Speedrun, {1, 1, true, true, false, false, false, {-1, -1, -1}}},
    {Strengthening, {20, 20, false, false, false, false, false, {-1, -1, -1}}},
    {Hardening, {20, 20, false, false, false, false, false, {-1, -1, -1}}},
    {MemoryDisorder, {1, 1, true, true, false, false, false, {-1, -1, -1}}},
    {Buddy, {1, 1, true, true, false, false, false, {-1, -1, -1}}},
    {Dear, {50, 50, false, false, false, false, false, {-1, -1, -1}}},
};
} // namespace

const ConditionStartRule* FindConditionStartRule(std::int32_t kind)
{
    for (const KindRule& entry : kRules)
        if (entry.kind == kind)
            return &entry.rule;
    return nullptr;
}

bool StartByRule(const ConditionStartRule& rule, ConditionController& controller, ConditionSlot& slot, bool party,
                 std::int32_t turns)
{
    // The kind is the slot's index in the controller's array, so the slot passed must be an
    // element of that array, not a copy.
    const std::int32_t kind = static_cast<std::int32_t>(&slot - controller.slots.data());
    // Removals come before the active check, so a repeated infliction ends these kinds again.
    // Berserk on a party member leaves Unhinged alone.
    if (!rule.removesOnlyForOthers || !party)
        for (std::int8_t other : rule.removes)
            if (other >= 0)
                controller.RemoveCondition(other);
    // Silence is in its own keep list; without that entry it would remove itself here.
    if (kind == Silence)
        for (std::int32_t other = 0; other < kConditionKinds; ++other)
            if (std::find(kSilenceKeeps.begin(), kSilenceKeeps.end(), other) == kSilenceKeeps.end())
                controller.RemoveCondition(other);

    // A running kind keeps its flags and limit whatever turns says; at most its count restarts.
    if (slot.flags & kConditionActive) {
        if (rule.refresh)
            slot.elapsed = 0;
        return true;
    }
    // A fresh start owns its whole slot: a permanent or floor bit left by an earlier life of the
    // kind would otherwise make this infliction endless or count it wrongly.
    slot = {};
    slot.flags = kConditionActive;
    const bool floors = party ? rule.partyFloors : rule.otherFloors;
    if (floors)
        slot.flags |= kConditionByFloors;
    const std::int32_t defaultLimit = party ? rule.partyLimit : rule.otherLimit;
    const bool always = !party && rule.otherAlways;
    // Negative turns pick the default, while 0 counts as given. Strong with turns 5 lasts 5 turns
    // on a party member, but 1 floor on the others, whose otherAlways ignores the 5.
    std::int32_t limit = (turns >= 0 && !always) ? turns : defaultLimit;
    // Drunk on a non-party actor with turns -1 arrives here as -1.
    if (limit < 0)
        limit = 0; // no limit written: a fresh slot ends at the next count
    // The limit field is a signed byte: turns of 300 are stored as 127 instead of wrapping.
    slot.limit = static_cast<std::int8_t>(std::min(limit, 127));
    return true;
}
