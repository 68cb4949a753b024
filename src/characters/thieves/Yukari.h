#pragma once
// Yukari: a floating youkai of boundaries. Her strike is her own; her gap swallows a few of
// her target's loose items and sends them floors ahead (on the last floor, onto a random room
// cell). GuardSteal on the target's shield keeps the gap shut.

#include "game/actors/IActorImpl.h"

class Yukari : public IActorImpl {
public:
    explicit Yukari(CActor& owner) : IActorImpl(owner) {}
    ~Yukari() override = default;

    /// Specter, Steal, Float for good unless a non-player character, water, her rows;
    /// [0] her strike, [1] the gap.
    void BuildAttacks() override;
};
