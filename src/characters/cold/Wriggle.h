#pragma once
// Wriggle: an insect who rushes several cells in one walk while she is in command of herself,
// and calls more of her kind onto the floor.

#include "game/actors/IActorImpl.h"

class Wriggle : public IActorImpl {
public:
    using IActorImpl::IActorImpl;
    ~Wriggle() override = default;

    void BuildAttacks() override;
    /// Up to rank index + 2 steps toward the goal as an able enemy, else one; consecutive
    /// steps play as one walk.
    void Move() override;
};
