#pragma once
// Suwako sinks into her winter sleep (Torpor); with the card's orb she takes the leader and the
// partners near her along.

#include "items/cards/CAttackCardImpl.h"
#include "items/cards/CFriendCardImpl.h"

class AlwaysTorpor final : public CAttackCardImpl, public CFriendCardImpl {
public:
    AlwaysTorpor() : CFriendCardImpl(kFriendSuwako) {}
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float t0) override;
};
