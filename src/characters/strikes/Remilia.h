#pragma once
// Remilia: a floating vampire who strikes with her nails and, from Rank02 on, drains a
// victim's blood and strength to raise her own.

#include "game/actors/IActorImpl.h"

class Remilia : public IActorImpl {
public:
    explicit Remilia(CActor& owner) : IActorImpl(owner) {}

    /// Her drinking row, Float, water, and the list: the nails, then BloodSucking.
    void BuildAttacks() override;
};
