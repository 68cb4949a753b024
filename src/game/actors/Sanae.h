#pragma once
// Sanae's behaviour: the plain behaviour of the base with the leader's attacks: the normal
// strike, the four barrages and the two counters.

#include "game/actors/IActorImpl.h"

class Sanae : public IActorImpl {
public:
    explicit Sanae(CActor& owner) : IActorImpl(owner) {}
    /// Entry 0 the normal strike, 1-4 the barrages (normal, spread, burst, transmit), 5 the
    /// counter of reaction kind 0, 6 the counter of reaction kind 1.
    void BuildAttacks() override;
};
