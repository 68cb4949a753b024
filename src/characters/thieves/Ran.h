#pragma once
// Ran: a fox who knocks the player's equipment out of hand.

#include "game/actors/IActorImpl.h"

class Ran : public IActorImpl {
public:
    explicit Ran(CActor& owner) : IActorImpl(owner) {}

    /// Ear; the list emptied first, then [0] the strike, [1] the knock-away.
    void BuildAttacks() override;
};
