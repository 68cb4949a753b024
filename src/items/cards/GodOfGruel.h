#pragma once
// Kanako's pot of gruel: after the pot lands and steams, she and everyone of the party in her
// sight (with the card's orb, the leader and every living partner) are healed to full HP.

#include "items/cards/CAttackCardImpl.h"
#include "items/cards/CFriendCardImpl.h"

class GodOfGruel final : public CAttackCardImpl, public CFriendCardImpl {
public:
    GodOfGruel() : CFriendCardImpl(kFriendKanako) {}
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float t0) override;

private:
    /// The pot, its lid, steam and sparkle around Kanako from t0.
    static void QueuePot(CCommandController& commands, CActor& kanako, float t0);
    /// The actor's HP raised to its maximum (decided now, applied at `end`), its line then, and
    /// the heal effect at the heal time when `shown`.
    void Heal(CCommandController& commands, CActor& user, CActor& actor, float t0, float end, bool shown);
};
