#pragma once
// Udongein: an Ear who fires a beam and, with her lunatic eyes, drives mad everyone in her
// line of sight who looks at her.

#include "game/actors/IActorImpl.h"

class Udongein : public IActorImpl {
public:
    explicit Udongein(CActor& owner) : IActorImpl(owner) {}

    /// Ear; [0] the beam, [1] the lunatic eyes reaching across the floor.
    void BuildAttacks() override;
};
