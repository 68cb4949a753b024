#pragma once
// LightStone: a floating stone that holds up a boss's barrier. It stays where it was put and
// never acts, whatever befalls it.

#include "game/actors/IActorImpl.h"

class LightStone : public IActorImpl {
public:
    using IActorImpl::IActorImpl;

    void BuildAttacks() override;
    /// 0: it never attacks.
    std::int32_t CanAttackNow() override { return 0; }
    /// Nothing: it never moves.
    void Move() override {}
};
