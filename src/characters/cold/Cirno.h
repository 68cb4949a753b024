#pragma once
// Cirno: an ice fairy who keeps off the edge of fire and dies by it, strikes with ice and
// freezes what the player carries.

#include "game/actors/IActorImpl.h"

class Cirno : public IActorImpl {
public:
    using IActorImpl::IActorImpl;

    void BuildAttacks() override;
    /// A fire on her cell kills her; so does any neighbour that lies beside a fire.
    void AfterMove() override;
};
