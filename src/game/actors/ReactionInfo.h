#pragma once
// A reaction to a hit, run after the action: a counter-attack or a drop.

#include <cstdint>

class CActor;
class CAttackMethod;

struct ReactionInfo {
    /// Reaction kinds.
    enum Kind : std::int32_t {
        kCounterWithEntry5 = 0, // attack list entry 5, doing exactly value damage
        kCounterWithEntry6 = 1, // attack list entry 6, doing exactly value damage
        kCounterNormal = 2,     // the normal attack
        kDropEndowedMoney = 3,  // an EndowedMoney item on the reactor's cell
        kBehaviour = 4,         // the reactor's behaviour handles it, with the method
    };

    /// Queues the reaction of the reactor; true when something was queued to be played.
    /// Counters need a living other in the method's range.
    bool Execute(CActor& reactor) const;

    CActor* reactor = nullptr;
    CActor* other = nullptr;   // the actor reacted against
    std::int32_t kind = -1;
    std::int32_t value = -1;   // the fixed damage of kinds 0 and 1
    float unused = 0;
    CAttackMethod* method = nullptr; // the attack that caused a kind-4 reaction
};
