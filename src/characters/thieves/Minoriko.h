#pragma once
// Minoriko: a goddess of the harvest whose special turns an item the player carries into a
// waffle (a big one from Rank03).

#include "game/actors/IActorImpl.h"

class Minoriko : public IActorImpl {
public:
    explicit Minoriko(CActor& owner) : IActorImpl(owner) {}

    /// God, her blessing row 25; [0] the strike, [1] the harvest.
    void BuildAttacks() override;
};
