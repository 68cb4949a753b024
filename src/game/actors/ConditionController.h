#pragma once
// The record of an actor's 53 status conditions: one slot per kind (active, permanent, counted
// in floors, its limit and its count) and the per-turn state word. The live condition objects
// and the rules that start, count and end them come on top of this record.

#include <array>
#include <cstdint>

class CActor;

/// The condition kinds, in their script order.
enum eConditionType : std::int32_t {
    Confusion, Drunk, Quick, Slow, Blind, Trip, Sleep, Starvation, Freeze, Flaccid, Debility, Yukkuri, Strong,
    Invincible, Scapegoat, Berserk, Good, Bad, Armor, Stealth, Sheltered, Clairvoyance, FullStomach, Fortune,
    Sleepless, Dozing, Slumber, Hibernation, Unhinged, Melancholic, StealthEx, Neurotoxin, Hypnotic, Bind, Silence,
    Gravity, CounterGrudge, CounterCurse, MightyGuard, SlowDigestion, Antibody, Sedation, StandLongUse, Speedrun,
    Strengthening, Hardening, MemoryDisorder, Float, Revival, Buddy, Dear, Torpor, DozingEx,
    kConditionKinds
};

/// Bits of ConditionSlot::flags.
enum eConditionSlotFlags : std::uint8_t {
    kConditionActive = 0x01,
    kConditionPermanent = 0x02,
    kConditionByFloors = 0x04,
};

/// Bits of ConditionController::state, cleared at every turn start.
enum eConditionState : std::uint32_t { kCannotAct = 0x1, kDeathCancelled = 0x2 };

struct ConditionSlot {
    std::uint8_t flags = 0;
    std::int8_t limit = 0;
    std::uint8_t extra = 0;
    std::uint8_t pad = 0;
    float elapsed = 0;
};

class ConditionController {
public:
    /// Whether the kind's slot is active; false for a kind outside 0-52.
    bool IsActive(std::int32_t kind) const
    {
        return kind >= 0 && kind < kConditionKinds && (slots[static_cast<std::size_t>(kind)].flags & kConditionActive);
    }
    /// Marks a kind active or not (the record alone; no live condition is made or ended).
    void SetActive(std::int32_t kind, bool active)
    {
        if (kind < 0 || kind >= kConditionKinds)
            return;
        auto& flags = slots[static_cast<std::size_t>(kind)].flags;
        flags = active ? (flags | kConditionActive) : (flags & ~kConditionActive);
    }
    /// Whether any sleep-like condition holds the owner.
    bool IsAsleep() const
    {
        return IsActive(Sleep) || IsActive(Dozing) || IsActive(Slumber) || IsActive(Hibernation) || IsActive(DozingEx);
    }
    /// Empties every slot.
    void ClearAll() { slots = {}; }

    CActor* owner = nullptr;
    std::uint32_t word = 0;
    std::uint32_t state = 0;
    std::array<ConditionSlot, kConditionKinds> slots{};
};
