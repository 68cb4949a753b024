#pragma once
// Aya: a fast, floating tengu who strikes twice and blows everyone on a line away with her
// fan.

#include "game/actors/IActorImpl.h"

class Aya : public IActorImpl {
public:
    using IActorImpl::IActorImpl;

    /// Tengu, water; Float and Quick for good unless she is a non-player character; [0] the
    /// double strike, [1] the storm (weight by rank).
    void BuildAttacks() override;
};
