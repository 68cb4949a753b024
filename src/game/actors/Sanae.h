#pragma once
// Sanae's behaviour: the plain behaviour of the base with the normal strike as its only attack.

#include "game/actors/IActorImpl.h"

class Sanae : public IActorImpl {
public:
    explicit Sanae(CActor& owner) : IActorImpl(owner) {}
    /// The normal strike, entry 0.
    void BuildAttacks() override;
};
